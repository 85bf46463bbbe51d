// TF_Entidade2_Cliente_Dependente ("Detalhe Dependentes"): one dependant of the client, edited
// on the client's dependants (DependentesCliente) through the record editor's NovoRegistro and
// AlteraRegistro. Leaving "CPF" checks it when the installation checks documents ("CPF
// inválido !" and the cursor stays); "&Sair" on a row being changed saves it like "&Grava".
#pragma once

#include "core/forms/C_DetailGrid2.h"
#include "platform/db/DataSource.h"

namespace torka::ui {
class DBEdit;
}

namespace torka::registry {

class DependentesCliente;

class TF_Entidade2_Cliente_Dependente : public forms::TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Entidade2_Cliente_Dependente(QWidget* owner, DependentesCliente& dependentes);

    void Adiciona();
    void Modifica();
    void Exclui();
    void dbeCPFExit(QObject* sender);

    DependentesCliente& dependentes;
    db::DataSource dsDependentes;
    ui::DBEdit* dbeCPF;
};

} // namespace torka::registry
