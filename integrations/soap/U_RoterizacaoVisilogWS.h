// The SOAP interface of the outside route-planning service, registered at load
// for a caller that supplies the endpoint; nothing in the library calls it.
#pragma once

#include "platform/net/soap/SoapContract.h"

namespace torka::integrations::soap {

// The service's target namespace, as its description declares it.
inline constexpr std::string_view kVisilogNs = "http://tempuri.org/";

const net::soap::Contract& ContratoRoterizacaoVisilog();
void RegistraRoterizacaoVisilogWS();

} // namespace torka::integrations::soap
