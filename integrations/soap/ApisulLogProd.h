// The client of the ApisulLog risk-management service: the interface ISMP with
// its twelve operations, the message types of the SMP and pre-SMP models, the
// request wrappers and the replies, registered at load, and the factory
// CriaClienteSMP.
//
// Every operation takes first `token`, then its parameters; a call is SOAP 1.1,
// document/literal, in UTF-8, and its SOAP action is the target namespace,
// "ISMP/" and the operation's name. A type's inherited fields stand before its
// own, all in the type's own data-contract namespace.
#pragma once

#include "core/soap/ComponenteSoap.h"

namespace torka::integrations::soap {

// The service's target namespace, as its description declares it (WCF's default).
inline constexpr std::string_view kApisulNs = "http://tempuri.org/";
// The data-contract namespaces: the base URI, "/2004/07/" and a suffix.
inline constexpr std::string_view kApisulModelo = "http://schemas.datacontract.org/2004/07/ApisulLog.Integracao.Modelo";
inline constexpr std::string_view kApisulChamada = "http://schemas.datacontract.org/2004/07/ApisulLog.Integracao.Modelo.Chamada";
inline constexpr std::string_view kApisulRetorno = "http://schemas.datacontract.org/2004/07/ApisulLog.Integracao.Modelo.Retorno";
inline constexpr std::string_view kApisulModeloRetorno = "http://schemas.datacontract.org/2004/07/ApisulLog.Modelo.Retorno";
inline constexpr std::string_view kApisulFiltro = "http://schemas.datacontract.org/2004/07/ApisulLog.Modelo.Filtro.SMPPlanoViagem";
inline constexpr std::string_view kApisulPreSMP = "http://schemas.datacontract.org/2004/07/ApisulLog.Negocio.Integracao.Modelo.REST.PreSMP";
inline constexpr std::string_view kApisulNegocioRetorno = "http://schemas.datacontract.org/2004/07/ApisulLog.Negocio.Integracao.Modelo.Retorno";

const net::soap::Contract& ContratoApisulLog();

// Registers the contract (once), as the module ApisulLogProd does at load.
void RegistraApisulLogProd();
// The second module's registration of the same names, which runs after the
// first; nothing calls its interface, and the first registration stays the one found.
void RegistraApisulLog();

// ISMP bound to `endereco`; an empty address means the service address
// (settings key ServicosSoap/EnderecoApisulLog, the host with the path
// "/ApisulLog.Integracao.SMP.svc"), or with `usaWsdl` that address followed by
// "?singleWsdl", read for the service "SMP" and the port "BasicHttpBinding_ISMP".
std::unique_ptr<ServicoSoap> CriaClienteSMP(bool usaWsdl = false, const QString& endereco = {},
                                            std::shared_ptr<ComponenteSoap> componente = {});

} // namespace torka::integrations::soap
