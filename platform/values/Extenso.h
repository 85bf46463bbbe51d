// Amounts in words in Brazilian Portuguese, as cheques, receipts, promissory
// notes and duplicatas print them.
//
// - Within a class of three digits the hundreds, tens and units are joined by
//   "e" ("cento e vinte e três"); 100 alone is "cem", 1000 "mil" (not "um mil").
// - Between classes the "e" comes only before the last non-zero class when it is
//   below 100 or a whole hundred ("mil e cem", "nove mil e três", "dois mil cento
//   e vinte e cinco"); the others follow one another without it.
// - Money: "real"/"reais" for the whole part, "centavo"/"centavos" for the cents,
//   joined by "e"; "de reais" after a whole milhão, bilhão or trilhão ("um milhão
//   de reais", "um milhão e quinhentos mil reais"); only cents: "cinquenta
//   centavos"; zero: "zero reais"; a negative amount starts with "menos".
//   The amount is taken to whole cents, halves away from zero.
#pragma once

#include "platform/values/Currency.h"

#include <QString>
#include <cstdint>

namespace torka {

// A whole number in words ("cento e um", "dois milhões"); 0 is "zero".
QString NumeroPorExtenso(std::int64_t numero);
// An amount of money in words, in reais and centavos.
QString ValorPorExtenso(Currency valor);

} // namespace torka
