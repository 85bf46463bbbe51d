// TF_MensagemNossoNumero: the modal warning that an account's nosso-número range
// is ending or used up. The caller puts the text into lblMensagem and the account
// into SeqNumeroConta; "&Ok" closes it.
#pragma once

#include "core/forms/C_Form5.h"
#include "platform/values/Variant.h"

namespace torka::boletos::geracao {

class TF_MensagemNossoNumero : public forms::TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_MensagemNossoNumero(QWidget* owner = nullptr);

    ui::Label* lblMensagem;
    ui::Label* Label1;
    Variant SeqNumeroConta;
};

} // namespace torka::boletos::geracao
