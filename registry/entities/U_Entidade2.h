// The entity registry's list TF_Entidade2 and the entity editor's preparation
// TF_Entidade2_Detalhe, as far as other screens use them to find and show one entity: the
// field list ComboBox1 (item 19 is "id_entidade"), the operator list ComboBox2 (item 3 is "="),
// the search text Word_Search and B_Pesquisa, which lists the matching entities in
// qryEntidades. The field and the operator are chosen from these fixed lists and the text is a
// bound parameter, so typed text never becomes part of the statement.
#pragma once

#include "core/forms/C_Form.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

class QComboBox;

namespace torka::ui {
class DBGrid;
class Edit;
}

namespace torka::registry {

class TF_Entidade2 : public forms::TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Entidade2(QWidget* owner = nullptr);

    // Prepares the list: the field and operator lists at their first items, no rows.
    void FormShow(QObject* sender);
    void B_PesquisaClick(QObject* sender);

    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    ui::Edit* Word_Search;
    ui::SpeedButton* B_Pesquisa;
    ui::DBGrid* DBGrid1;
    db::Query qryEntidades;
    db::DataSource DS_Entidades{&qryEntidades};
};

// The entity editor's preparation: its query Q_Entidade opened for one entity, before one
// of the role editors (bound to DS_Entidade) is shown.
class TF_Entidade2_Detalhe : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Entidade2_Detalhe(QWidget* owner = nullptr);

    // Opens the entity's row, in insert mode (a new row) when Insere, else for editing.
    void PreparaDetalhe(double IdEntidade, bool Insere);

    db::Query Q_Entidade;
    db::DataSource DS_Entidade{&Q_Entidade};
};

inline TF_Entidade2* F_Entidade2 = nullptr;
inline TF_Entidade2_Detalhe* F_Entidade2_Detalhe = nullptr;

} // namespace torka::registry
