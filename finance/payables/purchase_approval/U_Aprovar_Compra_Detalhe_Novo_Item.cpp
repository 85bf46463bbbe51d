#include "finance/payables/purchase_approval/U_Aprovar_Compra_Detalhe_Novo_Item.h"

#include "ui_U_Aprovar_Compra_Detalhe_Novo_Item.h"

#include "finance/payables/purchase_approval/U_Aprovar_Compra_Detalhes_Novo.h"
#include "platform/ui/UiBinder.h"

namespace torka::payables::compras {

TF_Aprovar_Compra_Detalhe_Novo_Item::TF_Aprovar_Compra_Detalhe_Novo_Item(QWidget* owner,
                                                                       TF_Aprovar_Compra_Detalhes_Novo& aprovacao)
    : TF_DetailGrid2(owner), tela(std::make_unique<Ui::TF_Aprovar_Compra_Detalhe_Novo_Item>()), aprovacao_(aprovacao)
{
    tela->setupUi(this);
    setObjectName(QStringLiteral("F_Aprovar_Compra_Detalhe_Novo_Item"));
    SetCaption(QStringLiteral("Detalhes do Item"));
    ui::UiBinder(*this).DataSource(QStringLiteral("DS_Item_Compra"), &aprovacao_.DS_Item_Compra).Apply();
    FirstTabField = tela->DBEdit4;
    // An item is changed, never added here.
    B_Novo->setVisible(false);
    Novo1->setVisible(false);
}

TF_Aprovar_Compra_Detalhe_Novo_Item::~TF_Aprovar_Compra_Detalhe_Novo_Item() = default;

void TF_Aprovar_Compra_Detalhe_Novo_Item::Grava()
{
    TF_DetailGrid2::Grava();
    aprovacao_.AtualizaValoresOrdem();
}

} // namespace torka::payables::compras

#include "moc_U_Aprovar_Compra_Detalhe_Novo_Item.cpp"
