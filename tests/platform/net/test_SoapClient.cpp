// The SOAP client over the loopback server, the road a client unit takes: what
// reaches the server (SOAP action, content type, the envelope) and the object
// or error every shape of reply gives.
#include "platform/net/ContratosSoapTeste.h"
#include "platform/net/ServidorHttpTeste.h"
#include "platform/net/XmlCanonico.h"

#include "SourceDir.h"
#include "platform/net/soap/SoapClient.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>

using namespace torka;
using namespace torka::net;
using namespace torka::net::soap;
using namespace torka::test::soap;
using torka::test::Resposta;
using torka::test::ServidorHttpTeste;
using torka::test::XmlCanonico;

namespace {

const QString kCepPath = QStringLiteral("/WS/ConsultaCepWS.dll/soap/IPLHCep");
const QString kCargaPath = QStringLiteral("/Cargas.svc");

QByteArray Recorded(const QString& name)
{
    QFile file(torka::test::sourcePath(QStringLiteral("tests/platform/net/soap/") + name));
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "no recorded reply " << name.toStdString();
    return file.readAll();
}

QJsonObject Answer(const QString& path, int status, const QByteArray& body)
{
    QJsonObject rule = Resposta(QStringLiteral("POST"), path, status, body);
    rule.insert(QStringLiteral("headers"), QJsonObject{{QStringLiteral("Content-Type"), QStringLiteral("text/xml; charset=utf-8")}});
    return rule;
}

// A document/literal reply of AdicionarCarga whose result element holds `result`.
QByteArray CargaReply(const QByteArray& result)
{
    return "<s:Envelope xmlns:s='http://schemas.xmlsoap.org/soap/envelope/' "
           "xmlns:i='http://www.w3.org/2001/XMLSchema-instance'><s:Body>"
           "<AdicionarCargaResponse xmlns='http://tempuri.org/'>"
           + result + "</AdicionarCargaResponse></s:Body></s:Envelope>";
}

SoapClient CargaClient(const ServidorHttpTeste& server)
{
    SoapClient client(*RegistroTeste().FindInterface("ICargas"), server.url(kCargaPath));
    client.http().timeoutMs = 5000;
    return client;
}

std::unique_ptr<SoapObject> CallCarga(const SoapClient& client)
{
    auto args = client.Parameters("AdicionarCarga");
    args->New("carga").Set("Codigo", 17);
    args->Set("protocolo", 1);
    return client.Call(*args);
}

} // namespace

TEST(SoapClient, AnRpcCallSendsItsActionAndReadsAStructArrayWithReferences)
{
    ServidorHttpTeste server({Answer(kCepPath, 200, Recorded(QStringLiteral("consulta_endereco_resposta.xml")))});
    SoapClient client(*RegistroTeste().FindInterface("IPLHCep"), server.url(kCepPath));
    auto args = client.Parameters("ConsultaEndereco");
    args->Set("pHashAut", QStringLiteral("0123456789ABCDEF0123456789ABCDEF"));
    args->Set("endereco", QStringLiteral("RUA DAS FLORES & CIA"));
    args->Set("bairro", QString());
    args->Set("nome_munic", QStringLiteral("SÃO JOSÉ DO RIO PRETO"));
    args->Set("uf", QStringLiteral("SP"));
    args->Set("limit", 30);
    args->Set("pInfo", QStringLiteral("SR:servidor CL:estacao DB:ORCL U:ana UC:ANA"));

    const auto reply = client.Call(*args);

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].header("SOAPAction"), "\"urn:U_PLH-IPLHCep#ConsultaEndereco\"");
    EXPECT_EQ(requests[0].header("Content-Type"), "text/xml; charset=utf-8");
    EXPECT_EQ(XmlCanonico(requests[0].body), XmlCanonico(Recorded(QStringLiteral("consulta_endereco_pedido.xml"))));

    const ObjectList& items = reply->Objects("return");
    ASSERT_EQ(items.size(), 3u);
    // In the order received: the two referenced items, then the inline one.
    EXPECT_EQ(items[0]->String("cep"), QStringLiteral("15015100"));
    EXPECT_EQ(items[0]->String("nome_munic"), QStringLiteral("SÃO JOSÉ DO RIO PRETO"));
    EXPECT_EQ(items[1]->String("cep"), QStringLiteral("15015200"));
    EXPECT_TRUE(items[1]->IsNil("bairro"));
    EXPECT_EQ(items[2]->String("endereco"), QStringLiteral("PRAÇA DA SÉ"));
    EXPECT_EQ(items[2]->String("cod_munic"), QStringLiteral("3550308"));
}

TEST(SoapClient, ADocumentReplyIsReadPrefixBlindWithUnknownElementsSkippedAndAnHeirKept)
{
    ServidorHttpTeste server({Answer(kCargaPath, 200, Recorded(QStringLiteral("adicionar_carga_resposta.xml")))});
    const SoapClient client = CargaClient(server);
    const auto reply = CallCarga(client);

    EXPECT_EQ(server.requests().at(0).header("SOAPAction"), "\"http://tempuri.org/ICargas/AdicionarCarga\"");
    const SoapObject* result = reply->Object("AdicionarCargaResult");
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->Boolean("Status"));
    EXPECT_TRUE(result->IsPresent("Mensagem"));  // came empty: present
    const SoapObject* carga = result->Object("Objeto");
    ASSERT_NE(carga, nullptr);
    EXPECT_EQ(carga->type().wireName(), "CargaFracionada");
    EXPECT_EQ(carga->Int("Codigo"), 17);
    EXPECT_FALSE(carga->IsPresent("DataCriacao"));  // did not come: absent
    EXPECT_EQ(carga->DecimalValue("Valor")->text(), QStringLiteral("0.10"));
    // A value the contract lacks is kept as unknown, with its text.
    EXPECT_FALSE(carga->Enum("Situacao").known());
    EXPECT_EQ(carga->EnumText("Situacao"), QStringLiteral("Suspensa"));
    const ObjectList& pedidos = carga->Objects("Pedidos");
    ASSERT_EQ(pedidos.size(), 2u);
    EXPECT_TRUE(std::isnan(pedidos[0]->Objects("Produtos").at(0)->Double("Peso")));
    EXPECT_EQ(pedidos[1], nullptr);  // a nil item
}

TEST(SoapClient, EveryShapeOfReplyGivesItsObjectOrItsError)
{
    const QByteArray nilResult = CargaReply("<AdicionarCargaResult i:nil='true'/>");
    const QByteArray absentResult = CargaReply("");
    const QByteArray fault = Recorded(QStringLiteral("falha.xml"));
    const QByteArray otherClass = CargaReply(
        "<AdicionarCargaResult xmlns:a='http://schemas.datacontract.org/2004/07/ZAZ.WebService'>"
        "<a:Objeto xmlns:b='http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Carga' "
        "i:type='b:Pedido'><b:Numero>1</b:Numero></a:Objeto></AdicionarCargaResult>");
    QByteArray deep = "<AdicionarCargaResult xmlns:a='http://schemas.datacontract.org/2004/07/ZAZ.WebService'>";
    for (int i = 0; i < 1000; ++i)
        deep += "<a:Novo>";
    for (int i = 0; i < 1000; ++i)
        deep += "</a:Novo>";
    deep = CargaReply(deep + "</AdicionarCargaResult>");
    const QByteArray badValue = CargaReply(
        "<AdicionarCargaResult xmlns:a='http://schemas.datacontract.org/2004/07/ZAZ.WebService'>"
        "<a:Objeto><b:Codigo xmlns:b='http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Carga'>"
        "2147483648</b:Codigo></a:Objeto></AdicionarCargaResult>");
    const QByteArray whole = Recorded(QStringLiteral("adicionar_carga_resposta.xml"));
    // The reply of another operation, whole and well formed.
    QByteArray otherOperation = whole;
    otherOperation.replace("AdicionarCarga", "RemoverCarga");
    const QByteArray literalReference = CargaReply(
        "<AdicionarCargaResult xmlns:a='http://schemas.datacontract.org/2004/07/ZAZ.WebService'>"
        "<a:Objeto href='#x'/></AdicionarCargaResult>");
    QByteArray prefixes = "<AdicionarCargaResult";
    for (int i = 0; i < 1001; ++i)
        prefixes += " xmlns:p" + QByteArray::number(i) + "='urn:" + QByteArray::number(i) + "'";
    prefixes = CargaReply(prefixes + "/>");

    enum class Outcome { NilResult, AbsentResult, Fault, Status, Reply, Exchange };
    struct Case {
        const char* name;
        QJsonObject rule;
        Outcome outcome;
        const char* inMessage;
    } cases[] = {
        {"nil result", Answer(kCargaPath, 200, nilResult), Outcome::NilResult, ""},
        {"absent result", Answer(kCargaPath, 200, absentResult), Outcome::AbsentResult, ""},
        {"fault with 500", Answer(kCargaPath, 500, fault), Outcome::Fault, "Token de autenticação inválido"},
        {"fault with 200", Answer(kCargaPath, 200, fault), Outcome::Fault, "soap:Client"},
        {"500 without a fault", Answer(kCargaPath, 500, "<html>Internal Server Error</html>"), Outcome::Status, "500"},
        {"500 with a cut fault", Answer(kCargaPath, 500, fault.left(fault.size() / 2)), Outcome::Status, "500"},
        {"cut connection", Answer(kCargaPath, 200, whole.left(whole.size() / 2)), Outcome::Exchange, "127.0.0.1"},
        {"cut XML", Answer(kCargaPath, 200, whole.left(whole.size() / 2)), Outcome::Reply, "cortada"},
        {"billion laughs", Answer(kCargaPath, 200, Recorded(QStringLiteral("bilhao_de_risos.xml"))), Outcome::Reply, "DTD"},
        {"1,000 levels", Answer(kCargaPath, 200, deep), Outcome::Reply, "níveis"},
        {"xsi:type of another class", Answer(kCargaPath, 200, otherClass), Outcome::Reply, "b:Pedido"},
        {"int out of range", Answer(kCargaPath, 200, badValue), Outcome::Reply, "2147483648"},
        {"not SOAP", Answer(kCargaPath, 200, "{\"ok\":true}"), Outcome::Reply, "127.0.0.1"},
        {"another operation's reply", Answer(kCargaPath, 200, otherOperation), Outcome::Reply, "RemoverCargaResponse"},
        {"a reference in a literal reply", Answer(kCargaPath, 200, literalReference), Outcome::Reply, "href"},
        {"1,001 prefixes at once", Answer(kCargaPath, 200, prefixes), Outcome::Reply, "1000 prefixos"},
        {"dropped connection", QJsonObject{{"method", "POST"}, {"path", kCargaPath}, {"drop", true}}, Outcome::Exchange, "127.0.0.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QJsonObject rule = c.rule;
        if (QByteArray(c.name) == "cut connection")
            rule.insert(QStringLiteral("partial"), true);  // announces more than it sends, then closes
        ServidorHttpTeste server({rule});
        const SoapClient client = CargaClient(server);
        try {
            const auto reply = CallCarga(client);
            if (c.outcome == Outcome::NilResult) {
                EXPECT_TRUE(reply->IsNil("AdicionarCargaResult"));
                EXPECT_EQ(reply->Object("AdicionarCargaResult"), nullptr);
            } else if (c.outcome == Outcome::AbsentResult) {
                EXPECT_FALSE(reply->IsPresent("AdicionarCargaResult"));
                EXPECT_EQ(reply->Object("AdicionarCargaResult"), nullptr);
            } else {
                ADD_FAILURE() << "no error";
            }
        } catch (const SoapFault& f) {
            EXPECT_EQ(c.outcome, Outcome::Fault);
            EXPECT_EQ(f.code(), QStringLiteral("soap:Client"));
            EXPECT_EQ(f.text(), QStringLiteral("Token de autenticação inválido"));
            EXPECT_EQ(XmlCanonico(f.detail().toUtf8()), XmlCanonico("<erro xmlns='urn:detalhe'><codigo>401</codigo></erro>"));
            EXPECT_TRUE(f.Message().contains(QString::fromUtf8(c.inMessage))) << f.Message().toStdString();
        } catch (const SoapTransportError& e) {
            const Outcome got = e.kind() == SoapTransportError::Kind::Status ? Outcome::Status
                                : e.kind() == SoapTransportError::Kind::Reply ? Outcome::Reply
                                                                              : Outcome::Exchange;
            EXPECT_EQ(got, c.outcome) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.inMessage))) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QStringLiteral("127.0.0.1"))) << e.Message().toStdString();
        }
    }
}

TEST(SoapClient, ASlowServiceEndsInATimeOutNamingTheHost)
{
    QJsonObject slow = Answer(kCargaPath, 200, CargaReply(""));
    slow.insert(QStringLiteral("delay"), 3);
    ServidorHttpTeste server({slow});
    SoapClient client = CargaClient(server);
    client.http().timeoutMs = 300;
    try {
        CallCarga(client);
        ADD_FAILURE() << "no time-out";
    } catch (const SoapTransportError& e) {
        EXPECT_EQ(e.kind(), SoapTransportError::Kind::Exchange);
        EXPECT_TRUE(e.Message().contains(QStringLiteral("127.0.0.1"))) << e.Message().toStdString();
    }
}

TEST(SoapClient, AnInjectedTransportSeesTheRequestAndSecretsAreBlankedForTheLog)
{
    HttpRequest seen;
    SoapClient client(*RegistroTeste().FindInterface("IPLHCep"), QStringLiteral("http://cep.example/soap"),
                      [&seen](const HttpRequest& request) {
                          seen = request;
                          HttpResponse response;
                          response.status = 200;
                          response.body = "<e:Envelope xmlns:e='http://schemas.xmlsoap.org/soap/envelope/'><e:Body>"
                                          "<r:ConsultaCepResponse xmlns:r='urn:U_PLH-IPLHCep'/></e:Body></e:Envelope>";
                          return response;
                      });
    auto args = client.Parameters("ConsultaCep");
    args->Set("pHashAut", QStringLiteral("SEGREDO0123456789"));
    args->Set("cep", QStringLiteral("01001000"));
    const auto reply = client.Call(*args);
    EXPECT_TRUE(reply->Objects("return").empty());
    EXPECT_EQ(seen.method, "POST");
    EXPECT_TRUE(seen.body.contains("SEGREDO0123456789"));

    const QByteArray logged = BlankSecrets(seen.body);
    EXPECT_FALSE(logged.contains("SEGREDO")) << logged.constData();
    EXPECT_TRUE(logged.contains("01001000"));
    EXPECT_EQ(BlankSecrets("<a:Senha x='1'>abc</a:Senha><token>t</token><apiKey>k</apiKey><Nome>Ana</Nome>"),
              "<a:Senha x='1'>***</a:Senha><token>***</token><apiKey>***</apiKey><Nome>Ana</Nome>");
}

TEST(SoapClient, MemoryRunningOutOnAReplyIsAnErrorOfTheCall)
{
    // An answer the memory cannot hold: an error of the call, never std::bad_alloc out of it.
    const SoapClient exchange(*RegistroTeste().FindInterface("IPLHCep"), QStringLiteral("http://cep.example/soap"),
                              [](const HttpRequest&) -> HttpResponse { throw std::bad_alloc(); });
    try {
        exchange.Call(*exchange.Parameters("ConsultaCep"));
        ADD_FAILURE() << "no error";
    } catch (const SoapTransportError& e) {
        EXPECT_EQ(e.kind(), SoapTransportError::Kind::Reply);
        EXPECT_EQ(e.Message(), QStringLiteral("A resposta do serviço http://cep.example/soap não coube na memória."));
    }
}

TEST(SoapClient, Soap12CarriesTheActionInTheContentTypeAndReadsItsFaults)
{
    HttpRequest seen;
    SoapClient client(*RegistroTeste().FindInterface("ICargas12"), QStringLiteral("http://cargas.example/svc"),
                      [&seen](const HttpRequest& request) {
                          seen = request;
                          HttpResponse response;
                          response.status = 500;
                          response.body = "<env:Envelope xmlns:env='http://www.w3.org/2003/05/soap-envelope'><env:Body>"
                                          "<env:Fault><env:Code><env:Value>env:Receiver</env:Value></env:Code>"
                                          "<env:Reason><env:Text xml:lang='pt'>Carga já integrada</env:Text></env:Reason>"
                                          "<env:Detail><codigo xmlns='urn:d'>7</codigo></env:Detail></env:Fault>"
                                          "</env:Body></env:Envelope>";
                          return response;
                      });
    try {
        CallCarga(client);
        ADD_FAILURE() << "no fault";
    } catch (const SoapFault& f) {
        EXPECT_EQ(f.code(), QStringLiteral("env:Receiver"));
        EXPECT_EQ(f.text(), QStringLiteral("Carga já integrada"));
        EXPECT_EQ(f.detail(), QStringLiteral("<codigo xmlns='urn:d'>7</codigo>"));
        EXPECT_TRUE(f.Message().contains(QStringLiteral("cargas.example"))) << f.what();
    }
    EXPECT_EQ(seen.contentType, "application/soap+xml; charset=utf-8; action=\"http://tempuri.org/ICargas/AdicionarCarga\"");
    EXPECT_FALSE(std::any_of(seen.headers.begin(), seen.headers.end(), [](const auto& h) { return h.first == "SOAPAction"; }));
    EXPECT_TRUE(seen.body.contains("http://www.w3.org/2003/05/soap-envelope"));
}

namespace {

QStringList* soapLines = nullptr;

void captureSoap(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    if (soapLines && QByteArray(context.category).startsWith("torka.net"))
        soapLines->append(message);
}

// The log lines of one ConsultaCep call carrying a token, under the given logging rules.
QStringList LinesOfACall(const QString& rules)
{
    SoapClient client(*RegistroTeste().FindInterface("IPLHCep"), QStringLiteral("http://cep.example/soap"),
                      [](const HttpRequest&) {
                          HttpResponse response;
                          response.status = 200;
                          response.body = "<e:Envelope xmlns:e='http://schemas.xmlsoap.org/soap/envelope/'><e:Body>"
                                          "<r:ConsultaCepResponse xmlns:r='urn:U_PLH-IPLHCep'><return><item>"
                                          "<cep>01001000</cep></item></return></r:ConsultaCepResponse></e:Body></e:Envelope>";
                          return response;
                      });
    auto args = client.Parameters("ConsultaCep");
    args->Set("pHashAut", QStringLiteral("SEGREDO0123456789"));
    args->Set("cep", QStringLiteral("01001000"));
    QStringList lines;
    soapLines = &lines;
    QLoggingCategory::setFilterRules(rules);
    const QtMessageHandler previous = qInstallMessageHandler(captureSoap);
    client.Call(*args);
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    soapLines = nullptr;
    return lines;
}

} // namespace

TEST(SoapClient, BodiesAreLoggedOnlyWhenAskedAndThenWithoutTheirSecrets)
{
    EXPECT_TRUE(LinesOfACall(QString()).isEmpty());
    const QStringList lines = LinesOfACall(QStringLiteral("torka.net.soap.debug=true"));
    ASSERT_EQ(lines.size(), 2);  // the request and the reply
    EXPECT_TRUE(lines[0].contains(QStringLiteral("01001000"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("cep.example"))) << lines[0].toStdString();
    for (const QString& line : lines)
        EXPECT_FALSE(line.contains(QStringLiteral("SEGREDO"))) << line.toStdString();
}

// A peer of ISO-8859-1: the request is written in it (characters beyond it as references)
// and its reply read by its declaration, or else its content type or its bytes; a UTF-8
// reply, or any reply of a UTF-8 peer, is left as it came.
TEST(SoapClient, AnIso88591PeerIsWrittenAndReadInItsEncoding)
{
    EXPECT_EQ(EncodeRequest("<?xml version=\"1.0\" encoding=\"utf-8\"?><a>S\xC3\xA3o \xE2\x82\xAC \xF0\x9F\x98\x80</a>", Encoding::Latin1),
              QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>S\xE3o &#8364; &#128512;</a>"));
    EXPECT_EQ(EncodeRequest("<a>S\xC3\xA3o</a>", Encoding::Utf8), QByteArray("<a>S\xC3\xA3o</a>"));
    struct Caso {
        const char* corpo;
        const char* contentType;
        Encoding encoding;
        const char* lido;
    };
    const Caso casos[] = {
        {"<?xml version='1.0' encoding='ISO-8859-1'?><a>S\xE3o</a>", "text/xml", Encoding::Latin1,
         "<?xml version='1.0' encoding='utf-8'?><a>S\xC3\xA3o</a>"},
        {"<a>S\xE3o</a>", "text/xml; charset=iso-8859-1", Encoding::Latin1, "<a>S\xC3\xA3o</a>"},
        {"<a>S\xE3o</a>", "text/xml", Encoding::Latin1, "<a>S\xC3\xA3o</a>"},
        {"<?xml version='1.0' encoding='utf-8'?><a>S\xC3\xA3o</a>", "text/xml", Encoding::Latin1,
         "<?xml version='1.0' encoding='utf-8'?><a>S\xC3\xA3o</a>"},
        {"<a>S\xC3\xA3o</a>", "text/xml; charset=utf-8", Encoding::Latin1, "<a>S\xC3\xA3o</a>"},
        {"<a>S\xE3o</a>", "text/xml; charset=iso-8859-1", Encoding::Utf8, "<a>S\xE3o</a>"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(DecodeReply(c.corpo, c.contentType, c.encoding), QByteArray(c.lido)) << c.corpo;
}
