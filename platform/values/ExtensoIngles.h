// Amounts in words in English, as export invoices print them.
//
// - Numbers in the American form: "one hundred one", "one thousand two hundred thirty-four"
//   (no "and" inside the number), tens and units joined by a hyphen ("twenty-one"); the
//   classes thousand, million, billion (10^9), trillion and on.
// - Money: the whole part in words with the currency's singular or plural, then the cents in
//   figures "and NN/100" (always two digits, "and 00/100" too). A currency without cents is
//   taken to whole units, halves away from zero, and has no cents part. A negative amount
//   starts with "minus". A currency without names gives the number and the cents only.
#pragma once

#include "platform/values/Currency.h"
#include "platform/values/ExtensoMoeda.h"

#include <QString>
#include <cstdint>

namespace torka {

// A whole number in words ("one hundred one", "two million"); 0 is "zero".
QString NumeroPorExtensoIngles(std::int64_t numero);
// An amount of money in words in the currency.
QString ValorPorExtensoIngles(Currency valor, const NomeMoeda& moeda);

} // namespace torka
