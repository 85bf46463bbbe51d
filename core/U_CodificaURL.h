// Encoding of a value for a URL query string or a form body, in the exact form
// the e-document server's requests were built with: letters, digits and
// ! $ ' ( ) * - . _ @ stay; a blank becomes "+"; every other character becomes
// "%" and two upper-case hexadecimal digits per byte of its UTF-8 form. The
// text ends at its first character of code 0.
#pragma once

#include <QString>

namespace torka {

QString CodificaURL(const QString& texto);

} // namespace torka
