// The roundings and the money arithmetic of the item taxes, stated once.
//
// Amounts (bases, values, shares) are torka::Currency, four decimals. Rates,
// percentages and quantities stay double: a rate enters a computation at its
// decimal figure read at 15 significant digits (0.285 is 0.285, 12 / 100 is
// 0.12), so no binary artefact reaches an amount.
//
// - Fracao(valor, n, d): valor x n / d worked out exactly on the decimal figures
//   and rounded once, to the given places (4 by default: the currency's own),
//   halves away from zero (Modo::AfastaZero) or to the even neighbour
//   (Modo::Par, the "cents-even" of the tax rules). A denominator of zero raises
//   EConvertError; the callers check their divisors first and refuse.
// - Percentual(valor, taxa) = Fracao(valor, taxa, 100).
// - Proporcao(a, b, c): a x b / c on three amounts, one rounding to four places.
// - Produto(quantidade, preco): the amount of a quantity at a unit price (both doubles: a
//   unit price may carry more places than an amount), exact, rounded once.
// - RedondaPar(valor, casas): an amount to the places, halves to even, on its
//   decimal figure (1,015 gives 1,02; 1,025 gives 1,02).
// - Redonda(valor, casas) on a double (rates, ad-rem amounts, quantities):
//   halves away from zero at the given places, as the database's ROUND does
//   with a bound number, on the value's 15 significant digits (1.005 gives
//   1.01). Amounts use Currency::roundTo for the same rule.
// - RedondaValores(valor, casas) on a double: ties to the even neighbour on the
//   binary value, kept for the quantities of the special items.
// Neither double routine allocates; a value that is not finite comes back unchanged.
#pragma once

#include "platform/values/Currency.h"

#include <cstdint>

namespace torka::purchasing::taxes {

using torka::Currency;

enum class Modo : std::uint8_t { AfastaZero, Par };

Currency Fracao(Currency valor, double numerador, double denominador, int casas = 4, Modo modo = Modo::AfastaZero);
inline Currency Percentual(Currency valor, double taxa, int casas = 4, Modo modo = Modo::AfastaZero)
{
    return Fracao(valor, taxa, 100, casas, modo);
}
Currency Proporcao(Currency a, Currency b, Currency c);
// a x b of two decimal figures (a quantity and a unit price), exact, rounded once as Fracao.
Currency Produto(double a, double b, int casas = 4, Modo modo = Modo::AfastaZero);
Currency RedondaPar(Currency valor, int casas);

double Redonda(double valor, int casas);
double RedondaValores(double valor, int casas);

} // namespace torka::purchasing::taxes
