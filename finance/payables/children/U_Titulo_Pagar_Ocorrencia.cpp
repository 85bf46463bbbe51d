/*
 * Builds the observation window from its layout and empties the text box, so the creator has to
 * put the text in after construction.
 */
#include "finance/payables/children/U_Titulo_Pagar_Ocorrencia.h"

#include "platform/ui/DataControls.h"
#include "platform/ui/UiBinder.h"
#include "ui_U_Titulo_Pagar_Ocorrencia.h"

namespace torka::payables {

TF_Titulo_Pagar_Ocorrencia::TF_Titulo_Pagar_Ocorrencia(QWidget* owner)
    : TF_Single_Form5(owner), tela(std::make_unique<Ui::TF_Titulo_Pagar_Ocorrencia>())
{
    tela->setupUi(this);
    setObjectName(QStringLiteral("F_Titulo_Pagar_Ocorrencia"));
    SetCaption(QStringLiteral("Observação"));
    ui::UiBinder(*this).Apply();
    tela->mObservacao->SetText(QString());
}

// Defined here because the unique_ptr needs the complete Ui type to delete it.
TF_Titulo_Pagar_Ocorrencia::~TF_Titulo_Pagar_Ocorrencia() = default;

} // namespace torka::payables

#include "moc_U_Titulo_Pagar_Ocorrencia.cpp"
