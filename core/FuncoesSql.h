// The database's formatting functions that take the core's own routines:
// TORKA.FORMATA_CNPJ and TORKA.FORMATA_CPF, callable from SQL ("SELECT
// TORKA.FORMATA_CNPJ(CGC) FROM ...") as the reports use them. They are the same
// rules as FormataCnpj and FormataCpf (U_Rotinas), the alphanumeric CNPJ
// included: a document that is not 14 (11) characters without its mask comes
// back as it stands, and a number loses no leading zero (it is zero-filled to
// the document's width). Null gives Null. TORKA_MAT.CNPJ answers "S" for a valid
// CNPJ (ValidaCnpj) and "N" otherwise.
//
// The library registers them at load and removes them at unload, as their code
// leaves with it.
#pragma once

namespace torka {

void RegistraFuncoesSql();
void RemoveFuncoesSql();

} // namespace torka
