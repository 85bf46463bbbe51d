// TF_Entidade2_ClienteCateg ("Categorias do Cliente"): one order category of the client, edited
// on the client's list (CategoriasCliente) through the record editor's NovoRegistro and
// AlteraRegistro. The code is typed or searched with F3 (the active
// categories the client lacks); leaving it shows the description of an active category (blank for any
// other); the save writes inside the entity editor's transaction.
#pragma once

#include "core/forms/C_DetailGrid5.h"

namespace torka::ui {
class DBEdit;
class SpeedButton;
}

namespace torka::registry {

class CategoriasCliente;

class TF_Entidade2_ClienteCateg : public forms::TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_Entidade2_ClienteCateg(QWidget* owner, CategoriasCliente& categorias);

    // The category tab's actions: add and change the current row.
    void Adiciona();
    void Modifica();

    CategoriasCliente& categorias;
    ui::DBEdit* dbeCategoria;
    ui::SpeedButton* sbPesquisaCategoria;
};

} // namespace torka::registry
