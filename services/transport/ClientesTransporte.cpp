/*
 * Puts the service's contract into a SOAP registry, takes it out again, and builds clients from
 * what the registry holds. Registration has to come before a client is requested, because both
 * Cliente overloads end in the same registry lookup.
 */
#include "services/transport/ClientesTransporte.h"

namespace torka::transport {

using namespace torka::net::soap;

void RegistraTransporte(Registry& registry)
{
    // Register adds the interfaces after every type, so finding the first means all is there.
    if (registry.FindInterface(ContratoTransporte().interfaces.front().name))
        return;
    // Reached only while the contract's first interface is absent, which is what makes a repeated
    // call harmless.
    registry.Register(ContratoTransporte());
}

void RemoveTransporte(Registry& registry)
{
    registry.Unregister(ContratoTransporte());
}

SoapClient Cliente(std::string_view interface, QString address, net::Transport transport, const Registry& registry)
{
    // The lookup is by name, and a null result becomes a SoapError before the reference below is
    // formed.
    const RegisteredInterface* in = registry.FindInterface(interface);
    if (!in)
        throw SoapError(QStringLiteral("A interface %1 não foi registrada.").arg(QString::fromUtf8(interface.data(), static_cast<qsizetype>(interface.size()))));
    return SoapClient(*in, std::move(address), std::move(transport));
}

SoapClient Cliente(Interface interface, QString address, net::Transport transport, const Registry& registry)
{
    // The enumerator serves as the index, so Interface must keep the contract's order: NFe is 1
    // and picks the second interface. Only the name is taken from here; the registry still decides
    // whether a client can be built.
    const InterfaceInfo& in = ContratoTransporte().interfaces[static_cast<std::size_t>(interface)];
    return Cliente(in.name, std::move(address), std::move(transport), registry);
}

} // namespace torka::transport
