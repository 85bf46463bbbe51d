/*
 * Edits the item focused in a data source that its creator lends, and tells the creator through a
 * callback once the item is saved.
 */
#include "finance/payables/purchase_approval/U_Aprovar_Compra_Detalhe_Novo_Item.h"

#include "ui_U_Aprovar_Compra_Detalhe_Novo_Item.h"

#include "platform/ui/UiBinder.h"

namespace torka::payables::compras {

TF_Aprovar_Compra_Detalhe_Novo_Item::TF_Aprovar_Compra_Detalhe_Novo_Item(QWidget* owner, db::DataSource& itens,
                                                                       std::function<void()> depoisDeGravar)
    : TF_DetailGrid2(owner), tela(std::make_unique<Ui::TF_Aprovar_Compra_Detalhe_Novo_Item>()),
      depoisDeGravar_(std::move(depoisDeGravar))
{
    tela->setupUi(this);
    setObjectName(QStringLiteral("F_Aprovar_Compra_Detalhe_Novo_Item"));
    SetCaption(QStringLiteral("Detalhes do Item"));
    ui::UiBinder(*this).DataSource(QStringLiteral("DS_Item_Compra"), &itens).Apply();
    FirstTabField = tela->DBEdit4;
    // An item is changed, never added here.
    B_Novo->setVisible(false);
    Novo1->setVisible(false);
}

TF_Aprovar_Compra_Detalhe_Novo_Item::~TF_Aprovar_Compra_Detalhe_Novo_Item() = default;

void TF_Aprovar_Compra_Detalhe_Novo_Item::Grava()
{
    // The base class saves first, so the callback reads figures that are already stored. If that
    // save throws, the callback does not run. depoisDeGravar_ must hold a function, because
    // calling an empty one throws.
    TF_DetailGrid2::Grava();
    depoisDeGravar_();
}

} // namespace torka::payables::compras

#include "moc_U_Aprovar_Compra_Detalhe_Novo_Item.cpp"
