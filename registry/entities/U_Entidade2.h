// The entity registry's list TF_Entidade2 (over TORKA_VEN.ENTIDADE), as far as other screens
// use it to find one entity for the entity editor (U_Entidade2_Detalhe.h): the
// field list ComboBox1 (item 19 is "id_entidade"), the operator list ComboBox2 (item 3 is "="),
// the search text Word_Search and B_Pesquisa, which lists the matching entities in
// qryEntidades. The field and the operator are chosen from these fixed lists and the text is a
// bound parameter, so typed text never becomes part of the statement.
#pragma once

#include "core/forms/C_Form.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "registry/entities/U_Entidade2_Detalhe.h"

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

inline TF_Entidade2* F_Entidade2 = nullptr;

} // namespace torka::registry
