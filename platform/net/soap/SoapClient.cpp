#include "platform/net/soap/SoapClient.h"

#include <QRegularExpression>

namespace torka::net::soap {

Q_LOGGING_CATEGORY(lcSoap, "torka.net.soap", QtInfoMsg)

namespace {


} // namespace

QByteArray SoapAction(const InterfaceInfo& in, std::string_view operation)
{
    QByteArray action(in.soapAction.data(), static_cast<qsizetype>(in.soapAction.size()));
    return action.replace("%operationName%", QByteArray(operation.data(), static_cast<qsizetype>(operation.size())));
}

QByteArray BlankSecrets(const QByteArray& xml)
{
    // <prefix:name ...>text</prefix:name> where the name looks like a secret; the text goes.
    static const QRegularExpression secret(
        QStringLiteral(R"((<([\w.-]+:)?([\w.-]*(?:senha|password|passwd|token|key|chave|hash|secret)[\w.-]*)(\s[^>]*)?>)([^<]*)(</))"),
        QRegularExpression::CaseInsensitiveOption);
    QString text = QString::fromUtf8(xml);
    text.replace(secret, QStringLiteral("\\1***\\6"));
    return text.toUtf8();
}

SoapClient::SoapClient(const RegisteredInterface& in, QString address, Transport transport)
    : in_(&in), transport_(std::move(transport))
{
    http_.method = "POST";
    http_.url = std::move(address);
}

const RegisteredOperation& SoapClient::operation(std::string_view name) const
{
    const RegisteredOperation* op = in_->Operation(name);
    if (!op)
        throw SoapError(QStringLiteral("A interface %1 não tem a operação %2.").arg(WireText(in_->info->name), WireText(name)));
    return *op;
}

std::unique_ptr<SoapObject> SoapClient::Parameters(std::string_view name) const
{
    return std::make_unique<SoapObject>(*operation(name).parameters);
}

std::unique_ptr<SoapObject> SoapClient::Call(const SoapObject& parameters) const
{
    const RegisteredOperation& op = operation(parameters.type().wireName());
    const QString host = AddressForLog(http_.url);
    HttpRequest request = http_;
    request.maxAnswerBytes = limits_.maxBytes;
    request.body = WriteRequest(*in_, op, parameters);
    const QByteArray action = SoapAction(*in_->info, op.info->name);
    if (in_->info->version == SoapVersion::Soap12) {
        request.contentType = "application/soap+xml; charset=utf-8; action=\"" + action + '"';
    } else {
        request.contentType = "text/xml; charset=utf-8";
        request.headers.append({"SOAPAction", '"' + action + '"'});
    }
    if (lcSoap().isDebugEnabled())
        qCDebug(lcSoap).noquote() << "->" << host << QString::fromUtf8(BlankSecrets(request.body));

    HttpResponse response;
    try {
        response = transport_(request);
    } catch (const HttpError& e) {
        throw SoapTransportError(SoapTransportError::Kind::Exchange, e.Message());
    }
    if (lcSoap().isDebugEnabled())
        qCDebug(lcSoap).noquote() << "<-" << host << response.status << QString::fromUtf8(BlankSecrets(response.body));

    if (!response.IsSuccess()) {
        // A fault comes with status 500 (SOAP 1.1) or 400/500 (SOAP 1.2): read it when the body holds one.
        if (response.body.contains("Fault")) {
            try {
                ReadReply(*in_, op, response.body, host, limits_);
            } catch (const SoapFault&) {
                throw;
            } catch (const SoapTransportError&) {
                // Not a readable fault: the status says what happened.
            }
        }
        throw SoapTransportError(SoapTransportError::Kind::Status,
                                 QStringLiteral("O serviço %1 respondeu com o status HTTP %2.").arg(host).arg(response.status),
                                 response.status);
    }
    return ReadReply(*in_, op, response.body, host, limits_);
}

} // namespace torka::net::soap
