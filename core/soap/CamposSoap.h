// Shorthands for the rows of the service contracts' tables: a contract reads
// as its field lists, one call per field.
//
// Marks, as the services' schemas give them:
// - Opcional: written only once a value was set (minOccurs 0);
// - Obrigatorio: always written, its empty value when never set;
// - Anulavel: always written, and nil when a decimal, date-time or object
//   field was never given a value (nillable, minOccurs 1);
// - AnulavelOpcional: written only once set, and may be set nil.
#pragma once

#include "platform/net/soap/SoapContract.h"

namespace torka::integrations::soap {

using net::soap::FieldInfo;
using net::soap::Kind;
namespace flags = net::soap::flags;

constexpr FieldInfo Opcional(std::string_view name, Kind kind = Kind::String) { return {name, kind}; }
constexpr FieldInfo Obrigatorio(std::string_view name, Kind kind) { return {name, kind, {}, {}, {}, {}, flags::Required}; }
constexpr FieldInfo Anulavel(std::string_view name, Kind kind)
{
    return {name, kind, {}, {}, {}, {}, static_cast<std::uint8_t>(flags::Required | flags::Nillable)};
}
constexpr FieldInfo AnulavelOpcional(std::string_view name, Kind kind) { return {name, kind, {}, {}, {}, {}, flags::Nillable}; }

// An object of a class, in `typeNs` (empty: the declaring class's namespace).
constexpr FieldInfo Objeto(std::string_view name, std::string_view type, std::string_view typeNs = {},
                           std::uint8_t marks = 0)
{
    return {name, Kind::Object, type, typeNs, {}, {}, marks};
}

// A list of objects of a class, each item an element named after the class.
constexpr FieldInfo Lista(std::string_view name, std::string_view type, std::string_view typeNs = {},
                          std::uint8_t marks = 0)
{
    return {name, Kind::ObjectArray, type, typeNs, type, {}, marks};
}

} // namespace torka::integrations::soap
