// What the supplier editor keeps about a supplier besides its row, without screen: the
// free-text occurrences (TORKA_MAT.OCORRENCIA_FORNECEDOR), the warehouses of a supplier of a
// company in agriculture (TORKA_MAT.ARMAZEM) and the e-mail notifications queued about it
// (TORKA.NOTIFICACAO). Occurrences and warehouses are edited by the bound editors through the
// base record editor, which writes each row on the entity editor's connection inside its
// transaction (a savepoint); the notification list is never written: only queuing again changes
// the queue, at once and inside the same transaction.
#pragma once

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

#include <QString>

namespace torka::registry {

class CadastroEntidade;

class AnotacoesFornecedor {
public:
    explicit AnotacoesFornecedor(CadastroEntidade& entidade);

    // Opens the occurrences (newest first) and the warehouses of the supplier.
    void Abre(double codigoFornecedor);
    double CodigoFornecedor() const { return fornecedor_; }

    // The tab "Armazém" exists only for a company whose activity is agriculture ("AGRI").
    static bool ArmazemVisivel();
    // The warehouse's CEP left: city, street and state from the postal tables (all cleared when
    // the CEP is not there).
    void CepArmazemSaida();
    // The warehouse's unit left: a filled code is replaced by the stored one; a code that is not
    // registered raises, so the focus stays.
    void UnidadeArmazemSaida();
    // Whether an occurrence may still be changed: not once someone marked it read.
    bool OcorrenciaEditavel() const;

    // (Re)reads the supplier's notifications, newest first; whether there is any.
    bool AbreNotificacoes();
    // The current notification's error text, or "Mensagem de erro não disponível".
    QString MensagemErro() const;
    // Puts every ticked notification not yet sent back into the queue (no attempt, not
    // expired) and reads the list again; returns how many were ticked.
    int ReincluiMarcadas();

    db::Query Q_Ocorrencia;
    db::DataSource dsOcorrencia{&Q_Ocorrencia};
    db::UpdateSQL pd_Ocorrencia;
    db::Query qryArmazem;
    db::DataSource dsArmazem{&qryArmazem};
    db::UpdateSQL updtArmazem;
    db::Query Q_Notificacoes;
    db::DataSource dsNotificacoes{&Q_Notificacoes};

private:
    CadastroEntidade& entidade_;
    double fornecedor_ = 0;
};

// The warehouse editor's unit search: description and code (the second column returned). Its
// CEP search is the entity's own (SqlPesquisaCep).
QString SqlPesquisaUnidadeArmazem();

} // namespace torka::registry
