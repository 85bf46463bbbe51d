// The client object of one interface at one address: a call writes the
// request from the registries, sends it once over HTTP (POST, the SOAP action
// header of SOAP 1.1 or the action parameter of SOAP 1.2) and reads the reply.
//
//     soap::SoapClient client(*soap::GlobalRegistry().FindInterface("IPLHCep"), address);
//     auto args = client.Parameters("ConsultaCep");
//     args->Set("cep", QStringLiteral("12345678"));
//     auto reply = client.Call(*args);            // the operation's response object
//     for (const auto& item : reply->Objects("return")) ...
//
// A call returns the operation's response object, whose one field is the
// result: absent when the reply had none, nil when it said nil. A Fault reply
// raises SoapFault; every other failure (no exchange, an HTTP error status
// without a Fault, a reply that cannot be read, a reply the memory cannot hold)
// raises SoapTransportError naming the host. The call neither keeps nor frees the objects it is given.
//
// Bodies are not logged. With the category "torka.net.soap" at debug level the
// request and reply bodies are, with the text of every element whose name
// holds "senha", "password", "token", "key", "chave", "hash" or "secret" blanked.
#pragma once

#include "platform/net/HttpClient.h"
#include "platform/net/soap/SoapEnvelope.h"


namespace torka::net::soap {

Q_DECLARE_LOGGING_CATEGORY(lcSoap)

class SoapClient {
public:
    SoapClient(const RegisteredInterface& in, QString address, Transport transport = Send);

    // The HTTP request every call starts from (authentication, headers, time-outs).
    HttpRequest& http() { return http_; }
    // The reply's limits: its depth, its size (the HTTP answer's limit too), the
    // objects it may build and the prefixes it may bind.
    ReadLimits& limits() { return limits_; }

    // A new, empty parameter object of the operation (SoapError when the interface lacks it).
    std::unique_ptr<SoapObject> Parameters(std::string_view operation) const;
    // Calls the operation of `parameters` (an object made by Parameters).
    std::unique_ptr<SoapObject> Call(const SoapObject& parameters) const;

private:
    const RegisteredOperation& operation(std::string_view name) const;
    // The exchange and the reply read: SoapFault or SoapTransportError when either fails.
    std::unique_ptr<SoapObject> answer(const RegisteredOperation& op, const HttpRequest& request, const QString& host) const;

    const RegisteredInterface* in_;
    Transport transport_;
    HttpRequest http_;
    ReadLimits limits_;
};

// The SOAP action of an operation: the interface's pattern with "%operationName%" replaced.
QByteArray SoapAction(const InterfaceInfo& in, std::string_view operation);

// A body as the log shows it: the text of elements whose names look secret blanked.
QByteArray BlankSecrets(const QByteArray& xml);

// A request written in UTF-8 as the interface's peer reads it: unchanged for UTF-8; for
// ISO-8859-1 the declaration names that encoding, and each character beyond it goes as a
// character reference ("&#8364;").
QByteArray EncodeRequest(const QByteArray& utf8, Encoding encoding);
// The charset of the request's content type ("utf-8", "ISO-8859-1").
QByteArray Charset(Encoding encoding);
// A reply of the interface's peer as the reader takes it (UTF-8): an ISO-8859-1 peer's
// reply, by its declaration, or else by its content type or by bytes that are no UTF-8,
// turned into UTF-8 with its declaration saying so; every other reply unchanged.
QByteArray DecodeReply(const QByteArray& body, const QByteArray& contentType, Encoding encoding);

} // namespace torka::net::soap
