// The Ravex trip send and cancel on the road the e-document managers take: the
// company's parameters on a database, the loopback service answering recorded
// replies, and after each call the load's columns, the stored copies, the
// result and the message; the coloured log line.
#include "MonitoramentoFixture.h"

#include "core/U_TORKA.h"
#include "integrations/soap/U_IntegracaoMonitoramento.h"
#include "platform/net/ServidorHttpTeste.h"
#include "platform/net/XmlCanonico.h"
#include "platform/values/Format.h"

#include <QApplication>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimeZone>
#include <QXmlStreamReader>

using namespace torka;
using namespace torka::integrations::soap;
using namespace torka::test::soap;
using torka::test::Resposta;
using torka::test::ServidorHttpTeste;

namespace {

const QString kCaminho = QStringLiteral("/sivirafull/Service.asmx");

QJsonObject Responde(int status, const char* arquivo)
{
    return Resposta(QStringLiteral("POST"), kCaminho, status, Gravado(QStringLiteral("ravex/") + QString::fromLatin1(arquivo)));
}

struct Envio {
    QString xmlEnvio, xmlRetorno, mensagem;
    int resultado = 99;
};

Envio Envia(double romaneio = 500, bool grava = true)
{
    Envio e;
    EnviaViagemMonitoramento(e.xmlEnvio, e.xmlRetorno, e.resultado, 1, romaneio, grava, e.mensagem);
    return e;
}

Envio Cancela(int id = 4321, bool grava = true)
{
    Envio e;
    CancelaViagemMonitoramento(id, QStringLiteral("500"), QString(), 1, e.xmlRetorno, e.resultado, grava, e.mensagem);
    return e;
}

// The text of the first element of that local name in the document; "(none)" when absent.
QString Elemento(const QString& xml, const QString& name)
{
    QXmlStreamReader r(xml);
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == name)
            return r.readElementText(QXmlStreamReader::IncludeChildElements);
    return QStringLiteral("(none)");
}

// The local names of the children of the first element named `parent`.
QStringList Filhos(const QString& xml, const QString& parent)
{
    QXmlStreamReader r(xml);
    QStringList names;
    int depth = -1;
    while (!r.atEnd()) {
        const auto token = r.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (depth < 0 && r.name() == parent)
                depth = 0;
            else if (depth >= 0 && ++depth == 1)
                names << r.name().toString();
        } else if (token == QXmlStreamReader::EndElement && depth >= 0) {
            if (depth-- == 0)
                break;
        }
    }
    return names;
}

class IntegracaoMonitoramento : public MonitoramentoTeste {
protected:
    void Aponta(const ServidorHttpTeste& server)
    {
        Endereco(server.url(kCaminho));
        PermiteHttp();
    }
};

} // namespace

TEST_F(IntegracaoMonitoramento, WithoutTheConsolesRavexApiTheNamespaceIsTheCompanysAddress)
{
    ServidorHttpTeste server({Responde(200, "importar_viagem_resposta.xml")});
    Aponta(server);
    banco.exec(QStringLiteral("DELETE FROM torka_mat.integracao_api"));
    const Envio e = Envia(500, false);
    const auto pedidos = server.requests();
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(pedidos[0].header("SOAPAction"), "\"" + server.url(kCaminho).toUtf8() + "/ImportarViagem\"");
    EXPECT_TRUE(pedidos[0].body.contains("<ImportarViagem xmlns=\"" + server.url(kCaminho).toUtf8() + "\"") ||
                pedidos[0].body.contains("=\"" + server.url(kCaminho).toUtf8() + "\""));
    (void)e;
}

TEST_F(IntegracaoMonitoramento, ASentTripMarksTheLoadWithItsProtocolAndKeepsBothCopies)
{
    ServidorHttpTeste server({Responde(200, "importar_viagem_resposta.xml")});
    Aponta(server);
    const Envio e = Envia();

    EXPECT_EQ(e.resultado, 4321);
    EXPECT_EQ(e.mensagem, QStringLiteral("4321 - Viagem importada com sucesso"));
    EXPECT_EQ(Coluna("status_monitoramento").AsString(), QStringLiteral("A"));
    EXPECT_EQ(Coluna("protocolo_envio_moni").AsInteger(), 4321);
    EXPECT_EQ(Coluna("usuario_envio_monitoramento").AsString(), RetornaUsuario());
    EXPECT_FALSE(Coluna("data_envio_monitoramento").isNull());
    EXPECT_EQ(Coluna("xml_envio_monitoramento").AsString(), e.xmlEnvio);
    EXPECT_EQ(Coluna("xml_retorno_monitoramento").AsString(), e.xmlRetorno);
    EXPECT_EQ(formatSettings().decimalSeparator, u',');

    // The call itself carries the password; the stored request copy does not.
    const auto pedidos = server.requests();
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(pedidos[0].header("SOAPAction"), "\"http://sivirafull.ravex.com.br/sivirafull/Service.asmx/ImportarViagem\"");
    EXPECT_TRUE(pedidos[0].body.contains(">ravex.pass<"));
    EXPECT_FALSE(e.xmlEnvio.contains(QStringLiteral("ravex.pass")));
    EXPECT_TRUE(pedidos[0].body.contains(">350.1<"));  // the trip's value, one decimal place, with "."

    // The request copy: the operation in the configured address's namespace, login, empty password, the trip.
    EXPECT_TRUE(e.xmlEnvio.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>")));
    EXPECT_EQ(Filhos(e.xmlEnvio, QStringLiteral("Envelope")), QStringList{QStringLiteral("Body")});
    EXPECT_EQ(Filhos(e.xmlEnvio, QStringLiteral("ImportarViagem")),
              (QStringList{QStringLiteral("Login"), QStringLiteral("Senha"), QStringLiteral("Viagem")}));
    EXPECT_TRUE(e.xmlEnvio.contains(QStringLiteral("<ImportarViagem xmlns=\"%1\">").arg(server.url(kCaminho))));
    EXPECT_EQ(Elemento(e.xmlEnvio, QStringLiteral("Login")), QStringLiteral("ravex.user"));
    EXPECT_EQ(Elemento(e.xmlEnvio, QStringLiteral("Senha")), QString());
    const QStringList campos = Filhos(e.xmlEnvio, QStringLiteral("Viagem"));
    ASSERT_EQ(campos.size(), 32);  // every published field, in declaration order
    EXPECT_EQ(campos.first(), QStringLiteral("Identificador"));
    EXPECT_EQ(campos[25], QStringLiteral("Entregas"));
    EXPECT_EQ(campos.last(), QStringLiteral("InicioPreFrio"));
    EXPECT_EQ(Filhos(e.xmlEnvio, QStringLiteral("Entregas")).size(), 3);
    EXPECT_EQ(Filhos(e.xmlEnvio, QStringLiteral("NotasFiscais")), QStringList{QStringLiteral("NotaFiscal")});
    EXPECT_EQ(Elemento(e.xmlEnvio, QStringLiteral("Peso")), QStringLiteral("15230.5"));
    EXPECT_EQ(Elemento(e.xmlEnvio, QStringLiteral("PossuiOrdemEspecial")), QStringLiteral("False"));
    EXPECT_EQ(Elemento(e.xmlEnvio, QStringLiteral("NumeroOrdemCarregamento")), QString());
    EXPECT_EQ(Elemento(e.xmlEnvio, QStringLiteral("InicioPreFrio")), QString());
    // Date-times as the machine's local time.
    const QString local = QDateTime(QDate(2026, 12, 20), QTime(8, 0), QTimeZone::utc()).toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    EXPECT_EQ(Elemento(e.xmlEnvio, QStringLiteral("EstimativaInicio")), local);

    // The response copy: the operation's Response element inside one of the same name.
    EXPECT_EQ(Filhos(e.xmlRetorno, QStringLiteral("ImportarViagemResponse")), QStringList{QStringLiteral("ImportarViagemResponse")});
    EXPECT_EQ(Elemento(e.xmlRetorno, QStringLiteral("Id")), QStringLiteral("4321"));
    EXPECT_EQ(Elemento(e.xmlRetorno, QStringLiteral("Identificador")), QStringLiteral("500"));
    EXPECT_EQ(Elemento(e.xmlRetorno, QStringLiteral("Login")), QStringLiteral("(none)"));
}

TEST_F(IntegracaoMonitoramento, ATripTheServiceRefusesLeavesTheLoadPendingAndTheFlagClearWritesNothing)
{
    ServidorHttpTeste server({Responde(200, "importar_viagem_recusada.xml")});
    Aponta(server);
    banco.exec(QStringLiteral("UPDATE torka_ven.romaneio SET protocolo_envio_moni = 77, usuario_envio_monitoramento = 'X' "
                              "WHERE sequencial_romaneio = 500"));

    const Envio semGravar = Envia(500, false);
    EXPECT_EQ(semGravar.resultado, 0);
    EXPECT_EQ(Coluna("protocolo_envio_moni").AsInteger(), 77);
    EXPECT_TRUE(Coluna("xml_envio_monitoramento").isNull());

    const Envio e = Envia();
    EXPECT_EQ(e.resultado, 0);
    EXPECT_EQ(e.mensagem, QStringLiteral("0 - Placa ABC1D23 não cadastrada"));
    EXPECT_EQ(Coluna("status_monitoramento").AsString(), QStringLiteral("P"));
    EXPECT_TRUE(Coluna("protocolo_envio_moni").isNull());
    EXPECT_TRUE(Coluna("usuario_envio_monitoramento").isNull());
    EXPECT_TRUE(Coluna("data_envio_monitoramento").isNull());
    EXPECT_EQ(Coluna("xml_envio_monitoramento").AsString(), e.xmlEnvio);
}

TEST_F(IntegracaoMonitoramento, NothingIsSentWithoutTheCompanysMonitoringOrItsSettings)
{
    ServidorHttpTeste server({Responde(200, "importar_viagem_resposta.xml")});
    Aponta(server);
    struct Caso {
        const char* ajuste;
        QString mensagem;
    };
    const Caso casos[] = {
        {"utiliza_monitoramento_viagem = 0", QString()},
        {"layout_integracao = 'T'", QString()},
        {"web_service_url = NULL", QStringLiteral("URL do webservice não está parametrizado!")},
        {"web_service_usuario = NULL", QStringLiteral("O Usuário do webservice não está parametrizado!")},
        {"web_service_senha = NULL", QStringLiteral("A Senha do webservice não está parametrizado!")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ajuste);
        banco.exec(QStringLiteral("UPDATE torka_ven.parametros SET utiliza_monitoramento_viagem = 1, layout_integracao = 'R', "
                                  "web_service_url = '%1', web_service_usuario = 'ravex.user', web_service_senha = 'ravex.pass'")
                       .arg(server.url(kCaminho)));
        banco.exec(QStringLiteral("UPDATE torka_ven.parametros SET ") + QString::fromLatin1(c.ajuste));
        const Envio e = Envia();
        EXPECT_EQ(e.resultado, -1);
        EXPECT_EQ(e.mensagem, c.mensagem);
        EXPECT_TRUE(e.xmlEnvio.isEmpty() && e.xmlRetorno.isEmpty());
        const Envio c2 = Cancela();
        EXPECT_EQ(c2.resultado, -1);
        EXPECT_EQ(c2.mensagem, c.mensagem);
    }
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_TRUE(Coluna("status_monitoramento").isNull());
}

TEST_F(IntegracaoMonitoramento, AFailedCallIsReportedAndTheLoadIsLeftAsItWas)
{
    ServidorHttpTeste server({Responde(500, "falha.xml")});
    Endereco(server.url(kCaminho));

    // Plain HTTP not allowed: refused before anything is sent.
    Envio e = Envia();
    EXPECT_EQ(e.resultado, -1);
    EXPECT_TRUE(e.mensagem.startsWith(QStringLiteral("Falha no envio do XML. Erro: O serviço SiviraFullWebServiceSoap"))) << e.mensagem.toStdString();
    EXPECT_TRUE(server.requests().isEmpty());

    PermiteHttp();
    e = Envia();
    EXPECT_EQ(e.resultado, -1);
    EXPECT_TRUE(e.mensagem.startsWith(QStringLiteral("Falha no envio do XML. Erro: "))) << e.mensagem.toStdString();
    EXPECT_TRUE(e.mensagem.endsWith(QStringLiteral("Server was unable to process request. ---> Login ou senha inválidos")));
    EXPECT_FALSE(e.xmlEnvio.isEmpty());  // built before the call
    EXPECT_TRUE(e.xmlRetorno.isEmpty());
    const Envio c = Cancela();
    EXPECT_EQ(c.resultado, -1);
    EXPECT_TRUE(c.mensagem.startsWith(QStringLiteral("Falha no envio do XML. Erro: ")));
    EXPECT_EQ(server.requests().size(), 2);
    for (const char* coluna : {"status_monitoramento", "xml_envio_monitoramento", "protocolo_envio_moni", "data_cancelamento_moni"})
        EXPECT_TRUE(Coluna(coluna).isNull()) << coluna;
}

TEST_F(IntegracaoMonitoramento, ACancelledTripMarksTheLoadAndARefusedOneClearsItsStatus)
{
    QJsonObject aceita = Responde(200, "cancelar_viagem_resposta.xml");
    aceita.insert(QStringLiteral("times"), 1);
    ServidorHttpTeste server({aceita, Responde(200, "cancelar_viagem_recusada.xml")});
    Aponta(server);
    banco.exec(QStringLiteral("UPDATE torka_ven.romaneio SET status_monitoramento = 'A', protocolo_envio_moni = 4321 "
                              "WHERE sequencial_romaneio = 500"));

    const Envio e = Cancela();
    EXPECT_EQ(e.resultado, 4321);
    EXPECT_EQ(e.mensagem, QStringLiteral("4321 - Viagem cancelada"));
    EXPECT_EQ(Coluna("status_monitoramento").AsString(), QStringLiteral("C"));
    EXPECT_EQ(Coluna("usuario_cancelamento_moni").AsString(), RetornaUsuario());
    EXPECT_FALSE(Coluna("data_cancelamento_moni").isNull());
    EXPECT_EQ(Coluna("protocolo_envio_moni").AsInteger(), 4321);  // the send's columns stay
    EXPECT_EQ(Filhos(e.xmlRetorno, QStringLiteral("CancelarViagemResponse")), QStringList{QStringLiteral("CancelarViagemResponse")});
    EXPECT_EQ(Elemento(e.xmlRetorno, QStringLiteral("Mensagem")), QStringLiteral("Viagem cancelada"));

    const auto pedido = server.requests().at(0);
    EXPECT_EQ(pedido.header("SOAPAction"), "\"http://sivirafull.ravex.com.br/sivirafull/Service.asmx/CancelarViagem\"");
    const QString body = torka::test::XmlCanonico(pedido.body);
    for (const char* esperado : {"}IdViagem\n *\"4321\"", "}Identificador\n *\"500\"", "}Anomalia\n *\"ANOM01\"",
                                 "}Login\n *\"ravex.user\"", "}Senha\n *\"ravex.pass\""})
        EXPECT_TRUE(QRegularExpression(QString::fromLatin1(esperado)).match(body).hasMatch()) << esperado << body.toStdString();

    const Envio recusado = Cancela();
    EXPECT_EQ(recusado.resultado, 0);
    EXPECT_EQ(recusado.mensagem, QStringLiteral("0 - Viagem em andamento"));
    for (const char* coluna : {"status_monitoramento", "data_cancelamento_moni", "usuario_cancelamento_moni"})
        EXPECT_TRUE(Coluna(coluna).isNull()) << coluna;

    // With the flag clear nothing is written, whatever the answer.
    banco.exec(QStringLiteral("UPDATE torka_ven.romaneio SET status_monitoramento = 'M' WHERE sequencial_romaneio = 500"));
    EXPECT_EQ(Cancela(4321, false).resultado, 0);
    EXPECT_EQ(Coluna("status_monitoramento").AsString(), QStringLiteral("M"));
}

TEST(AdicionaLogMonitoramento, LinesGoInTheirColourBoldUnlessBlack)
{
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name};
    QApplication app(argc, argv);
    QTextEdit log;
    AdicionaLogMonitoramento(&log, QStringLiteral("Enviando romaneio 500"), Qt::black);
    AdicionaLogMonitoramento(&log, QStringLiteral("4321 - Viagem importada"), Qt::darkGreen);
    AdicionaLogMonitoramento(&log, QStringLiteral("Erro: 0 - recusada"), Qt::red);
    AdicionaLogMonitoramento(nullptr, QStringLiteral("sem controle"), Qt::red);

    const QTextDocument* doc = log.document();
    ASSERT_EQ(doc->blockCount(), 3);
    struct Linha {
        QString texto;
        QColor cor;
        bool negrito;
    };
    const Linha linhas[] = {{QStringLiteral("Enviando romaneio 500"), Qt::black, false},
                            {QStringLiteral("4321 - Viagem importada"), Qt::darkGreen, true},
                            {QStringLiteral("Erro: 0 - recusada"), Qt::red, true}};
    QTextBlock block = doc->firstBlock();
    for (const Linha& l : linhas) {
        SCOPED_TRACE(l.texto.toStdString());
        EXPECT_EQ(block.text(), l.texto);
        const QTextCharFormat f = block.begin().fragment().charFormat();
        EXPECT_EQ(f.foreground().color(), l.cor);
        EXPECT_EQ(f.fontWeight() == QFont::Bold, l.negrito);
        block = block.next();
    }
}
