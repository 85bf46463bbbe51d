// The client of the insurer's cargo-registration service (ATM): the interface
// ATMWebSvrPortType, registered at load, and its factory. Every parameter and
// result is a text; only averbaCTe20 is called (U_AverbacaoSeguro).
#pragma once

#include "core/soap/ComponenteSoap.h"

namespace torka::integrations::soap {

inline constexpr std::string_view kAtmNs = "urn:ATMWebSvr";

const net::soap::Contract& ContratoAverbacaoSeguroATM();
void RegistraAverbacaoSeguroATM();

// The interface bound to `endereco`; an empty address means the service's
// default address (settings ServicosSoap/EnderecoAverbacao, or with
// `usaWsdl` ServicosSoap/EnderecoWsdlAverbacao, read for the service "ATMWebSvr"
// and the port "ATMWebSvrPort").
std::unique_ptr<ServicoSoap> CriaServicoAverbacao(bool usaWsdl = false, const QString& endereco = {},
                                                  std::shared_ptr<ComponenteSoap> componente = {});

} // namespace torka::integrations::soap
