#include "platform/net/soap/SoapClient.h"

#include <QRegularExpression>

#include <new>

namespace torka::net::soap {

Q_LOGGING_CATEGORY(lcSoap, "torka.net.soap", QtInfoMsg)

namespace {

const QRegularExpression& declaredEncoding()
{
    // The encoding of the XML declaration at the document's start (after a byte-order mark).
    static const QRegularExpression re(QStringLiteral(R"(^(?:\x{FEFF})?<\?xml\s[^?]*?encoding\s*=\s*["']([^"']*)["'])"));
    return re;
}

bool isLatin1Name(QByteArray name)
{
    name = name.trimmed().toLower();
    return name == "iso-8859-1" || name == "iso8859-1" || name == "iso_8859-1" || name == "latin1" || name == "latin-1";
}

} // namespace

QByteArray Charset(Encoding encoding) { return encoding == Encoding::Latin1 ? "ISO-8859-1" : "utf-8"; }

QByteArray EncodeRequest(const QByteArray& utf8, Encoding encoding)
{
    if (encoding == Encoding::Utf8)
        return utf8;
    QString text = QString::fromUtf8(utf8);
    const QRegularExpressionMatch m = declaredEncoding().match(text);
    if (m.hasMatch())
        text.replace(m.capturedStart(1), m.capturedLength(1), QStringLiteral("ISO-8859-1"));
    QByteArray out;
    out.reserve(utf8.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char32_t c = text.at(i).isHighSurrogate() && i + 1 < text.size()
                               ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1))
                               : text.at(i).unicode();
        if (c > 0xFFFF)
            ++i;
        if (c < 0x100)
            out += char(c);
        else
            out += "&#" + QByteArray::number(uint(c)) + ';';
    }
    return out;
}

QByteArray DecodeReply(const QByteArray& body, const QByteArray& contentType, Encoding encoding)
{
    if (encoding == Encoding::Utf8)
        return body;
    const QString head = QString::fromLatin1(body.left(200));
    const QRegularExpressionMatch m = declaredEncoding().match(head);
    bool latin1;
    if (m.hasMatch()) {
        latin1 = isLatin1Name(m.captured(1).toLatin1());
    } else {
        const qsizetype at = contentType.toLower().indexOf("charset=");
        const QByteArray charset = at < 0 ? QByteArray() : contentType.mid(at + 8).split(';').first().replace('"', "");
        latin1 = isLatin1Name(charset) ||
                 (charset.isEmpty() && QString::fromUtf8(body).toUtf8() != body);  // bytes that are no UTF-8
    }
    if (!latin1)
        return body;
    QString text = QString::fromLatin1(body);
    if (m.hasMatch())
        text.replace(m.capturedStart(1), m.capturedLength(1), QStringLiteral("utf-8"));
    return text.toUtf8();
}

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
    const Encoding encoding = in_->info->encoding;
    request.body = EncodeRequest(WriteRequest(*in_, op, parameters), encoding);
    const QByteArray action = SoapAction(*in_->info, op.info->name);
    if (in_->info->version == SoapVersion::Soap12) {
        request.contentType = "application/soap+xml; charset=" + Charset(encoding) + "; action=\"" + action + '"';
    } else {
        request.contentType = "text/xml; charset=" + Charset(encoding);
        request.headers.append({"SOAPAction", '"' + action + '"'});
    }
    if (lcSoap().isDebugEnabled())
        qCDebug(lcSoap).noquote() << "->" << host << QString::fromUtf8(BlankSecrets(DecodeReply(request.body, {}, encoding)));

    try {
        return answer(op, request, host);
    } catch (const std::bad_alloc&) {
        // A reply too large for the memory left: an error of this call, not of the program.
        throw SoapTransportError(SoapTransportError::Kind::Reply,
                                 QStringLiteral("A resposta do serviço %1 não coube na memória.").arg(host));
    }
}

std::unique_ptr<SoapObject> SoapClient::answer(const RegisteredOperation& op, const HttpRequest& request, const QString& host) const
{
    const Encoding encoding = in_->info->encoding;
    HttpResponse response;
    try {
        response = transport_(request);
    } catch (const HttpError& e) {
        throw SoapTransportError(SoapTransportError::Kind::Exchange, e.Message());
    }
    response.body = DecodeReply(response.body, response.Header("Content-Type"), encoding);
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
