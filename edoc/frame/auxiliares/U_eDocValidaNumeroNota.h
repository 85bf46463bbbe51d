// TF_eDocValidaNumeroNota ("Formulário de Confirmação"): before pre-printed invoices are printed
// the user types the number of the next form in the printer; only the expected number closes
// the dialog with OK.
#pragma once

#include "core/forms/C_Filter5.h"

#include <memory>

class QLineEdit;

namespace Ui {
class TF_eDocValidaNumeroNota;
}

namespace torka::edoc {

class TF_eDocValidaNumeroNota : public forms::TFilter5 {
    Q_OBJECT
public:
    explicit TF_eDocValidaNumeroNota(QWidget* owner = nullptr);
    ~TF_eDocValidaNumeroNota() override;

    double v_numero_nota = 0;  // the expected number, set by the caller
    QLineEdit* Edit1 = nullptr;

    void btnOKClick();

private:
    std::unique_ptr<Ui::TF_eDocValidaNumeroNota> tela;
};

} // namespace torka::edoc
