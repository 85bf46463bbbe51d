// The HTTP client against the loopback server: what reaches the server, what
// comes back for each status, and the failures of the exchange itself.
#include "platform/net/PkiTeste.h"
#include "platform/net/ServidorHttpTeste.h"

#include "platform/db/Database.h"
#include "platform/db/EngineSession.h"
#include "platform/net/HttpClient.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <thread>

using namespace torka;
using namespace torka::net;
using torka::test::PkiTeste;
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
            // The cause the clerk reads is Portuguese, not the network library's English.
            for (const char* english : {"Couldn't", "connect to server", "SSL connect error", "certificate"})
                EXPECT_FALSE(e.Message().contains(QLatin1String(english))) << e.what();
        }
    }
}

TEST(HttpClient, OnTheScreensThreadEventsGoOnWhileASlowAnswerIsAwaited)
{
    int argc = 1;
    char name[] = "test_net";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    QJsonObject slow = Resposta("GET", "/lento", 200, "tarde");
    slow.insert("delay", 2);
    ServidorHttpTeste server({slow, Resposta("GET", "/rapido", 200, "logo")});

    // A timer queued before the slow request fires while it is awaited, and a second
    // request made from that timer is answered before the first one.
    bool waiting = false;
    bool timerFiredWhileWaiting = false;
    QByteArray secondAnswer;
    QTimer::singleShot(0, [&] {
        timerFiredWhileWaiting = waiting;
        HttpRequest fast;
        fast.url = server.url("/rapido");
        secondAnswer = Send(fast).body;
    });
    HttpRequest request;
    request.url = server.url("/lento");
    waiting = true;
    const HttpResponse response = Send(request);
    waiting = false;
    EXPECT_EQ(response.body, "tarde");
    EXPECT_TRUE(timerFiredWhileWaiting);
    EXPECT_EQ(secondAnswer, "logo");

    // Inside an open transaction nothing else runs meanwhile: a handler's writes would join it.
    auto session = db::EngineSession::open(QStringLiteral(":memory:"));
    db::Database base(QStringLiteral("Rede_Teste"));
    base.SetHandle(session);
    base.StartTransaction();
    timerFiredWhileWaiting = false;
    QTimer::singleShot(0, [&] { timerFiredWhileWaiting = waiting; });
    waiting = true;
    EXPECT_EQ(Send(request).body, "tarde");
    waiting = false;
    EXPECT_FALSE(timerFiredWhileWaiting);
    base.Rollback();
    QCoreApplication::processEvents();

    // A failure of the exchange still reaches the caller as its error.
    request.timeoutMs = 300;
    try {
        Send(request);
        ADD_FAILURE() << "no error";
    } catch (const HttpError& e) {
        EXPECT_EQ(e.kind(), HttpError::Kind::Timeout) << e.what();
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

TEST(HttpClient, MutualTlsSendsTheClientCertificateAndTrustsOnlyTheGivenRoots)
{
    const PkiTeste pki;
    const auto serverOf = [&](const char* name) {
        return ServidorHttpTeste::Tls{pki.path((std::string(name) + ".pem").c_str()),
                                      pki.path((std::string(name) + ".key").c_str()), pki.path("ca.pem")};
    };
    const auto request = [&](const ServidorHttpTeste& server, bool withCertificate, const QString& password) {
        HttpRequest r;
        r.url = server.url("/x");
        r.trustedRoots = pki.path("ca.pem");
        if (withCertificate)
            r.clientCertificate = ClientCertificate{pki.bytes("cliente.p12"), password};
        return r;
    };
    const QString password = QString::fromLatin1(PkiTeste::kSenhaPkcs12);
    {
        ServidorHttpTeste server({Resposta("GET", "/x", 200, "ok")}, serverOf("servidor"));
        EXPECT_EQ(Send(request(server, true, password)).body, "ok");
        // The server demands a certificate: without one, or with a wrong password, nothing is answered.
        EXPECT_THROW(Send(request(server, false, {})), HttpError);
        EXPECT_THROW(Send(request(server, true, QStringLiteral("errada"))), HttpError);
        EXPECT_EQ(server.requests().size(), 1);
    }
    // A server certificate the roots do not sign, or one that has expired, is refused.
    for (const char* name : {"servidor-estranho", "servidor-vencido"}) {
        ServidorHttpTeste server({Resposta("GET", "/x", 200, "nunca")}, serverOf(name));
        try {
            Send(request(server, true, password));
            ADD_FAILURE() << name << " was trusted";
        } catch (const HttpError& e) {
            EXPECT_EQ(e.kind(), HttpError::Kind::Tls) << name << ": " << e.what();
        }
        EXPECT_TRUE(server.requests().isEmpty()) << name;
    }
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

TEST(HttpClient, SendsBearerTokenRawLinesCookiesAndMultipartForms)
{
    ServidorHttpTeste server({Resposta("POST", "/upload", 200, "ok")});
    HttpRequest request;
    request.method = "POST";
    request.url = server.url("/upload");
    request.bearerToken = QStringLiteral("eyJhbGciOi.token");
    request.rawHeaderLines = {"Cookie-Extra: sim"};
    request.cookies = {{"ManagerAPIWeb", "cnpj=11222333000181&grupo=G1"}, {"lang", "pt"}};
    request.parts = {{"arquivo", QByteArray("<xml>\x00\x01</xml>", 13), QStringLiteral("nota.xml"), "text/xml"},
                     {"modelo", "55", {}, {}}};
    EXPECT_EQ(Send(request).body, "ok");

    const auto r = server.requests().at(0);
    EXPECT_EQ(r.header("Authorization"), "Bearer eyJhbGciOi.token");
    EXPECT_EQ(r.header("Cookie-Extra"), "sim");
    EXPECT_EQ(r.header("Cookie"), "ManagerAPIWeb=cnpj=11222333000181&grupo=G1; lang=pt");
    const QByteArray type = r.header("Content-Type");
    ASSERT_TRUE(type.startsWith("multipart/form-data; boundary=")) << type.constData();
    const QByteArray boundary = "--" + type.mid(type.indexOf('=') + 1);
    EXPECT_EQ(r.body.count(boundary), 3);  // two parts and the closing line
    EXPECT_TRUE(r.body.contains("Content-Disposition: form-data; name=\"arquivo\"; filename=\"nota.xml\"\r\n"
                                "Content-Type: text/xml\r\n\r\n" + QByteArray("<xml>\x00\x01</xml>", 13) + "\r\n"));
    EXPECT_TRUE(r.body.contains("Content-Disposition: form-data; name=\"modelo\"\r\n\r\n55\r\n"));
}

TEST(HttpClient, AHeaderOrCookieThatWouldAddHeadersOfItsOwnIsNotSent)
{
    ServidorHttpTeste server({Resposta("GET", "/x", 200, "ok")});
    struct Case {
        const char* name;
        void (*spoil)(HttpRequest&);
    } cases[] = {
        {"header value", [](HttpRequest& r) { r.headers = {{"token-sh", "abc\r\nX-Admin: 1"}}; }},
        {"raw line", [](HttpRequest& r) { r.rawHeaderLines = {"Cookie: a=1\nX-Admin: 1"}; }},
        {"cookie value", [](HttpRequest& r) { r.cookies = {{"senha", "x; admin=1"}}; }},
        {"cookie line break", [](HttpRequest& r) { r.cookies = {{"senha", "x\r\nX-Admin: 1"}}; }},
        {"bearer token", [](HttpRequest& r) { r.bearerToken = QStringLiteral("t\nX-Admin: 1"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpRequest request;
        request.url = server.url("/x");
        c.spoil(request);
        try {
            Send(request);
            ADD_FAILURE() << "sent";
        } catch (const HttpError& e) {
            EXPECT_EQ(e.kind(), HttpError::Kind::Request) << e.what();
        }
    }
    EXPECT_TRUE(server.requests().isEmpty());
}

namespace {

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
}

// The entries of a folder but the given one: what a download left behind.
QStringList Leftovers(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

TEST(HttpDownload, TheFileAppearsOnlyWhenTheWholeAnswerCameWithSuccess)
{
    const QByteArray pdf = AllBytes().repeated(2000);
    QJsonObject cut = Resposta("GET", "/cortado", 200, pdf.left(1000));
    cut.insert("partial", true);
    ServidorHttpTeste server({Resposta("GET", "/danfe.pdf", 200, pdf), Resposta("GET", "/faltando", 404, "nao ha"), cut,
                              Resposta("GET", "/grande", 200, pdf)});
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("danfe.pdf"));

    HttpRequest request;
    request.url = server.url("/danfe.pdf");
    request.downloadTo = target;
    const HttpResponse ok = Send(request);
    EXPECT_EQ(ok.status, 200);
    EXPECT_TRUE(ok.body.isEmpty());  // the body went to the file
    EXPECT_EQ(FileBytes(target), pdf);
    EXPECT_EQ(QFile::permissions(target) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());

    // Each failure leaves the file that was there as it was, and nothing beside it.
    struct Case {
        const char* path;
        qint64 limit;
        bool raises;
    } cases[] = {{"/faltando", kDefaultMaxAnswerBytes, false}, {"/cortado", kDefaultMaxAnswerBytes, true}, {"/grande", 1000, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        request.url = server.url(QString::fromLatin1(c.path));
        request.maxAnswerBytes = c.limit;
        if (c.raises)
            EXPECT_THROW(Send(request), HttpError);
        else
            EXPECT_EQ(Send(request).status, 404);
        EXPECT_EQ(FileBytes(target), pdf);
        EXPECT_EQ(Leftovers(dir.path()), QStringList{QStringLiteral("danfe.pdf")});
    }
    // A folder that does not exist: refused before anything is sent.
    request.url = server.url("/danfe.pdf");
    request.downloadTo = dir.filePath(QStringLiteral("nao/existe.pdf"));
    try {
        Send(request);
        ADD_FAILURE() << "no error";
    } catch (const HttpError& e) {
        EXPECT_EQ(e.kind(), HttpError::Kind::File);
    }
}

TEST(HttpDownload, TwoDownloadsToOneFileAtOnceLeaveOneWholeCopy)
{
    const QByteArray first = QByteArray("A").repeated(3 * 1024 * 1024), second = QByteArray("B").repeated(2 * 1024 * 1024);
    ServidorHttpTeste server({Resposta("GET", "/a", 200, first), Resposta("GET", "/b", 200, second)});
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("lote.xml"));
    auto download = [&](const QString& path) {
        HttpRequest request;
        request.url = server.url(path);
        request.downloadTo = target;
        request.maxAnswerBytes = 8 * 1024 * 1024;
        Send(request);
    };
    std::thread a(download, QStringLiteral("/a")), b(download, QStringLiteral("/b"));
    a.join();
    b.join();
    const QByteArray bytes = FileBytes(target);
    EXPECT_TRUE(bytes == first || bytes == second) << bytes.size();
    EXPECT_EQ(Leftovers(dir.path()), QStringList{QStringLiteral("lote.xml")});
}

// The download a killed process runs (started by the test below, never on its own).
TEST(HttpDownload, ChildProcessDownload)
{
    const QByteArray url = qgetenv("TORKA_TESTE_DOWNLOAD_URL"), target = qgetenv("TORKA_TESTE_DOWNLOAD_ALVO");
    if (url.isEmpty())
        GTEST_SKIP() << "run by KilledHalfWayLeavesNoFile";
    HttpRequest request;
    request.url = QString::fromUtf8(url);
    request.downloadTo = QString::fromUtf8(target);
    request.timeoutMs = 60000;
    Send(request);
}

TEST(HttpDownload, KilledHalfWayLeavesNoFileUnderItsName)
{
    // The server answers half of the body and then waits; the process is killed in that wait.
    QJsonObject stalled = Resposta("GET", "/lento.pdf", 200, QByteArray(512 * 1024, 'x'));
    stalled.insert("stall", 30);
    ServidorHttpTeste server({stalled});
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("lento.pdf"));

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TORKA_TESTE_DOWNLOAD_URL"), server.url("/lento.pdf"));
    env.insert(QStringLiteral("TORKA_TESTE_DOWNLOAD_ALVO"), target);
    env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    child.setProcessEnvironment(env);
    child.start(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget(), {QStringLiteral("--gtest_filter=HttpDownload.ChildProcessDownload")});
    ASSERT_TRUE(child.waitForStarted(10000));
    // Wait for half of the body to be in the child's unfinished file (open in the target's folder,
    // with or without a name there yet).
    auto halfInTheChildsFile = [&] {
        const QString fds = QStringLiteral("/proc/%1/fd").arg(child.processId());
        for (const QString& fd : QDir(fds).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
            const QByteArray path = (fds + u'/' + fd).toLocal8Bit();
            char target[4096];
            const ssize_t length = ::readlink(path.constData(), target, sizeof target - 1);
            struct stat info {};
            if (length > 0 && QByteArray(target, length).startsWith(dir.path().toLocal8Bit())
                && ::stat(path.constData(), &info) == 0 && info.st_size >= 256 * 1024)
                return true;
        }
        return false;
    };
    bool halfWritten = false;
    for (int i = 0; i < 600 && !halfWritten; ++i) {
        halfWritten = halfInTheChildsFile();
        if (!halfWritten)
            child.waitForFinished(50);  // returns at once if the child ends early
        ASSERT_EQ(child.state(), QProcess::Running) << child.readAll().constData();
    }
    ASSERT_TRUE(halfWritten);
    child.kill();
    child.waitForFinished(10000);
    EXPECT_FALSE(QFile::exists(target));
}
