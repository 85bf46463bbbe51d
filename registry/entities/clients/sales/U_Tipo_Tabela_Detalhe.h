// TF_Tipo_Tabela_Detalhe ("Detalhes Tipo Tabela"): edits the price-table type list's current
// row: its description and its flags ("1"/"0"). Saving and leaving are the base editor's.
#pragma once

#include "core/forms/C_DetailGrid2.h"

namespace torka::ui {
class DBEdit;
class DBCheckBox;
}

namespace torka::registry::sales {

class TiposTabela;

class TF_Tipo_Tabela_Detalhe : public forms::TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Tipo_Tabela_Detalhe(TiposTabela& tipos, QWidget* owner = nullptr);

    ui::DBEdit* dbeDescricao;
    ui::DBCheckBox* ckbPermitirAlterarPreco;
};

} // namespace torka::registry::sales
