// The JSON field search of the trip-monitoring form (getCamposJsonString): the
// value of the first member of a name found in document order, nested objects
// and the first element of arrays searched too; and the reading of a member of a
// reply's top-level object.
#pragma once

#include <QString>

#include <optional>

namespace torka::integrations {

// The text is reduced to 7-bit ASCII (other characters become "?") and parsed;
// the members of the top object are visited in order: an object is searched, an
// array's first element is searched as an object, any other member matches when
// its trimmed name equals `nome` in any letter case (an empty name never
// matches). A match ends the visit of its own object; the visit of the enclosing
// objects stops only once a non-empty value was found. Strings come without
// their quotes, numbers and literals as written. Empty when nothing matched or
// the text is not a JSON object.
QString CampoJsonTexto(const QString& json, const QString& nome);

// The member of the top-level object (exact name) as text; nullopt when the
// text is not a JSON object or has no such member.
std::optional<QString> MembroDoTopo(const QString& json, const QString& nome);

} // namespace torka::integrations
