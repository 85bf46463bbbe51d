// The HTTP client of the outside services (boleto registration, and the
// integrations after it), on libcurl (opened on the first request).
//
// A request is sent once and its answer comes back whatever its status: the
// caller reads the status and the body (a service's error body included).
// Only a failure of the exchange itself (no connection, a time-out, a TLS
// peer that cannot be verified, a client certificate that cannot be used, a connection dropped before the whole answer,
// an answer larger than the request's limit) raises HttpError. TLS peers and
// host names are always verified.
//
// Besides a body of bytes a request may carry a multipart form (files and
// fields), and its answer's body may go to a file instead of memory: the file
// appears under its name only when the whole answer came with a success
// status (written to a temporary file beside it, synced and renamed).
//
// The log line of a request (category "torka.net", info level, off unless the
// logging rules switch it on) holds its method, the address without user,
// password or query, the status, the size of the answer and the time taken;
// never a header, a body or a credential.
#pragma once

#include "platform/values/Exceptions.h"

#include <QByteArray>
#include <QList>
#include <QLoggingCategory>
#include <QPair>
#include <QString>

#include <functional>
#include <optional>

namespace torka::net {

Q_DECLARE_LOGGING_CATEGORY(lcHttp)

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

// What an answer (its header lines and body) may hold unless the request says
// otherwise: the services answer in JSON of a few kilobytes, and an answer
// without end would otherwise be held in memory whole.
inline constexpr qint64 kDefaultMaxAnswerBytes = 2 * 1024 * 1024;

struct BasicAuth {
    QString user;
    QString password;
};

// One part of a multipart/form-data body: a field, or a file when it has a file name.
struct MultipartPart {
    QByteArray name;
    QByteArray data;
    QString fileName;           // empty: a plain field
    QByteArray contentType;     // empty: libcurl's default for the part
};

// The client's own certificate for mutual TLS: a PKCS#12 file's bytes and its
// password (held only for the request).
struct ClientCertificate {
    QByteArray pkcs12;
    QString password;
};

struct HttpCookie {
    QByteArray name;
    QByteArray value;
};

struct HttpRequest {
    QByteArray method = "GET";  // GET, POST, PUT, DELETE ...
    QString url;
    HttpHeaders headers;        // sent in this order, after Content-Type
    QList<QByteArray> rawHeaderLines;  // whole "Name: value" lines, sent as they stand after the headers
    QList<HttpCookie> cookies;  // one Cookie header, "a=1; b=2", in this order
    QByteArray contentType;     // empty: no Content-Type header
    QByteArray body;            // sent as it stands (JSON text, a file's bytes)
    QList<MultipartPart> parts; // not empty: a multipart/form-data body in place of `body`
    std::optional<BasicAuth> basicAuth;
    std::optional<QString> bearerToken;  // "Authorization: Bearer <token>"
    QString trustedRoots;       // not empty: a PEM file whose certificates alone sign the peers trusted
    std::optional<ClientCertificate> clientCertificate;  // sent when the peer asks for one
    QString downloadTo;         // not empty: the body goes to this file, not to the answer (within maxAnswerBytes)
    int connectTimeoutMs = 10000;
    int timeoutMs = 60000;      // the whole exchange
    qint64 maxAnswerBytes = kDefaultMaxAnswerBytes;  // past it the exchange stops with HttpError
};

struct HttpResponse {
    int status = 0;
    HttpHeaders headers;        // names as the server wrote them
    QByteArray body;

    bool IsSuccess() const { return status >= 200 && status < 300; }
    // The first header of a name (letter case ignored); empty when absent.
    QByteArray Header(const QByteArray& name) const;
};

// A request whose exchange failed: nothing or only part of an answer came.
class HttpError : public Exception {
public:
    enum class Kind { Connection, Timeout, Tls, Transfer, TooLarge, Request, File };
    HttpError(Kind kind, const QString& message) : Exception(message), kind_(kind) {}
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

// Sends the request and waits for its answer (see above). Called on the screens' thread, the
// exchange runs on a thread of its own while the screens keep painting and their timers keep
// running; the user's input is held until the answer is in. While a transaction is open the
// answer is awaited with nothing else running, as elsewhere. A header, raw line or
// cookie holding a line break, or a cookie name or value holding ';', is refused
// before anything is sent (HttpError, Kind::Request): it would add headers of its own.
HttpResponse Send(const HttpRequest& request);

// What sends a request: Send, unless a test hands a client its own.
using Transport = std::function<HttpResponse(const HttpRequest&)>;

// A request's address as the log shows it: scheme, host, port and path.
QString AddressForLog(const QString& url);

} // namespace torka::net
