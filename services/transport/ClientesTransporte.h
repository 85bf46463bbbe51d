// The transport service at load and in a caller's hands: the registration of
// its contract (the four interfaces ICargas, INFe, ICTe and IMDFe, in that
// order, and every type their operations carry) and the client object of each
// interface at an address the caller gives; the library holds none.
//
//     auto cargas = transport::Cliente(transport::Interface::Cargas, address);
//     auto args = cargas.Parameters("BuscarCargasPendentesIntegracao");
//     args->Set("inicio", 0);
//     args->Set("limite", 50);
//     auto reply = cargas.Call(*args);      // its one field: "<operation>Result"
#pragma once

#include "platform/net/soap/SoapClient.h"
#include "services/transport/ContratoTransporte.h"

namespace torka::transport {

// Registers the contract once in the registry: a second call finds it there
// and does nothing.
void RegistraTransporte(net::soap::Registry& registry = net::soap::GlobalRegistry());
// Takes back what this copy of the contract registered: the registry outlives a library
// that is unloaded, and must not keep pointing into its tables.
void RemoveTransporte(net::soap::Registry& registry = net::soap::GlobalRegistry());

// The client of one interface of the registry (SoapError when it is not registered).
net::soap::SoapClient Cliente(std::string_view interface, QString address, net::Transport transport = net::Send,
                              const net::soap::Registry& registry = net::soap::GlobalRegistry());

// The four interfaces, in the order they are registered.
enum class Interface { Cargas, NFe, CTe, MDFe };

net::soap::SoapClient Cliente(Interface interface, QString address, net::Transport transport = net::Send,
                              const net::soap::Registry& registry = net::soap::GlobalRegistry());

} // namespace torka::transport
