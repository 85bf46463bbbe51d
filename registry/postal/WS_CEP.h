// The postal-code SOAP service IPLHCep (RPC with SOAP encoding, namespace "urn:U_PLH-IPLHCep",
// service "IPLHCepservice", port "IPLHCepPort"): its contract, registered when the library
// loads, and GetIPLHCep, which binds the interface to an address.
//
// The default address is built from the installation's settings (section ServicosSoap):
// HostCep, the service's host (and port), and EsquemaCep, "https" unless it says "http"; the
// path is the service's own. Every call carries the authentication token, so a plain HTTP
// address is refused unless ServicosSoap/PermiteHttpSemCriptografia allows it.
#pragma once

#include "core/soap/ComponenteSoap.h"

#include <memory>

namespace torka::registry::postal {

inline constexpr std::string_view kCepStructNs = "urn:ActionWebService";
inline constexpr std::string_view kIPLHCepNs = "urn:U_PLH-IPLHCep";

const net::soap::Contract& ContratoIPLHCep();
void RegistraWSCep();
void RemoveWSCep();

// The default endpoint (or, with wsdl, the default WSDL location) of the service; empty when
// no host is configured.
QString EnderecoPadraoCep(bool wsdl = false);

// The interface IPLHCep bound to Addr (a WSDL location with UseWSDL, else the endpoint; empty:
// the default one) through the given component, or a new one. None when the contract is not
// registered.
std::unique_ptr<integrations::soap::ServicoSoap> GetIPLHCep(bool UseWSDL = false, QString Addr = {},
                                                             std::shared_ptr<integrations::soap::ComponenteSoap> HTTPRIO = {});

} // namespace torka::registry::postal
