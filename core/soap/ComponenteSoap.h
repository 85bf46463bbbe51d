// The remote-interface component of the service clients and the interfaces
// obtained from it: what a client unit's factory binds to an address.
//
// A component holds the binding (an endpoint URL, or a WSDL location with the
// service and port it names) and the HTTP request every call starts from. An
// interface obtained from it (ServicoSoap) shares it; the component lives as
// long as the last interface or caller that holds it.
//
// Every operation of these services carries credentials (a login and password,
// a token, an authentication key), so a call is sent only over HTTPS, or over
// plain HTTP when the installation allows it (ServicosSoap/PermiteHttpSemCriptografia
// in the settings file); otherwise it is refused before anything is sent.
#pragma once

#include "platform/net/soap/SoapClient.h"

#include <memory>

namespace torka::integrations::soap {

class ComponenteSoap {
public:
    explicit ComponenteSoap(net::Transport transport = net::Send) : transport_(std::move(transport)) {}

    QString url;           // the endpoint, when no WSDL location is given
    QString wsdlLocation;  // with a WSDL location, the address of the service's description
    QString service;       // the service and port the description is read for
    QString port;

    // The HTTP request every call starts from (time-outs, headers).
    net::HttpRequest& http() { return http_; }
    const net::HttpRequest& http() const { return http_; }
    const net::Transport& transport() const { return transport_; }

    // Where calls go: the URL, or the WSDL location without its query (the
    // services answer their description at their endpoint followed by "?WSDL"
    // or "?singleWsdl").
    QString Endereco() const;

private:
    net::Transport transport_;
    net::HttpRequest http_;
};

// An interface of a service obtained from a component.
class ServicoSoap {
public:
    ServicoSoap(const net::soap::RegisteredInterface& in, std::shared_ptr<ComponenteSoap> componente);

    const net::soap::RegisteredInterface& interface() const { return *in_; }
    ComponenteSoap& componente() const { return *componente_; }
    const std::shared_ptr<ComponenteSoap>& componentePartilhado() const { return componente_; }

    // A new, empty parameter object of the operation.
    std::unique_ptr<net::soap::SoapObject> Parameters(std::string_view operation) const;
    // Sends the call (refused over plain HTTP unless allowed, see above) and returns its response object.
    std::unique_ptr<net::soap::SoapObject> Call(const net::soap::SoapObject& parameters) const;
    // The request a call of `parameters` sends, with the text of passwords, tokens and keys
    // left out: the copy a caller may store or log.
    QByteArray CopiaPedido(const net::soap::SoapObject& parameters) const;

private:
    const net::soap::RegisteredInterface* in_;
    std::shared_ptr<ComponenteSoap> componente_;
};

// How a client unit's factory finds its service: the settings keys of its
// default addresses, and the names a WSDL binding uses.
struct DescricaoServico {
    std::string_view interfaceName;
    QString chaveEndereco;      // settings key of the default endpoint
    QString sufixoWsdl;         // appended to the default endpoint for the default WSDL location
    QString servico;            // service and port named with a WSDL location
    QString porta;
};

// The factory every client unit uses: an empty address becomes the default
// WSDL location (with `usaWsdl`) or the default endpoint; the component is the
// one given, or a new one; with `usaWsdl` the component gets the address as WSDL
// location with the service and port, otherwise as URL. None when the interface
// is not registered (a component made here is then released with it).
// `registro`: where the interface is looked up (default: the process's registry).
std::unique_ptr<ServicoSoap> ObtemServico(const DescricaoServico& d, bool usaWsdl, QString endereco,
                                          std::shared_ptr<ComponenteSoap> componente = {},
                                          const net::soap::Registry* registro = nullptr);

// A contract whose service namespace is configuration: its tables carry `modelo` where
// the namespace goes, and this registry holds a copy of them with `ns` in its place
// (classes, types, enumerations, interfaces and the SOAP actions that begin with it).
// Made once per contract and namespace; it lives as long as the library.
const net::soap::Registry& RegistroNoNamespace(const net::soap::Contract& contrato, std::string_view modelo,
                                               const QString& ns);

// The scheme check of a call that carries credentials; raises torka::Exception
// naming the service and the setting when the address may not be used.
void VerificaTransporteCredenciais(const QString& endereco, const QString& servico);

// Registers a client unit's contract with the process's registry once; `copia`
// tells apart a second module that registers the same tables again.
void RegistraContrato(const net::soap::Contract& contrato, int copia = 0);
// Takes the registration back (the registry outlives the library that holds the tables).
void RemoveContrato(const net::soap::Contract& contrato, int copia = 0);

// The installation's settings of the services (section ServicosSoap).
QString EnderecoPadraoServico(const QString& chave);
bool PermiteHttpSemCriptografia();

} // namespace torka::integrations::soap
