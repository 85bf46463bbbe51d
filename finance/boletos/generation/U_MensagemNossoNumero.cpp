#include "finance/boletos/generation/U_MensagemNossoNumero.h"
#include "ui_U_MensagemNossoNumero.h"

#include "platform/ui/UiBinder.h"

namespace torka::boletos::geracao {

TF_MensagemNossoNumero::TF_MensagemNossoNumero(QWidget* owner)
    : TF_Single_Form5(owner), ui_(std::make_unique<Ui::TF_MensagemNossoNumero>())
{
    ui_->setupUi(this);
    setObjectName(QStringLiteral("F_MensagemNossoNumero"));
    ui::UiBinder(*this).Apply();
    B_Sair->setText(QStringLiteral("&Ok"));
    lblMensagem = ui_->lblMensagem;
    Label1 = ui_->Label1;
}

TF_MensagemNossoNumero::~TF_MensagemNossoNumero() = default;

} // namespace torka::boletos::geracao

#include "moc_U_MensagemNossoNumero.cpp"
