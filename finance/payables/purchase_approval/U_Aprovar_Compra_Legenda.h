// TF_Aprovar_Compra_Legenda ("Legenda"): what the colours of the purchase-order approval's
// orders and items mean.
#pragma once

#include "core/forms/C_Form.h"

namespace torka::payables::compras {

class TF_Aprovar_Compra_Legenda : public forms::TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Aprovar_Compra_Legenda(QWidget* owner = nullptr);
};

inline TF_Aprovar_Compra_Legenda* F_Aprovar_Compra_Legenda = nullptr;

} // namespace torka::payables::compras
