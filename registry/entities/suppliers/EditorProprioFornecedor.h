// What the supplier editor's own-query editors share (the family and group, the material): one
// row of their own cached-update query, written on the entity editor's connection inside its
// transaction (a savepoint). "&Grava" saves and closes with OK, "&Novo" saves a pending row and
// begins another, "&Sair" closes; closing with a pending change asks "Deseja gravar os dados?".
// A database error of the save is shown as the heir words it, in a warning box, and the row
// stays in editing. After a save the heir refreshes the supplier editor's list.
#pragma once

#include "core/forms/C_DetailGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

#include "platform/values/Variant.h"

#include <functional>

namespace torka::db {
class DatabaseError;
}

namespace torka::forms {
struct PedidoPesquisa;
}

namespace torka::ui {
class DBEdit;
class SpeedButton;
}

namespace torka::registry {

class CadastroEntidade;

class EditorProprioFornecedor : public forms::TF_DetailGrid2 {
    Q_OBJECT
public:
    // Saves the pending row; false when refused (its message shown) or failed.
    bool GravaLinha();

    db::Query Linha;
    db::DataSource dsLinha{&Linha};
    db::UpdateSQL updLinha;
    // The search dialog (TF_PesquisaGlobal2 by default): the chosen row's column, null when none.
    std::function<Variant(const forms::PedidoPesquisa&)> pesquisa;

protected:
    EditorProprioFornecedor(QWidget* owner, CadastroEntidade& entidade);

    bool emEdicao() const;
    // The message of a database error of the save.
    virtual QString mensagemErro(const db::DatabaseError& e) const = 0;
    // After a save: the supplier editor's list re-read on the saved row.
    virtual void depoisDeGravar() = 0;
    // F3 in the edit clicks the button.
    static void ligaF3(ui::DBEdit* edicao, ui::SpeedButton* botao);
    // A value chosen in a search written into the row (put into editing) and the exit run.
    void escolhe(const forms::PedidoPesquisa& pedido, const char* coluna, ui::DBEdit* edicao);

private:
    CadastroEntidade& entidade_;
};

} // namespace torka::registry
