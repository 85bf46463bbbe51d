// The credit tab of a client: its credit-limit requests (TORKA_FIN.LIMITE_SOLICITACAO) and
// the documents it delivers for the analysis (TORKA_FIN.CLIENTE_DOCUMENTOS), written inside
// the entity editor's transaction. Only pending requests may be deleted; a delivered
// document can neither be stamped again nor deleted.
#pragma once

#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

#include <QString>

namespace torka::registry {

class CreditoCliente {
public:
    CreditoCliente();

    void Abre(double codigoCliente);
    // A new request (any Append) takes the next key, the client, the database's date and user
    // and the state "P".
    // A new pending request of the client, posted; the
    // situation code typed, when any, gives the requested situation.
    void NovaSolicitacao(double valorSolicitado, const QString& codigoSituacao);
    // Deletes the current request: the refusal's message when it is not pending, else empty.
    QString ExcluiSolicitacao();
    // "Adiciona" is offered only while the newest request is not pending.
    bool PodeAdicionarSolicitacao() const;
    // The initial-limit request of a client whose adjusted limit was changed and saved.
    static void InsereLimiteCredito(double codigoCliente, double limiteAjustado);

    // A new document of the client, due the type's PRAZO_ENTREGA days after today.
    void NovoDocumento(double idTipoDocumento);
    // Stamps the current document's delivery (date and user) and writes it at once.
    void RegistraEntrega();
    // Deletes the current document: the refusal's message when it was delivered, else empty.
    QString ExcluiDocumento();
    bool Entregue() const;

    db::Query Q_Limite;
    db::UpdateSQL Upd_Limite;
    db::Query Q_Documentacao;
    db::UpdateSQL Upd_Documentacao;

private:
    double codigoCliente_ = 0;
};

} // namespace torka::registry
