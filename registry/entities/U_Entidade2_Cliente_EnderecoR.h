// TF_Entidade2_Cliente_EnderecoR ("Entidade - Clientes com mesmo endereço"): before an entity
// becomes a client, the clients of other entities registered at its address (CEP, street and
// number), newest first and read-only. "&Confirmar" goes on to the client editor, "&Cancelar"
// does not; the answer lands in the entity editor's cadastraEnderecoCliente.
#pragma once

#include "core/forms/C_Form.h"
#include "platform/db/DataSource.h"

namespace torka::ui {
class DBGrid;
}

namespace torka::registry {

class TF_Entidade2_Cliente_EnderecoR : public forms::TF_Single_Form {
    Q_OBJECT
public:
    // The rows shown are those of the entity editor's qryLocalizaEnderecoClientes.
    TF_Entidade2_Cliente_EnderecoR(QWidget* owner, db::DataSource* clientes);

    void B_ConfirmarClick(QObject* sender);
    void B_CancelarClick(QObject* sender);

    ui::DBGrid* DBGrid1;
    ui::SpeedButton* B_Confirmar;
    ui::SpeedButton* B_Cancelar;
};

} // namespace torka::registry
