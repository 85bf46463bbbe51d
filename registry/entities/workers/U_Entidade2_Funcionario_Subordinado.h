// TF_Entidade2_Funcionario_Subordinado: "Subordinado", a worker reporting to the shown employee. The code is
// typed or searched (button or F3), the worker's name shown beside it; "Aprovação Financeiro"
// makes the superior the approver of the subordinate's payables. The save adds the row, refusing
// a subordinate already listed.
#pragma once

#include "core/forms/C_DetailGrid2.h"

namespace torka::ui {
class CheckBox;
class Edit;
class Label;
}

namespace torka::registry {

class VinculosFuncionario;

class TF_Entidade2_Funcionario_Subordinado : public forms::TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Entidade2_Funcionario_Subordinado(QWidget* owner, VinculosFuncionario& vinculos);
    void Grava() override;

    ui::Edit* dbeSubordinado;
    ui::Label* lbNome;
    ui::CheckBox* cbAprovacaoTitulo;

private:
    VinculosFuncionario& vinculos_;
};

} // namespace torka::registry
