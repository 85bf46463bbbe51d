// TF_Entidade2_Funcionario_Empresa: "Detalhes Empresa", a company the worker may work in. The code is
// typed or searched (button or F3), the company's name shown beside it; the save adds the row to
// the worker's allowed companies, refusing a company already listed.
#pragma once

#include "core/forms/C_DetailGrid2.h"

#include <QString>

namespace torka::ui {
class CheckBox;
class Edit;
class Label;
class SpeedButton;
}

namespace torka::registry {

class VinculosFuncionario;

class TF_Entidade2_Funcionario_Empresa : public forms::TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Entidade2_Funcionario_Empresa(QWidget* owner, VinculosFuncionario& vinculos);
    void Grava() override;

    ui::Edit* edtEmpresa;
    ui::Label* lbRazaoSocial;

private:
    VinculosFuncionario& vinculos_;
};

// A code typed or searched in a small editor: the button (or F3 in the field) opens the search
// (pesquisa, whose first column is the code), and leaving the field shows the name nome reads
// for the code (:CODIGO) beside it, empty when there is none.
void LigaCodigoPesquisado(QWidget* dono, ui::Edit* campo, ui::SpeedButton* botao, ui::Label* rotulo, const QString& pesquisa,
                          const QString& nome);

} // namespace torka::registry
