// The HTTP client against the loopback server: what reaches the server, what
// comes back for each status, and the failures of the exchange itself.
#include "platform/net/ServidorHttpTeste.h"

#include "platform/net/HttpClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace torka;
using namespace torka::net;
using torka::test::Resposta;
using torka::test::ServidorHttpTeste;

namespace {

HttpRequest Post(const QString& url, const QByteArray& body)
{
    HttpRequest r;
    r.method = "POST";
    r.url = url;
    r.contentType = "application/json";
    r.body = body;
    return r;
}

QByteArray AllBytes()
{
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes.append(static_cast<char>(i));
    return bytes + "%PDF-1.4\r\n" + bytes;
}

} // namespace

TEST(HttpClient, SendsTheBodyHeadersAndAuthenticationAsGiven)
{
    ServidorHttpTeste server({Resposta("POST", "/api/v1/boletos/lote", 200, R"({"_status":"sucesso"})")});
    HttpRequest request = Post(server.url("/api/v1/boletos/lote"), R"([{"SacadoNome":"Jos\u00e9"}])");
    request.headers = {{"cnpj-sh", "11222333000181"}, {"token-sh", "0123456789abcdef0123456789abcdef"},
                       {"cnpj-cedente", "44555666000199"}};
    request.basicAuth = BasicAuth{QStringLiteral("usuario"), QStringLiteral("senha:com:dois-pontos")};

    const HttpResponse response = Send(request);

    EXPECT_EQ(response.status, 200);
    EXPECT_TRUE(response.IsSuccess());
    EXPECT_EQ(response.body, R"({"_status":"sucesso"})");
    EXPECT_EQ(response.Header("content-length"), "21");
    const auto received = server.requests();
    ASSERT_EQ(received.size(), 1);
    const auto& r = received[0];
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path, "/api/v1/boletos/lote");
    EXPECT_EQ(r.body, request.body);
    EXPECT_EQ(r.header("Content-Type"), "application/json");
    EXPECT_EQ(r.header("Authorization"), "Basic " + QByteArray("usuario:senha:com:dois-pontos").toBase64());
    EXPECT_FALSE(r.hasHeader("Expect"));
    // The service's own headers arrive in the order given.
    QList<QByteArray> own;
    for (const auto& [name, value] : r.headers)
        if (name.endsWith("-sh") || name == "cnpj-cedente")
            own.append(name + "=" + value);
    EXPECT_EQ(own, (QList<QByteArray>{"cnpj-sh=11222333000181", "token-sh=0123456789abcdef0123456789abcdef",
                                      "cnpj-cedente=44555666000199"}));
}

TEST(HttpClient, BinaryBodiesTravelUnchangedBothWays)
{
    const QByteArray bytes = AllBytes();
    ServidorHttpTeste server({Resposta("POST", "/upload", 200, bytes), Resposta("GET", "/pdf/7", 200, bytes)});
    HttpRequest upload = Post(server.url("/upload"), bytes);
    upload.contentType = "application/octet-stream";
    EXPECT_EQ(Send(upload).body, bytes);
    HttpRequest get;
    get.url = server.url("/pdf/7");
    EXPECT_EQ(Send(get).body, bytes);
    const auto received = server.requests();
    ASSERT_EQ(received.size(), 2);
    EXPECT_EQ(received[0].body, bytes);
    EXPECT_EQ(received[1].method, "GET");
    EXPECT_TRUE(received[1].body.isEmpty());
}

TEST(HttpClient, ErrorStatusesComeBackWithTheirBodies)
{
    struct Case {
        int status;
        QByteArray body;
    };
    const Case cases[] = {
        {400, R"({"_status":"erro","_mensagem":"Campos obrigatorios"})"},
        {401, R"({"_mensagem":"token-sh invalido"})"},
        {403, "Forbidden"},
        {404, ""},
        {500, "<html>erro interno</html>"},
    };
    QJsonArray script;
    for (const Case& c : cases)
        script.append(Resposta("GET", QStringLiteral("/status/%1").arg(c.status), c.status, c.body));
    ServidorHttpTeste server(script);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        HttpRequest request;
        request.url = server.url(QStringLiteral("/status/%1").arg(c.status));
        const HttpResponse response = Send(request);
        EXPECT_EQ(response.status, c.status);
        EXPECT_FALSE(response.IsSuccess());
        EXPECT_EQ(response.body, c.body);
    }
}

TEST(HttpClient, FailedExchangesRaiseTheirKind)
{
    QJsonObject slow = Resposta("GET", "/lento", 200, "tarde demais");
    slow.insert("delay", 30);
    QJsonObject dropped{{"method", "GET"}, {"path", "/derrubada"}, {"drop", true}};
    QJsonObject partial = Resposta("GET", "/parcial", 200, "%PDF-1.4 metade");
    partial.insert("partial", true);
    ServidorHttpTeste server({slow, dropped, partial});

    // A port nobody listens on: taken from the system, then given back.
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(probe, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const int closedPort = ntohs(address.sin_port);
    ::close(probe);

    struct Case {
        const char* name;
        QString url;
        HttpError::Kind kind;
        int timeoutMs;  // only the slow answer is meant to run out of time
    };
    const Case cases[] = {
        {"slow answer", server.url("/lento"), HttpError::Kind::Timeout, 500},
        {"dropped connection", server.url("/derrubada"), HttpError::Kind::Transfer, 10000},
        {"body cut short", server.url("/parcial"), HttpError::Kind::Transfer, 10000},
        {"nobody listening", QStringLiteral("http://127.0.0.1:%1/x").arg(closedPort), HttpError::Kind::Connection, 10000},
        // TLS is verified: a peer that does not speak it (or cannot prove its name) is refused.
        {"no TLS peer", QStringLiteral("https://127.0.0.1:%1/x").arg(server.port()), HttpError::Kind::Tls, 10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpRequest request;
        request.url = c.url;
        request.timeoutMs = c.timeoutMs;
        try {
            Send(request);
            ADD_FAILURE() << "no error";
        } catch (const HttpError& e) {
            EXPECT_EQ(e.kind(), c.kind) << e.what();
            EXPECT_TRUE(e.Message().contains(AddressForLog(c.url))) << e.what();
        }
    }
}

TEST(HttpClient, APeerWhoseCertificateIsNotTrustedIsRefused)
{
    ServidorHttpTeste server({Resposta("GET", "/x", 200, "nunca")}, true);
    HttpRequest request;
    request.url = server.url("/x");
    request.basicAuth = BasicAuth{QStringLiteral("usuario"), QStringLiteral("senha")};
    try {
        Send(request);
        ADD_FAILURE() << "an untrusted peer was answered";
    } catch (const HttpError& e) {
        EXPECT_EQ(e.kind(), HttpError::Kind::Tls) << e.what();
    }
    // Nothing reached the server: the exchange stopped at the handshake.
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST(HttpClient, SchemesOtherThanHttpAreRefused)
{
    HttpRequest request;
    request.url = QStringLiteral("file:///etc/passwd");
    EXPECT_THROW(Send(request), HttpError);
}

namespace {

QStringList* capturedLines = nullptr;

void captureMessages(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    if (capturedLines && QByteArray(context.category) == "torka.net")
        capturedLines->append(message);
}

} // namespace

TEST(HttpClient, LogLinesHoldNoCredentialHeaderQueryOrBody)
{
    ServidorHttpTeste server({Resposta("POST", "/api/v1/boletos", 401, "nao autorizado")});
    QStringList lines;
    capturedLines = &lines;
    QLoggingCategory::setFilterRules(QStringLiteral("torka.net.info=true"));
    const QtMessageHandler previous = qInstallMessageHandler(captureMessages);

    HttpRequest request = Post(QStringLiteral("http://operador:senha-da-url@127.0.0.1:%1/api/v1/boletos?IdIntegracao=seg")
                                   .arg(server.port()),
                               R"({"SacadoCPFCNPJ":"12345678909"})");
    request.headers = {{"token-sh", "feedfacefeedfacefeedfacefeedface"}};
    request.basicAuth = BasicAuth{QStringLiteral("usuario"), QStringLiteral("senha-do-usuario")};
    const HttpResponse response = Send(request);
    request.url = QStringLiteral("http://127.0.0.1:1/x?token=feedface");
    EXPECT_THROW(Send(request), HttpError);

    qInstallMessageHandler(previous);
    capturedLines = nullptr;
    QLoggingCategory::setFilterRules(QString());

    EXPECT_EQ(response.status, 401);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("POST http://127.0.0.1:%1/api/v1/boletos: 401").arg(server.port())))
        << qPrintable(lines[0]);
    for (const QString& line : lines)
        for (const char* secret : {"senha", "operador", "usuario", "feedface", "12345678909", "IdIntegracao", "seg"})
            EXPECT_FALSE(line.contains(QLatin1String(secret))) << qPrintable(line);
    // The server did get the credentials of the request (the URL's user is replaced by the given one).
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests()[0].header("Authorization"),
              "Basic " + QByteArray("usuario:senha-do-usuario").toBase64());
}

TEST(HttpClient, AnAnswerPastTheLimitStopsTheExchangeWithAClearError)
{
    // 5 MB of answer: past the default limit, within a limit raised for it.
    const QByteArray large(5 * 1024 * 1024, 'x');
    ServidorHttpTeste server({Resposta("GET", "/grande", 200, large), Resposta("GET", "/pequena", 200, "ok")});
    HttpRequest request;
    request.url = server.url("/grande");
    try {
        Send(request);
        ADD_FAILURE() << "no error";
    } catch (const HttpError& e) {
        EXPECT_EQ(e.kind(), HttpError::Kind::TooLarge) << e.what();
        EXPECT_TRUE(e.Message().contains(AddressForLog(request.url))) << e.what();
        EXPECT_TRUE(e.Message().contains(QString::number(kDefaultMaxAnswerBytes))) << e.what();
    }
    // The header lines count too: a limit below them stops a small answer.
    request.url = server.url("/pequena");
    request.maxAnswerBytes = 10;
    EXPECT_THROW(Send(request), HttpError);

    request.url = server.url("/grande");
    request.maxAnswerBytes = 6 * 1024 * 1024;
    EXPECT_EQ(Send(request).body.size(), large.size());
}
