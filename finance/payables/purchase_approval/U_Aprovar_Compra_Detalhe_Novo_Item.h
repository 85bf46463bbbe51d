// TF_Aprovar_Compra_Detalhe_Novo_Item ("Detalhes do Item"): the record editor of an order's
// item in the purchase-order approval. It owns no dataset: its controls are bound to the item
// list of F_Aprovar_Compra_Detalhes_Novo, and only the quantity may be typed. Its save posts the
// item (whose total keeps the item's discount, Q_Item_CompraBeforePost), writes QUANTIDADE and
// VALOR_TOTAL through the list's update and commits; then the order's figures are read again
// into the order list.
#pragma once

#include "core/forms/C_DetailGrid2.h"

#include <memory>

namespace Ui {
class TF_Aprovar_Compra_Detalhe_Novo_Item;
}

namespace torka::payables::compras {

class TF_Aprovar_Compra_Detalhes_Novo;

class TF_Aprovar_Compra_Detalhe_Novo_Item : public forms::TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Aprovar_Compra_Detalhe_Novo_Item(QWidget* owner, TF_Aprovar_Compra_Detalhes_Novo& aprovacao);
    ~TF_Aprovar_Compra_Detalhe_Novo_Item() override;

    void Grava() override;

    std::unique_ptr<Ui::TF_Aprovar_Compra_Detalhe_Novo_Item> tela;

private:
    TF_Aprovar_Compra_Detalhes_Novo& aprovacao_;
};

} // namespace torka::payables::compras
