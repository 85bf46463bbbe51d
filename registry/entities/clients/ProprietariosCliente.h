// The owners (partners) of a client, TORKA_FIN.CLIENTE_PROPRIETARIO by CODIGO_CLIENTE: the
// owner query the client editor's owner grid shows, the checks of an owner row before it is
// posted (its document, not the entity's own, the shares adding up to at most 100 %, the
// partner of other clients) and the write of the posted rows inside the entity editor's
// transaction.
#pragma once

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

#include <QString>

#include <functional>
#include <optional>

namespace torka::registry {

struct RegrasProprietario {
    bool validarCnpjCpf = false;         // validar_cnpj_cpf
    bool aprovacaoLimiteCredito = false; // APROVACAO_LIMITE_CREDITO
    QString documentoEntidade;           // the entity's CPF_CNPJ

    static RegrasProprietario Le(const QString& documentoEntidade);
};

// The owner row's document: by its length without the mask, a CPF (11) or a CNPJ (14) with
// valid check digits; shorter or 12-13 characters is refused, longer is not checked. The
// refusal's text, none when it passes.
std::optional<QString> VerificaDocumentoProprietario(const QString& documento);

// The client's shares with this row's new one: the stored shares, less the stored share of
// the row being changed (percentualAntigo), plus the new share; in hundredths of a per cent.
qint64 TotalParticipacao(double codigoCliente, double percentualAntigo, double percentualNovo);

class ProprietariosCliente {
public:
    ProprietariosCliente();

    // Opens the client's owners; new rows take the client code, the next key and share 0.
    void Abre(double codigoCliente);
    // Writes the posted rows (a pending one posted first, which runs the checks); on any
    // error the rows stay pending and the error is raised again.
    void Grava();
    // The stored share of the current row before its change (0 for a new row).
    void Altera();

    RegrasProprietario regras;
    // The notice of shares below 100 % (the post goes on).
    std::function<void(const QString&)> aviso;
    // The question of an owner who is a partner of other clients: true to go on.
    std::function<bool(const QString&)> pergunta;

    db::Query Q_Entidade2_Proprietario;
    db::DataSource DS_Entidade2_Proprietario{&Q_Entidade2_Proprietario};
    db::UpdateSQL Upd_Entidade2_Proprietario;
    double old_percentual = 0;

private:
    void antesGravar();
    double codigoCliente_ = 0;
};

} // namespace torka::registry
