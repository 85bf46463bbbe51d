// The transport service as a caller meets it: its contract registered as the
// library registers it at load, a loopback server that answers every call with
// one reply, and the client of an interface pointed at that server.
#pragma once

#include "services/transport/ClientesTransporte.h"

#include "platform/net/ServidorHttpTeste.h"

namespace torka::test::transporte {

// The registry with the contract registered by RegistraTransporte, once per process.
inline const net::soap::Registry& RegistroServico()
{
    static const net::soap::Registry& registry = [] () -> const net::soap::Registry& {
        static net::soap::Registry r;
        transport::RegistraTransporte(r);
        return r;
    }();
    return registry;
}

// A server on the loopback that answers every POST with `status` and `body`.
inline QJsonArray Responde(int status, const QByteArray& body)
{
    QJsonObject rule = Resposta(QStringLiteral("POST"), QStringLiteral("*"), status, body);
    rule.insert(QStringLiteral("headers"), QJsonObject{{QStringLiteral("Content-Type"), QStringLiteral("text/xml; charset=utf-8")}});
    return {rule};
}

inline net::soap::SoapClient ClienteDe(std::string_view interface, const ServidorHttpTeste& server)
{
    net::soap::SoapClient client = transport::Cliente(interface, server.url(QStringLiteral("/Servicos/") +
                                                                           QString::fromLatin1(interface.data(), static_cast<qsizetype>(interface.size())) + ".svc"),
                                                      net::Send, RegistroServico());
    client.http().timeoutMs = 5000;
    return client;
}

// A reply of `operation` as the service writes it, its body's element around `content`.
inline QByteArray RespostaDe(std::string_view operation, const QByteArray& content)
{
    const QByteArray op(operation.data(), static_cast<qsizetype>(operation.size()));
    return "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><" + op +
           "Response xmlns=\"http://tempuri.org/\">" + content + "</" + op + "Response></s:Body></s:Envelope>";
}

} // namespace torka::test::transporte
