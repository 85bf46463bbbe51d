// The field rows of the transport service's message types, with the service's
// defaults stated once: every field is optional (sent only when assigned);
// text, untyped, object and array fields may travel nil; value fields (int,
// long, double, boolean, decimal, dateTime, enumeration) may not, unless the
// row says so with PodeSerNil. Obrigatorio marks a field that has no presence
// mark and is always written (only the booking types have such fields).
// An array's items are elements named by the item type's wire name.
#pragma once

#include "services/transport/Namespaces.h"

#include <array>

namespace torka::transport::campos {

using net::soap::FieldInfo;
using net::soap::Kind;
namespace flags = net::soap::flags;

constexpr FieldInfo Texto(std::string_view name)
{
    return {name, Kind::String, {}, {}, {}, {}, flags::Nillable};
}

constexpr FieldInfo Qualquer(std::string_view name)
{
    return {name, Kind::Any, {}, {}, {}, {}, flags::Nillable};
}

// int, long, double, boolean, decimal or dateTime.
constexpr FieldInfo Valor(std::string_view name, Kind kind)
{
    return {name, kind};
}

constexpr FieldInfo Enumeracao(std::string_view name, std::string_view type, std::string_view typeNs)
{
    return {name, Kind::Enum, type, typeNs};
}

constexpr FieldInfo Objeto(std::string_view name, std::string_view type, std::string_view typeNs)
{
    return {name, Kind::Object, type, typeNs, {}, {}, flags::Nillable};
}

constexpr FieldInfo Lista(std::string_view name, std::string_view type, std::string_view typeNs)
{
    return {name, Kind::ObjectArray, type, typeNs, type, {}, flags::Nillable};
}

constexpr FieldInfo ListaEnumeracao(std::string_view name, std::string_view type, std::string_view typeNs)
{
    return {name, Kind::EnumArray, type, typeNs, type, {}, flags::Nillable};
}

// Arrays of simple values, in WCF's arrays namespace.
constexpr FieldInfo Textos(std::string_view name)
{
    return {name, Kind::StringArray, {}, {}, "string", net::soap::ns::WcfArrays, flags::Nillable};
}

constexpr FieldInfo Inteiros(std::string_view name)
{
    return {name, Kind::IntArray, {}, {}, "int", net::soap::ns::WcfArrays, flags::Nillable};
}

constexpr FieldInfo Quaisquer(std::string_view name)
{
    return {name, Kind::AnyArray, {}, {}, "anyType", net::soap::ns::WcfArrays, flags::Nillable};
}

constexpr FieldInfo PodeSerNil(FieldInfo f)
{
    f.flags |= flags::Nillable;
    return f;
}

constexpr FieldInfo Obrigatorio(FieldInfo f)
{
    f.flags |= flags::Required;
    return f;
}

// The service's two generic wrappers, one wire type per payload: the reply of
// every operation (status, message code and text, date as text, and the
// payload `objeto`, a field named "Objeto") and a page of a list (the items
// `itens`, a field named "Itens", and the total count of records).
constexpr std::array<FieldInfo, 5> Retorno(FieldInfo objeto)
{
    return {Valor("CodigoMensagem", Kind::Int), Texto("DataRetorno"), Texto("Mensagem"), objeto,
            Valor("Status", Kind::Boolean)};
}

constexpr std::array<FieldInfo, 2> Paginacao(FieldInfo itens)
{
    return {itens, Valor("NumeroTotalDeRegistro", Kind::Int)};
}

} // namespace torka::transport::campos
