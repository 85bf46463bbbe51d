/*
 * Builds the certificate dialog from its form layout and binds its controls to the carrier
 * editor's certificate list, with no handlers of its own.
 */
#include "registry/entities/carriers/U_Entidade2_Transportadora_CND.h"

#include "ui_U_Entidade2_Transportadora_CND.h"

#include "platform/ui/UiBinder.h"
#include "registry/entities/carriers/FilhosTransportadora.h"

namespace torka::registry {

TF_Entidade2_Transportadora_CND::TF_Entidade2_Transportadora_CND(QWidget* owner, FilhosTransportadora& filhos)
    : TF_DetailGrid5(owner), filhos_(filhos)
{
    // tela only holds pointers: the widgets are children of this form and outlive it.
    Ui_TF_Entidade2_Transportadora_CND tela;
    tela.setupUi(this);
    setObjectName(QStringLiteral("F_Entidade2_Transportadora_CND"));
    SetCaption(QStringLiteral("Certidão de Negatividade de Débitos"));
    ui::UiBinder(*this).DataSource(QStringLiteral("dsCND"), &filhos_.dsCND).Apply();
    FirstTabField = tela.edtNome;
}

} // namespace torka::registry

#include "moc_U_Entidade2_Transportadora_CND.cpp"
