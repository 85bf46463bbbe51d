// TF_Detalhe_Aprovacao_Titulo_Pagar ("Detalhe"): the date and time of a payable title's
// creation, visa and approval, for the worklist's "&Detalhes". It reads only.
#pragma once

#include "core/forms/C_Form.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

#include <memory>

namespace Ui {
class TF_Detalhe_Aprovacao_Titulo_Pagar;
}

namespace torka::payables::views {

class TF_Detalhe_Aprovacao_Titulo_Pagar : public forms::TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Detalhe_Aprovacao_Titulo_Pagar(QWidget* owner = nullptr);
    ~TF_Detalhe_Aprovacao_Titulo_Pagar() override;

    db::Query Q_Detalhe;
    db::DataSource DS_Detalhe{&Q_Detalhe};
    std::unique_ptr<Ui::TF_Detalhe_Aprovacao_Titulo_Pagar> tela;
};

inline TF_Detalhe_Aprovacao_Titulo_Pagar* F_Detalhe_Aprovacao_Titulo_Pagar = nullptr;

} // namespace torka::payables::views
