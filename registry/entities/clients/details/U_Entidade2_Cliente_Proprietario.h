// TF_Entidade2_Cliente_Proprietario ("Cliente Proprietário"): one owner (partner) of the client,
// edited on the client's owners (ProprietariosCliente, whose checks run when the row is
// posted) through the record editor's NovoRegistro and AlteraRegistro. The document is typed
// without punctuation; leaving "Percentual" publishes the typed share in percentual.
#pragma once

#include "core/forms/C_DetailGrid2.h"

namespace torka::ui {
class DBEdit;
}

namespace torka::registry {

class ProprietariosCliente;

class TF_Entidade2_Cliente_Proprietario : public forms::TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Entidade2_Cliente_Proprietario(QWidget* owner, ProprietariosCliente& proprietarios);

    // A new owner (no stored share to leave out) and the change of the current one.
    void Adiciona();
    void Modifica();
    void Exclui();

    ProprietariosCliente& proprietarios;
    ui::DBEdit* dbeCPF;
    ui::DBEdit* dbePercentual;
    double percentual = 0;
};

} // namespace torka::registry
