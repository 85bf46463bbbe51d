/*
 * Shows a static window: the constructor lays out the form from its ui class and sets its name,
 * caption and size, with no data behind it.
 */
#include "finance/payables/purchase_approval/U_Aprovar_Compra_Legenda.h"

#include "ui_U_Aprovar_Compra_Legenda.h"

namespace torka::payables::compras {

TF_Aprovar_Compra_Legenda::TF_Aprovar_Compra_Legenda(QWidget* owner) : TF_Single_Form(owner)
{
    setObjectName(QStringLiteral("F_Aprovar_Compra_Legenda"));
    Ui_TF_Aprovar_Compra_Legenda tela;
    tela.setupUi(this);
    SetCaption(QStringLiteral("Legenda"));
    resize(330, 260);
}

} // namespace torka::payables::compras

#include "moc_U_Aprovar_Compra_Legenda.cpp"
