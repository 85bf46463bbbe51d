/*
 * Checks a payee's document with the core validators, choosing CPF or CNPJ by the length left
 * without the mask.
 */
#include "finance/treasury/modalities/DocumentoFavorecido.h"

#include "core/U_Rotinas.h"

namespace torka::modalidades {

bool ValidaCnpjFavorecido(const QString& cnpj) { return ValidaCnpj(cnpj); }

bool ValidaCpfOuCnpj(const QString& documento)
{
    const QString d = DocumentoSemMascara(documento);
    if (d.size() == 11)
        return ValidaCpf(d);
    return d.size() == 14 && ValidaCnpj(d);
}

} // namespace torka::modalidades
