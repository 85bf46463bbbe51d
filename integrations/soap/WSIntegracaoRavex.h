// The client of the Ravex trip-monitoring service "SiviraFullWebService": its
// SOAP interface SiviraFullWebServiceSoap (27 operations), the interfaces of its
// plain HTTP bindings, 35 message classes and 16 list types, registered at load.
//
// The calls are document/literal SOAP 1.1 in UTF-8; the SOAP action is the
// service namespace, "/" and the operation's name.
#pragma once

#include "integrations/soap/ComponenteSoap.h"

namespace torka::integrations::soap {

// The service namespace: the HTTP address its description declares, whose path
// is "/sivirafull/Service.asmx".
inline constexpr std::string_view kRavexNs = "http://sivirafull.ravex.com.br/sivirafull/Service.asmx";

// The contract (classes, list types, interfaces), as the runtime reads it.
const net::soap::Contract& ContratoRavex();

// Registers the contract with the process's registry (once).
void RegistraWSIntegracaoRavex();

// The SOAP interface bound to `endereco`; an empty address means the default
// endpoint (settings key ServicosSoap/EnderecoRavex), or with `usaWsdl` that
// address followed by "?WSDL", read for the service "SiviraFullWebService" and
// the port "SiviraFullWebServiceSoap12".
std::unique_ptr<ServicoSoap> GetSiviraFullWebServiceSoap(bool usaWsdl = false, const QString& endereco = {},
                                                         std::shared_ptr<ComponenteSoap> componente = {});

} // namespace torka::integrations::soap
