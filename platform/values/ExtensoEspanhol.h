// Amounts in words in Spanish, as the invoices of the Spanish-speaking branches print them.
//
// - Numbers: "veintiuno", "treinta y uno", "cien" for 100 alone, "ciento uno", "quinientos";
//   1000 is "mil" (not "un mil"), 10^6 "un millón", 10^9 "mil millones", 10^12 "un billón".
//   One is "un" before a noun: "un millón", "veintiún mil", "treinta y un dólares".
// - Money: the whole part in words with the currency's singular or plural, "de" after a whole
//   millón or billón ("un millón de guaraníes"), then the cents in figures "con NN/100", the
//   commercial form (always two digits, "con 00/100" too). A currency without cents is taken to
//   whole units, halves away from zero, and has no cents part. A negative amount starts with
//   "menos". A currency without names gives the number and the cents only.
#pragma once

#include "platform/values/Currency.h"
#include "platform/values/ExtensoMoeda.h"

#include <QString>
#include <cstdint>

namespace torka {

// A whole number in words ("ciento uno", "dos millones"); 0 is "cero".
QString NumeroPorExtensoEspanhol(std::int64_t numero);
// An amount of money in words in the currency.
QString ValorPorExtensoEspanhol(Currency valor, const NomeMoeda& moeda);

} // namespace torka
