// The parameter rows of the transport service's operations. A call passes every
// argument, so each parameter is written whether or not the caller assigned it
// (an int as 0, an enumeration as its first value, an object never given as
// nil); the marks follow the service: text, object and array parameters may go
// nil, value parameters only where the row says PodeSerNil. The parameters are
// in the service's namespace; an object's fields in its type's namespace.
#pragma once

#include "services/transport/Campos.h"

namespace torka::transport::parametros {

using namespace campos;
using net::soap::OperationInfo;

constexpr FieldInfo Argumento(FieldInfo f)
{
    f.flags |= flags::Required;
    return f;
}

// A file's bytes, carried as base64 text (WCF's StreamBody).
constexpr FieldInfo Fluxo(std::string_view name)
{
    return {name, Kind::Bytes, "StreamBody", net::soap::ns::WcfMessage};
}

// Every operation returns a reply wrapper of ZAZ.WebService in "<operation>Result",
// which the reply may leave out or send nil.
constexpr OperationInfo Operacao(std::string_view name, std::span<const FieldInfo> params,
                                 std::string_view resultElement, std::string_view wrapper)
{
    return {name, params, {resultElement, Kind::Object, wrapper, uri::ZAZ_WebService, {}, {}, flags::Nillable}};
}

} // namespace torka::transport::parametros
