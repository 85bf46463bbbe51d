// TF_Entidade2_Funcionario_Dependente: "Detalhes do Dependente", one dependant of the worker shown
// by a worker editor (DependentesFuncionario). A new one starts as a daughter or son; the
// school-attendance and vaccination dates are open only for a child; the nationality, civil
// status and state are searched (button or F3) and described on exit. "&Novo" saves a pending
// change and starts another dependant of the same worker.
#pragma once

#include "core/forms/C_DetailGrid2.h"

#include "platform/db/DataSource.h"

namespace torka::registry {

class DependentesFuncionario;

class TF_Entidade2_Funcionario_Dependente : public forms::TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Entidade2_Funcionario_Dependente(QWidget* owner, DependentesFuncionario& dependentes);
    // Opens dependente (0: a new one) of the worker; false when the worker row could not be
    // saved first (its refusal shown).
    bool PreparaDetalhe(int dependente);
    void Grava() override;

    db::DataSource dsDependente;

private:
    void aplicaParentesco();
    bool grava();
    DependentesFuncionario& dependentes_;
};

} // namespace torka::registry
