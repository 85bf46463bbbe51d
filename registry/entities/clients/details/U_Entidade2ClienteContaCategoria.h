// TF_Entidade2ClienteContaCategoria ("Conta Categoria"): the client's ledger account for one
// sales-order category, edited on the client's list (ContasCategoriaCliente, whose checks run
// when the row is posted) through the record editor's NovoRegistro and AlteraRegistro. Company,
// category, account and history are typed or searched with F3; leaving each fills its
// description, and an account that is no active one of the row's company is refused.
#pragma once

#include "core/forms/C_DetailGrid5.h"

namespace torka::ui {
class DBEdit;
class SpeedButton;
}

namespace torka::registry {

class ContasCategoriaCliente;

class TF_Entidade2ClienteContaCategoria : public forms::TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_Entidade2ClienteContaCategoria(QWidget* owner, ContasCategoriaCliente& contas);

    void Adiciona();
    void Modifica();
    // The list's own save: a category the client has already is refused with its message.
    void Grava() override;

    ContasCategoriaCliente& contas;
    ui::DBEdit* DBEdit4;  // company
    ui::DBEdit* DBEdit1;  // category
    ui::DBEdit* DBEdit2;  // account number
    ui::DBEdit* DBEdit3;  // history
    ui::SpeedButton* b_pesquisaEmpresa;
    ui::SpeedButton* SpeedButton1;
    ui::SpeedButton* SpeedButton2;
    ui::SpeedButton* SpeedButton3;
};

} // namespace torka::registry
