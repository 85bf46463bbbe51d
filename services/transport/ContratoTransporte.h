// The contract of the transport-management service (a WCF service): its 295
// message types, 105 enumerations and the array types their fields use, as one
// table for the SOAP runtime (platform/net/soap). One header per data-contract
// namespace holds that namespace's field tables and enumeration values
// (Tipos_<namespace>.h); this table ties them to their namespaces and wire names.
//
// A type shared by several interfaces of the service is one class here. A wire
// name held by several namespaces (`Pedido`, `Motorista`, `Veiculo`...) names a
// different type in each: look types up by namespace and wire name.
//
// The reply wrappers (`RetornoOf...`, `PaginacaoOf...` of ZAZ.WebService) keep
// the service's wire names, suffix included, letter for letter.
#pragma once

#include "platform/net/soap/SoapRegistry.h"
#include "services/transport/Namespaces.h"

namespace torka::transport {

const net::soap::Contract& ContratoTransporte();

} // namespace torka::transport
