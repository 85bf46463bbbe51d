// TF_Entidade2_Funcionario: the employee role editor of the entity shown by TF_Entidade2_Detalhe,
// over the entity's worker rows (CadastroFuncionario, type "PR"). Its save runs the worker's
// checks and writes the row and its link inside the entity editor's transaction; a refusal is
// shown and the row stays as typed. The rights page, one sub-page per group of the rights table,
// is shown only to the administration role.
#pragma once

#include "core/forms/C_DetailGrid2.h"
#include "registry/entities/workers/CadastroFuncionario.h"

namespace torka::ui {
class PageControl;
class TabSheet;
}

namespace torka::registry {

class TF_Entidade2_Detalhe;

class TF_Entidade2_Funcionario : public forms::TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Entidade2_Funcionario(QWidget* owner, TF_Entidade2_Detalhe& entidade);

    // Opens the entity's rows (codigoRe, codigoEmpresa 0 = any) and starts a new one when none.
    void AbreQuery(int codigoRe = 0, int codigoEmpresa = 0);
    void Grava() override;

    CadastroFuncionario funcionario;
    ui::PageControl* PageControl1;
    ui::TabSheet* tsPermissoes;

private:
    void montaPermissoes();
};

inline TF_Entidade2_Funcionario* F_Entidade2_Funcionario = nullptr;

// Registers the employee editor as the entity editor's employee role.
void RegistraEditorFuncionario();

} // namespace torka::registry
