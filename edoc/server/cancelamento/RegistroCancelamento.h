// The registration of an NF-e's cancellation in the database, shared by the cancellation runs
// (CancelamentoNFe.h, the kit's) and by the sends and consultations that find a note the
// server reports cancelled: the note's row as a cancellation reads it, the main connection, and
// the package call that registers the cancellation and undoes the sale.
#pragma once

#include "platform/values/Variant.h"

#include <QString>

#include <functional>

namespace torka::db {
class Database;
class Query;
}

namespace torka::edoc {

// Q_cancelamento: the note's row as the cancellation reads it; encontrada false when the note
// is not there.
struct NotaEmCancelamento {
    QString chave, situacao, justificativa, serie;
    double numero = 0;
    Variant dataCancelamento;
    bool encontrada = false;
};
NotaEmCancelamento LeNotaEmCancelamento(double id);

// The main connection ("Data_Base") the cancellations run their transaction on.
db::Database& ConexaoCancelamento();
// Runs a block that switches torka.pkg_rpl's replication mode on; when it fails, switches the
// mode off and raises the failure again.
void ExecutaComReplicacao(db::Query& bloco);
// torka_nfe.pkg_nota_fiscal.cancelar_nfe: the registration and the undoing of the sale; the
// package leaves a note already registered alone. Database errors come translated.
void ExecutaCancelarNfe(double id_nota_fiscal, int reimprime, const QString& justificativa, const Variant& data,
                        const QString& motivo, const Variant& recepcao, const Variant& destino);
// A note the server reports cancelled outside a cancellation run (Resolve, a consultation): the
// database's registration (the note's justification, reason "D") and gravaSituacao (the state
// "C" with the server's protocol and date) committed together, in the caller's transaction
// when one is open. A note already registered keeps its registration and its undone sale.
void RegistraCancelamentoDoServidor(double id_nota_fiscal, const std::function<void()>& gravaSituacao);

} // namespace torka::edoc
