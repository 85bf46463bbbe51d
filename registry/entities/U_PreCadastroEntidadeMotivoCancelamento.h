// TF_PreCadastroEntidadeMotivoCancelamento ("Motivo Cancelamento Pré Cadastro de Cliente"): asks
// the reason a customer pre-registration is cancelled: at least ten characters, typed in capitals,
// confirmed once more before the dialog closes with OK.
#pragma once

#include "core/forms/C_Form.h"

namespace torka::ui {
class Memo;
}

namespace torka::registry {

class TF_PreCadastroEntidadeMotivoCancelamento : public forms::TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_PreCadastroEntidadeMotivoCancelamento(QWidget* owner = nullptr);

    void B_ConfirmarClick(QObject* sender);
    // The reason as typed, trimmed.
    QString Motivo() const;

    ui::Memo* mmMotivoCancelamento;
    ui::SpeedButton* B_Confirmar;
};

} // namespace torka::registry
