// The client of the Ravex trip-monitoring service "SiviraFullWebService": its
// SOAP interface SiviraFullWebServiceSoap (27 operations), the interfaces of its
// plain HTTP bindings, 35 message classes and 16 list types, registered at load.
//
// The calls are document/literal SOAP 1.1 in UTF-8; the SOAP action is the
// service namespace, "/" and the operation's name.
#pragma once

#include "core/soap/ComponenteSoap.h"

namespace torka::integrations::soap {

// The service namespace is the installation's, not the contract's: an HTTP URI
// equal to the service's address (path "/sivirafull/Service.asmx"). The tables
// carry this stand-in where it goes, and every interface the factory gives is
// bound to a copy of them with the configured namespace in its place, so the
// stand-in never goes on the wire.
inline constexpr std::string_view kRavexNsModelo = "urn:torka:ravex:namespace-do-servico";

// The contract (classes, list types, interfaces), as the runtime reads it.
const net::soap::Contract& ContratoRavex();

// Registers the contract with the process's registry (once).
void RegistraWSIntegracaoRavex();

// The SOAP interface bound to `endereco`; an empty address means the default
// endpoint (settings key ServicosSoap/EnderecoRavex), or with `usaWsdl` that
// address followed by "?WSDL", read for the service "SiviraFullWebService" and
// the port "SiviraFullWebServiceSoap12". Its messages and SOAP actions are in the
// namespace `ns`; an empty one is the address bound (without its query), which
// the contract makes the namespace. Without either, torka::Exception.
std::unique_ptr<ServicoSoap> GetSiviraFullWebServiceSoap(bool usaWsdl = false, const QString& endereco = {},
                                                         std::shared_ptr<ComponenteSoap> componente = {},
                                                         const QString& ns = {});

} // namespace torka::integrations::soap
