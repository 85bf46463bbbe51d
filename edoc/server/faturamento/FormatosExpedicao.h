// The value formatting of the expedition files, with the database's own TO_CHAR, TO_DATE and
// RPAD rules (the dialect's routines, called once per value without a statement), the
// edit-mask step and the date pattern step of a field.
#pragma once

#include "platform/values/Variant.h"

#include <QString>
#include <optional>

namespace torka::edoc::expedicao {

// TRIM(LPAD(TO_CHAR(value, 'FM' || mask), LENGTH(mask))), the mask being the format with ","
// as "." and without "FM"; with a "," in the format every "." of the result is a ",". Empty
// for a null value.
QString formatarNumeroMascara(const QString& formato, const Variant& numero);
// TO_CHAR(TO_DATE(value, 'DD/MM/YYYY HH24:MI:SS'), mask), the mask being the format with ","
// as "."; empty for an empty value.
QString formatarDataHoraMascara(const QString& valor, const QString& formato);
// RPAD(value, LENGTH(format)): the value (a blank when empty) padded with blanks or cut.
QString completarTamanhoCampo(const QString& formato, const QString& valor);
// The value through the edit mask: "9" and "0" take the value's next character, any other
// character of the mask is a literal (taken over a same character of the value); a position
// the value does not reach is a blank.
QString aplicarMascaraEdicao(const QString& mascara, const QString& valor);
// The date a text holds in the library's date format ("dd/mm/yyyy"), if it holds one.
std::optional<QString> comoData(const QString& texto, const QString& padrao);

} // namespace torka::edoc::expedicao
