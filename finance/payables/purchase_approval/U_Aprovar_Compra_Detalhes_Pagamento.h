// TF_Aprovar_Compra_Detalhes_Pagamento ("Formas Pagamento"): the payment terms of an order's
// purchase process with its supplier (Q_Pagamento, bound and opened by its creator).
#pragma once

#include "core/forms/C_Form.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

namespace torka::ui {
class DBGrid;
}

namespace torka::payables::compras {

class TF_Aprovar_Compra_Detalhes_Pagamento : public forms::TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Aprovar_Compra_Detalhes_Pagamento(QWidget* owner = nullptr);

    db::Query Q_Pagamento;
    db::DataSource DS_Pagamento{&Q_Pagamento};
    ui::DBGrid* DBGrid1;
};

inline TF_Aprovar_Compra_Detalhes_Pagamento* F_Aprovar_Compra_Detalhes_Pagamento = nullptr;

} // namespace torka::payables::compras
