// The CPF and CNPJ of a payee. The CNPJ may be alphanumeric (the Receita Federal's
// rule: twelve characters 0-9 or A-Z valued by their code minus 48, check digits by
// modulo 11, core's ValidaCnpj); the CPF is eleven digits with two modulo-11 check
// digits. Masks are allowed; a number of one repeated character is refused.
#pragma once

#include "core/U_Rotinas.h"

#include <QString>

namespace torka::modalidades {

using torka::ValidaCpf;
bool ValidaCnpjFavorecido(const QString& cnpj);
// A CPF of 11 or a CNPJ of 14 characters, by its length without the mask.
bool ValidaCpfOuCnpj(const QString& documento);

} // namespace torka::modalidades
