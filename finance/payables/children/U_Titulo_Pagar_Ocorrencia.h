// TF_Titulo_Pagar_Ocorrencia ("Observação"): the read-only view of an occurrence's observation,
// created by the occurrences page for one showing.
#pragma once

#include "core/forms/C_Form5.h"

#include <memory>

namespace Ui {
class TF_Titulo_Pagar_Ocorrencia;
}

namespace torka::payables {

class TF_Titulo_Pagar_Ocorrencia : public forms::TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Ocorrencia(QWidget* owner = nullptr);
    ~TF_Titulo_Pagar_Ocorrencia() override;

    std::unique_ptr<Ui::TF_Titulo_Pagar_Ocorrencia> tela;
};

} // namespace torka::payables
