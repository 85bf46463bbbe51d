// TF_MensagemNossoNumero: the modal warning that an account's nosso-número range
// is ending or used up. The caller puts the text into lblMensagem and the account
// into SeqNumeroConta; "&Ok" closes it. Its components are those of U_MensagemNossoNumero.ui.
#pragma once

#include "core/forms/C_Form5.h"
#include "platform/values/Variant.h"

#include <memory>

namespace Ui {
class TF_MensagemNossoNumero;
}

namespace torka::boletos::geracao {

class TF_MensagemNossoNumero : public forms::TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_MensagemNossoNumero(QWidget* owner = nullptr);
    ~TF_MensagemNossoNumero() override;

    ui::Label* lblMensagem;
    ui::Label* Label1;
    Variant SeqNumeroConta;

private:
    std::unique_ptr<Ui::TF_MensagemNossoNumero> ui_;
};

} // namespace torka::boletos::geracao
