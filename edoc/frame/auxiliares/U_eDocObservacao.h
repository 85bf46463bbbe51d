// TF_eDocObservacao ("Observações"): edits the free-text observation of the manager's selected
// documents and writes the memo's text to every one of them: entry notes ("ne"), CT-e ("ct") or
// exit notes (any other kind); a manifest ("mdf") keeps it on its own row. A cancelled document
// shows its text read-only.
#pragma once

#include "core/forms/C_DetailGrid5.h"

#include <memory>

namespace Ui {
class TF_eDocObservacao;
}

namespace torka::db {
class Database;
class DataSource;
class Query;
}
namespace torka::ui {
class DBMemo;
}

namespace torka::edoc {

class IImplementsEdoc;

class TF_eDocObservacao : public forms::TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_eDocObservacao(QWidget* owner = nullptr);
    ~TF_eDocObservacao() override;

    void prc_set_database(db::Database* p_database) { _database = p_database; }
    // Also binds the memo to the source's OBSERVACOES.
    void prc_set_dsObservacoes(db::DataSource* p_dataSource);
    void prc_set_situacaoDocumento(const QString& p_situacao) { _situacao = p_situacao; }
    void prc_set_telaEdoc(IImplementsEdoc* p_telaEdoc) { _telaEdoc = p_telaEdoc; }
    void prc_set_tipoObservacao(const QString& p_tipoObservacao) { _tipoObservacao = p_tipoObservacao; }

    void FormShowObservacao();
    // Writes the memo's text to the selected documents; errors are shown, never raised.
    void gravaObservacoes();
    void B_GravaObservacaoClick();

    ui::DBMemo* DBMemo1 = nullptr;

private:
    db::Database* _database = nullptr;
    db::DataSource* _dataSource = nullptr;
    QString _situacao, _tipoObservacao;
    IImplementsEdoc* _telaEdoc = nullptr;
    std::unique_ptr<Ui::TF_eDocObservacao> tela;
};

// The editor shown modally over a query of TIPO and OBSERVACOES (a manifest's also ID_MDFE), on
// the "Data_Base" connection, for a document in that state.
void EditaObservacoes(QWidget* dono, IImplementsEdoc* gerenciador, db::Query& observacoes, const QString& situacao);

} // namespace torka::edoc
