// TF_Aprovar_Compra_Detalhe_Novo_Item ("Detalhes do Item"): the record editor of an order's
// item in the purchase-order approval. It owns no dataset: its controls are bound to the item
// list of F_Aprovar_Compra_Detalhes_Novo, and only the quantity may be typed. Its save posts the
// item (whose total keeps the item's discount, Q_Item_CompraBeforePost), writes QUANTIDADE and
// VALOR_TOTAL through the list's update and commits; then the order's figures are read again
// into the order list.
#pragma once

#include "core/forms/C_DetailGrid2.h"

#include <functional>
#include <memory>

namespace Ui {
class TF_Aprovar_Compra_Detalhe_Novo_Item;
}

namespace torka::db {
class DataSource;
}

namespace torka::payables::compras {

class TF_Aprovar_Compra_Detalhe_Novo_Item : public forms::TF_DetailGrid2 {
    Q_OBJECT
public:
    // itens: the approval's item list source (DS_Item_Compra); depoisDeGravar reads the order's
    // figures again (AtualizaValoresOrdem).
    TF_Aprovar_Compra_Detalhe_Novo_Item(QWidget* owner, db::DataSource& itens, std::function<void()> depoisDeGravar);
    ~TF_Aprovar_Compra_Detalhe_Novo_Item() override;

    void Grava() override;

    std::unique_ptr<Ui::TF_Aprovar_Compra_Detalhe_Novo_Item> tela;

private:
    std::function<void()> depoisDeGravar_;
};

} // namespace torka::payables::compras
