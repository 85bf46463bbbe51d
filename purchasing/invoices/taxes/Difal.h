// The ICMS rate differential of the "ICMS" tab and the DIFAL tab's split of it
// between the origin and the destination state, with the poverty fund.
//
// Calculation forms: "U" single base (the differential on the item's own base),
// any other form double base (the destination's tax computed "por dentro" on the
// base grossed up by its internal rate, less the origin's tax).
#pragma once

#include "purchasing/invoices/taxes/Calculo.h"

#include <string_view>

namespace torka::purchasing::taxes {

// |internal rate - origin rate|.
double DiferencialAliquota(double aliquotaOrigem, double aliquotaIcms);

// The database package's differential base (CALCULA_BASE_DIF_ALIQUOTA): the
// typed base when it is released; single base: the goods value; double base:
// (value - value x origin / 100) / (1 - internal / 100) to the cent, refused for
// an internal rate of 100 or more.
Recusa CalculaBaseDifAliquota(std::string_view forma, Currency valorMercadoria, double diferencial,
                              double aliquotaOrigem, double aliquotaInterno, int liberaBase,
                              Currency baseDigitada, Currency& base);
// The package's differential value (CALCULA_VALOR_DIF_ALIQUOTA): single base:
// base x differential / 100; double base: base x internal / 100 - value x origin / 100,
// each tax to the cent. Both packages round halves away from zero.
Currency CalculaValorDifAliquota(std::string_view forma, Currency valorMercadoria, Currency base,
                                 double diferencial, double aliquotaInterno, double aliquotaOrigem);

// The guard: edit state, and material, classification, CFOP and ICMS code all set.
Recusa VerificaDiferencialAliquota(Calculo& calculo);
// FORMA_CALCULO_DIFAL, BASE_DIFERENCIAL_ALIQUOTA and VALOR_DIFERENCIAL_ALIQUOTA
// (the base and value only for a positive goods value and a non-monophasic item).
Recusa CalculaDiferencialAliquota(Calculo& calculo);

// The DIFAL tab's computation. A destination rate of 100 or more is refused in
// the double base (1 - k would be zero or negative).
Recusa CalculaDifal(Calculo& calculo);
ResultadoTributos CalculaDifal(const EntradaTributos& entrada);

// Whether the DIFAL tab shows: interstate ("2") and import ("3") CFOPs.
bool AbaDifalVisivel(std::string_view cfop);

// "Calcular": whether the question "Deseja recalcular o DIFAL? Os valores da aba
// DIFAL serão atualizados." is asked first (a share or the fund already above 0).
bool PerguntaRecalculoDifal(const ItemTributos& item);

} // namespace torka::purchasing::taxes
