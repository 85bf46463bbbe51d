// The check of a free bar-code entry of a bank tab when the user leaves it or presses
// Enter: a boleto bar code has exactly 44 characters and its general check digit
// agrees; a digitable line exactly 47 and its three field check digits agree. A short
// entry is refused like a long one, on every tab and for every modality code, so no
// wrong code reaches the row. An empty entry passes.
#pragma once

#include "finance/treasury/modalities/CorteCodigoBarra.h"
#include "finance/treasury/modalities/Recusa.h"

namespace torka::modalidades {

Resultado ConfereEntradaCodBar(const QString& entrada, TipoLayout tipo);

} // namespace torka::modalidades
