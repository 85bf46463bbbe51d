// The PIS/COFINS exits of an item: the default rates and credit boxes a situation
// code brings (from the fiscal classification of the item's NCM and CFOP, or from
// the code and the company's incidence regime) and the highlighted ICMS, each
// followed by the recalculation. The rules they share with the recalculation are
// in RegrasPisCofins.h.
#pragma once

#include "purchasing/invoices/taxes/RegrasPisCofins.h"

#include <optional>

namespace torka::purchasing::taxes {

// The code's exit after its check: a changed code releases the PIS and COFINS
// values; recomputes; then the classification row (when the NCM, the supplier
// and the row were found) or the code's own row with the company's regime gives
// the boxes, the exclusion flags and, for a changed code, the rates.
ResultadoTributos SaidaSituacaoPisCofins(const EntradaTributos& entrada, bool codigoMudou,
                                         const std::optional<ClassificacaoPisCofins>& classificacao);

// Copies the ICMS value of a taxed, non-monophasic item into the highlighted
// ICMS and recomputes the PIS/COFINS values (and, under the injunction, bases).
ResultadoTributos AtualizaIcmsDestacado(const EntradaTributos& entrada, int V_CodigoTipoTributacao);

} // namespace torka::purchasing::taxes
