#include "platform/net/HttpClient.h"

#include "platform/db/Database.h"
#include "platform/net/Curl.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QThread>
#include <QUrl>

#include <exception>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

namespace torka::net {

Q_LOGGING_CATEGORY(lcHttp, "torka.net", QtWarningMsg)

namespace {

const CurlApi& curl()
{
    try {
        return CurlBiblioteca();
    } catch (const HttpError&) {
        throw;
    } catch (const Exception& e) {
        throw HttpError(HttpError::Kind::Connection,
                        QStringLiteral("O cliente HTTP não pôde ser iniciado: %1").arg(e.Message()));
    }
}

struct Exchange {
    HttpResponse response;
    qint64 limit = kDefaultMaxAnswerBytes;
    qint64 received = 0;    // header lines and body so far
    bool tooLarge = false;
    QSaveFile* file = nullptr;  // a download: the body goes here
    bool fileFailed = false;

    // Whether `bytes` more still fit the limit; past it the exchange stops.
    bool takes(size_t bytes)
    {
        if (static_cast<qint64>(bytes) > limit - received) {
            tooLarge = true;
            return false;
        }
        received += static_cast<qint64>(bytes);
        return true;
    }
};

size_t receiveBody(char* data, size_t size, size_t count, void* user)
{
    auto* exchange = static_cast<Exchange*>(user);
    if (!exchange->takes(size * count))
        return 0;  // libcurl ends the exchange (CURLE_WRITE_ERROR)
    if (exchange->file) {
        if (exchange->file->write(data, static_cast<qint64>(size * count)) != static_cast<qint64>(size * count)) {
            exchange->fileFailed = true;
            return 0;
        }
        return size * count;
    }
    exchange->response.body.append(data, static_cast<qsizetype>(size * count));
    return size * count;
}

// Header lines of the final answer only: a new status line ("HTTP/1.1 100 ...",
// or a redirect's) starts the list again.
size_t receiveHeader(char* data, size_t size, size_t count, void* user)
{
    auto* exchange = static_cast<Exchange*>(user);
    if (!exchange->takes(size * count))
        return 0;
    const QByteArray line = QByteArray(data, static_cast<qsizetype>(size * count)).trimmed();
    if (line.startsWith("HTTP/")) {
        exchange->response.headers.clear();
    } else if (const qsizetype colon = line.indexOf(':'); colon > 0) {
        exchange->response.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    return size * count;
}

// The cause of a transfer's failure as the clerk reads it: the common ones in Portuguese, any
// other in the network library's own words.
QString causeOf(CURLcode code)
{
    static constexpr std::pair<CURLcode, const char*> kCauses[] = {
        {CURLE_COULDNT_CONNECT, "o servidor não aceitou a conexão"},
        {CURLE_COULDNT_RESOLVE_HOST, "o nome do servidor não foi encontrado"},
        {CURLE_COULDNT_RESOLVE_PROXY, "o nome do proxy não foi encontrado"},
        {CURLE_SSL_CONNECT_ERROR, "erro ao estabelecer a conexão segura"},
        {CURLE_PEER_FAILED_VERIFICATION, "o certificado do servidor não foi aceito"},
        {CURLE_SSL_CERTPROBLEM, "problema com o certificado do cliente"},
        {CURLE_SSL_CACERT_BADFILE, "não foi possível ler os certificados das autoridades"},
        {CURLE_GOT_NOTHING, "o servidor fechou a conexão sem responder"},
        {CURLE_RECV_ERROR, "erro ao receber os dados"},
        {CURLE_SEND_ERROR, "erro ao enviar os dados"},
    };
    for (const auto& [known, portuguese] : kCauses)
        if (known == code)
            return QString::fromUtf8(portuguese);
    return QString::fromUtf8(curl().easy_strerror(code));
}

HttpError errorOf(CURLcode code, const QString& address)
{
    using Kind = HttpError::Kind;
    const QString cause = causeOf(code);
    switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
        return HttpError(Kind::Timeout, QStringLiteral("O serviço %1 não respondeu a tempo.").arg(address));
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
        return HttpError(Kind::Connection,
                         QStringLiteral("Não foi possível conectar ao serviço %1 (%2).").arg(address, cause));
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
        return HttpError(Kind::Tls,
                         QStringLiteral("A conexão segura com o serviço %1 falhou (%2).").arg(address, cause));
    default:
        return HttpError(Kind::Transfer,
                         QStringLiteral("A comunicação com o serviço %1 falhou (%2).").arg(address, cause));
    }
}

// A header line or cookie may not carry a line of its own.
void refuseLineBreaks(const QByteArray& text, const QString& address)
{
    if (text.contains('\r') || text.contains('\n') || text.contains('\0'))
        throw HttpError(HttpError::Kind::Request,
                        QStringLiteral("O pedido ao serviço %1 tem um cabeçalho com quebra de linha; não foi enviado.").arg(address));
}

} // namespace

QByteArray HttpResponse::Header(const QByteArray& name) const
{
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

QString AddressForLog(const QString& url)
{
    const QUrl parsed(url);
    if (!parsed.isValid() || parsed.host().isEmpty())
        return QStringLiteral("(endereço inválido)");
    return parsed.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

namespace {

HttpResponse exchangeHere(const HttpRequest& request)
{
    const CurlApi& api = curl();
    const QString address = AddressForLog(request.url);
    std::unique_ptr<CURL, CurlDeleter> handle(api.easy_init());
    if (!handle)
        throw HttpError(HttpError::Kind::Connection, QStringLiteral("O cliente HTTP não pôde ser iniciado."));
    CURL* h = handle.get();

    const QByteArray url = request.url.toUtf8();
    api.easy_setopt(h, CURLOPT_URL, url.constData());
    api.easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    api.easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    api.easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    api.easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    api.easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeoutMs));
    api.easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutMs));
    // A redirect would carry the credentials to another address: not followed.
    api.easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    const QByteArray roots = QFile::encodeName(request.trustedRoots);
    if (!roots.isEmpty())
        api.easy_setopt(h, CURLOPT_CAINFO, roots.constData());
    QByteArray certificatePassword;
    if (request.clientCertificate) {
        // libcurl keeps its own copy of the bytes; the password lives until the exchange ends.
        curl_blob blob{const_cast<char*>(request.clientCertificate->pkcs12.constData()),
                       static_cast<size_t>(request.clientCertificate->pkcs12.size()), CURL_BLOB_COPY};
        certificatePassword = request.clientCertificate->password.toUtf8();
        api.easy_setopt(h, CURLOPT_SSLCERT_BLOB, &blob);
        api.easy_setopt(h, CURLOPT_SSLCERTTYPE, "P12");
        api.easy_setopt(h, CURLOPT_KEYPASSWD, certificatePassword.constData());
    }

    std::unique_ptr<curl_mime, CurlMimeDeleter> mime;
    if (!request.parts.isEmpty()) {
        mime.reset(api.mime_init(h));
        for (const MultipartPart& part : request.parts) {
            refuseLineBreaks(part.name + part.fileName.toUtf8() + part.contentType, address);
            curl_mimepart* p = api.mime_addpart(mime.get());
            api.mime_name(p, part.name.constData());
            api.mime_data(p, part.data.constData(), static_cast<size_t>(part.data.size()));
            if (!part.fileName.isEmpty())
                api.mime_filename(p, part.fileName.toUtf8().constData());
            if (!part.contentType.isEmpty())
                api.mime_type(p, part.contentType.constData());
        }
        if (request.method != "POST")
            api.easy_setopt(h, CURLOPT_CUSTOMREQUEST, request.method.constData());
        api.easy_setopt(h, CURLOPT_MIMEPOST, mime.get());
    } else if (request.method == "GET") {
        api.easy_setopt(h, CURLOPT_HTTPGET, 1L);
    } else {
        if (request.method != "POST")
            api.easy_setopt(h, CURLOPT_CUSTOMREQUEST, request.method.constData());
        api.easy_setopt(h, CURLOPT_POST, 1L);
        api.easy_setopt(h, CURLOPT_POSTFIELDS, request.body.constData());
        api.easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    }

    curl_slist* rawList = nullptr;
    auto append = [&rawList](const QByteArray& line) {
        curl_slist* next = curl().slist_append(rawList, line.constData());
        if (!next)
            throw HttpError(HttpError::Kind::Connection, QStringLiteral("Memória insuficiente para o pedido HTTP."));
        rawList = next;
    };
    std::unique_ptr<curl_slist, CurlListDeleter> headerList;
    try {
        if (!request.contentType.isEmpty())
            append("Content-Type: " + request.contentType);
        // No "Expect: 100-continue" round trip for larger bodies.
        append("Expect:");
        for (const auto& [name, value] : request.headers) {
            refuseLineBreaks(name + value, address);
            append(name + ": " + value);
        }
        for (const QByteArray& line : request.rawHeaderLines) {
            refuseLineBreaks(line, address);
            append(line);
        }
        if (!request.cookies.isEmpty()) {
            QByteArray cookie = "Cookie: ";
            for (qsizetype i = 0; i < request.cookies.size(); ++i) {
                const HttpCookie& c = request.cookies[i];
                refuseLineBreaks(c.name + c.value, address);
                if (c.name.contains(';') || c.value.contains(';') || c.name.contains('=') || c.name.isEmpty())
                    throw HttpError(HttpError::Kind::Request,
                                    QStringLiteral("O pedido ao serviço %1 tem um cookie inválido; não foi enviado.").arg(address));
                cookie += (i ? "; " : "") + c.name + '=' + c.value;
            }
            append(cookie);
        }
        if (request.bearerToken) {
            const QByteArray token = request.bearerToken->toUtf8();
            refuseLineBreaks(token, address);
            append("Authorization: Bearer " + token);
        }
    } catch (...) {
        api.slist_free_all(rawList);
        throw;
    }
    headerList.reset(rawList);
    api.easy_setopt(h, CURLOPT_HTTPHEADER, headerList.get());

    QByteArray user, password;
    if (request.basicAuth) {
        user = request.basicAuth->user.toUtf8();
        password = request.basicAuth->password.toUtf8();
        api.easy_setopt(h, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
        api.easy_setopt(h, CURLOPT_USERNAME, user.constData());
        api.easy_setopt(h, CURLOPT_PASSWORD, password.constData());
    }

    Exchange exchange;
    exchange.limit = request.maxAnswerBytes;
    std::unique_ptr<QSaveFile> file;
    if (!request.downloadTo.isEmpty()) {
        // Written beside its final name and renamed over it only when whole.
        file = std::make_unique<QSaveFile>(request.downloadTo);
        if (!file->open(QIODevice::WriteOnly))
            throw HttpError(HttpError::Kind::File, QStringLiteral("O arquivo %1 não pôde ser criado: %2.")
                                                       .arg(request.downloadTo, file->errorString()));
        file->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        exchange.file = file.get();
    }
    api.easy_setopt(h, CURLOPT_WRITEFUNCTION, receiveBody);
    api.easy_setopt(h, CURLOPT_WRITEDATA, &exchange);
    api.easy_setopt(h, CURLOPT_HEADERFUNCTION, receiveHeader);
    api.easy_setopt(h, CURLOPT_HEADERDATA, &exchange);

    QElapsedTimer timer;
    timer.start();
    const CURLcode code = api.easy_perform(h);
    password.fill('\0');
    if (code != CURLE_OK && exchange.tooLarge) {
        qCInfo(lcHttp, "%s %s: answer past %lld bytes (%lld ms)", request.method.constData(), qUtf8Printable(address),
               static_cast<long long>(exchange.limit), static_cast<long long>(timer.elapsed()));
        throw HttpError(HttpError::Kind::TooLarge,
                        QStringLiteral("A resposta do serviço %1 passa de %2 bytes, o limite de uma resposta; "
                                       "a comunicação foi interrompida e a resposta descartada.")
                            .arg(address)
                            .arg(exchange.limit));
    }
    if (code != CURLE_OK && exchange.fileFailed)
        throw HttpError(HttpError::Kind::File,
                        QStringLiteral("O arquivo %1 não pôde ser gravado: %2.").arg(request.downloadTo, file->errorString()));
    if (code != CURLE_OK) {
        qCInfo(lcHttp, "%s %s: %s (%lld ms)", request.method.constData(), qUtf8Printable(address),
               api.easy_strerror(code), static_cast<long long>(timer.elapsed()));
        throw errorOf(code, address);
    }
    long status = 0;
    api.easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    exchange.response.status = static_cast<int>(status);
    // A download appears only with the whole answer of a success; otherwise nothing is left.
    if (file) {
        if (!exchange.response.IsSuccess())
            file->cancelWriting();
        if (!file->commit() && exchange.response.IsSuccess())
            throw HttpError(HttpError::Kind::File,
                            QStringLiteral("O arquivo %1 não pôde ser gravado: %2.").arg(request.downloadTo, file->errorString()));
    }
    qCInfo(lcHttp, "%s %s: %ld, %lld bytes (%lld ms)", request.method.constData(), qUtf8Printable(address), status,
           static_cast<long long>(exchange.response.body.size()), static_cast<long long>(timer.elapsed()));
    return std::move(exchange.response);
}

// While an answer is awaited on the screens' thread a window is not closed (by its title bar's
// button): the handler that sent the request still runs on it.
class HoldsCloses final : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Close)
            return false;
        event->ignore();
        return true;
    }
};

} // namespace

HttpResponse Send(const HttpRequest& request)
{
    const QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread())
        return exchangeHere(request);
    // Inside an open transaction no other handler may run meanwhile (its writes would join
    // that transaction): the answer is awaited as the only thing this thread does.
    if (db::Database::AnyInTransaction()) {
        qCInfo(lcHttp, "%s %s awaited inside an open transaction", request.method.constData(),
               qUtf8Printable(AddressForLog(request.url)));
        return exchangeHere(request);
    }

    // On the screens' thread the exchange runs on a thread of its own while this one keeps
    // handling its events (painting, timers, other windows); the user's clicks and keys wait
    // until the answer is in, so no handler starts again in the middle of its own request.
    struct Outcome {
        std::optional<HttpResponse> response;
        std::exception_ptr error;
    } outcome;
    QEventLoop loop;
    std::thread worker([&request, &outcome, &loop] {
        try {
            outcome.response = exchangeHere(request);
        } catch (...) {
            outcome.error = std::current_exception();
        }
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    HoldsCloses holdsCloses;
    QCoreApplication::instance()->installEventFilter(&holdsCloses);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    QCoreApplication::instance()->removeEventFilter(&holdsCloses);
    // The loop may also end because the application quits: the exchange is still waited for.
    worker.join();
    if (outcome.error)
        std::rethrow_exception(outcome.error);
    return std::move(*outcome.response);
}

} // namespace torka::net
