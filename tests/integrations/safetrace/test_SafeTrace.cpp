// The SafeTrace export on a database file built from db/schema with the seeded loads
// 500 (order 901 of an enrolled client, 902 of a branch sharing its CNPJ root, 903 of
// a client outside) and 600 (orders 911 to 913 of the enrolled client), sent to a
// loopback stand-in of the service.
#include "platform/db/ConexaoDono.h"
#include "integrations/safetrace/U_IntegracaoSafeTrace.h"

#include "ProcessFiles.h"
#include "SourceDir.h"
#include "../RespostasHostis.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseLinks.h"
#include "platform/db/DatabaseModel.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/TestDatabase.h"
#include "platform/db/Schema.h"
#include "platform/db/dialect/OracleDialect.h"
#include "platform/db/dialect/Packages.h"
#include "platform/net/ServidorHttpTeste.h"
#include "platform/values/Exceptions.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>
#include <optional>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace torka::integrations::safetrace {
namespace {

QString Arquivo(const QString& nome)
{
    QFile f(test::sourcePath(QStringLiteral("tests/integrations/safetrace/data/") + nome));
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

QJsonObject Uma(int status, const QByteArray& body)
{
    QJsonObject r = test::Resposta(QStringLiteral("POST"), QStringLiteral("/envio"), status, body);
    r.insert(QStringLiteral("times"), 1);
    return r;
}

class SafeTraceTest : public ::testing::Test {
public:
    static test::DatabaseModel& Modelo()
    {
        static test::DatabaseModel modelo([](db::EngineSession& dono) {
            db::runScript(dono, Arquivo(QStringLiteral("cadastros.sql")));
            db::oracle::createUser(dono, "JOAO", "Segredo1");
            db::oracle::grantRole(dono, "JOAO", "TORKA_USER");
            db::oracle::grantCompany(dono, "JOAO", 1);
        });
        return modelo;
    }
    void SetUp() override
    {
        db::oracle::PackageRegistry::instance().resetTestHooks();
        // A run started by another test works on that test's file.
        arquivo = qEnvironmentVariable("TORKA_SAFETRACE_BANCO");
        if (arquivo.isEmpty()) {
            arquivo = pasta.filePath(QStringLiteral("torka.db"));
            Modelo().copyTo(arquivo);
        }
        database = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
        database->Params().Assign(QStringList{"PATH=" + arquivo, "SERVER NAME=" + arquivo, "USER NAME=JOAO",
                                              "PASSWORD=Segredo1", "DEFAULT COMPANY=1"});
        database->Open();
    }
    void TearDown() override
    {
        dono_.fecha();
        servidor.reset();
        database.reset();
    }
    void Servico(const QJsonArray& script)
    {
        servidor.emplace(script);
        Dono(QStringLiteral("UPDATE TORKA_VEN.PARAMETROS SET URL_SAFE_TRACE = '%1/envio'").arg(servidor->base()));
    }
    void Dono(const QString& sql) { dono_.execute(arquivo, sql); }
    QString Linhas(const QString& sql)
    {
        return test::LinhasDono(arquivo, sql);
    }
    // The raised message, empty when nothing was raised.
    QString Envia(double romaneio)
    {
        QString mensagem;
        try {
            EnviaPedidoSafeTrace(mensagem, 1, 1, romaneio);
        } catch (const Exception& erro) {
            return erro.Message();
        }
        return {};
    }

    // Starts this program again exporting the load on this test's file, stopped at the
    // point given (or running through); waits until it holds the file.
    void Inicia(QProcess& filho, double romaneio, const QString& pausa = {})
    {
        test::startTestChild(filho, QStringLiteral("SafeTraceTest.OutraEstacaoExportaACarga"),
                             {{QStringLiteral("TORKA_SAFETRACE_BANCO"), arquivo},
                              {QStringLiteral("TORKA_SAFETRACE_ROMANEIO"), QString::number(romaneio)},
                              {QStringLiteral("TORKA_TEST_PAUSE_AT"), pausa}});
        ASSERT_TRUE(filho.waitForStarted());
    }
    // Waits for the started run to stop at its point, then kills it.
    void MataNaPausa(QProcess& filho, const QString& pausa)
    {
        QByteArray saida;
        ASSERT_TRUE(test::waitForMarker(filho, "TORKA_TEST_PAUSE_AT " + pausa.toUtf8() + ' ', saida)) << saida.toStdString();
        filho.kill();
        filho.waitForFinished();
    }
    // The order numbers of the documents the service received, in order.
    QStringList PedidosRecebidos() const
    {
        static const QRegularExpression numero(QStringLiteral("<numeroPedido>(\\d+)</numeroPedido>"));
        QStringList pedidos;
        for (const auto& r : servidor->requests())
            pedidos << numero.match(QString::fromUtf8(r.body)).captured(1);
        return pedidos;
    }
    // The last document the service received, empty when none.
    QString Enviado()
    {
        const auto pedidos = servidor->requests();
        return pedidos.isEmpty() ? QString() : QString::fromUtf8(pedidos.last().body);
    }
    // The claim of a run killed half-way made older than the default ten minutes.
    void EnvelheceReserva() { Dono(QStringLiteral("UPDATE TORKA_VEN.SAFETRACE SET RESERVADO_EM = SYSDATE - 11 / 1440")); }

    QTemporaryDir pasta;
    QString arquivo;
    std::unique_ptr<db::Database> database;
    test::ConexaoDono dono_;
    std::optional<test::ServidorHttpTeste> servidor;
};

TEST_F(SafeTraceTest, ExportOffOrWithoutSettingsWritesNothing)
{
    Dono(QStringLiteral("UPDATE TORKA_VEN.PARAMETROS SET INTEGRA_SAFE_TRACE = 0"));
    EXPECT_EQ(Envia(500), QString());
    Dono(QStringLiteral("DELETE FROM TORKA_VEN.PARAMETROS"));
    EXPECT_EQ(Envia(500), QString());
    EXPECT_EQ(Linhas(QStringLiteral("SELECT COUNT(*) FROM torka_ven.safetrace_pedido")), QStringLiteral("0"));
}

TEST_F(SafeTraceTest, MissingSettingRaisesItsMessageBeforeWriting)
{
    const struct {
        const char* coluna;
        const char* valor;
        const char* mensagem;
    } casos[] = {
        {"URL_SAFE_TRACE", "http://127.0.0.1:9/envio", "URL do webservice não está parametrizado!"},
        {"USUARIO_SAFE_TRACE", "frigo", "O Usuário do webservice não está parametrizado!"},
        {"SENHA_SAFE_TRACE", "Segredo-ST-9", "A Senha do webservice não está parametrizado!"},
        {"DESTINATARIO_SAFE_TRACE", "rastreio@frigo.example",
         "O email do destinatário de Notificação em caso de falha de envio/estrutura não está parametrizado!"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.coluna);
        const QString coluna = QString::fromLatin1(caso.coluna);
        Dono(QStringLiteral("UPDATE TORKA_VEN.PARAMETROS SET %1 = '  '").arg(coluna));
        EXPECT_EQ(Envia(500), QString::fromUtf8(caso.mensagem));
        Dono(QStringLiteral("UPDATE TORKA_VEN.PARAMETROS SET %1 = '%2'").arg(coluna, QString::fromLatin1(caso.valor)));
    }
    EXPECT_EQ(Linhas(QStringLiteral("SELECT COUNT(*) FROM torka_ven.safetrace")), QStringLiteral("0"));
    EXPECT_EQ(Linhas(QStringLiteral("SELECT COUNT(*) FROM torka.notificacao")), QStringLiteral("0"));
}

TEST_F(SafeTraceTest, EnrolledOrdersAreStoredAndOnlyTheEnrolledClientsSent)
{
    Servico({Uma(200, "OK"), Uma(200, "OK")});
    EXPECT_EQ(Envia(500), QString());
    const QString golden = Arquivo(QStringLiteral("pedido-901.xml"));
    // 902's client shares the root: stored, not sent; 903's client is outside.
    EXPECT_EQ(Linhas(QStringLiteral("SELECT sequencial_pedido, situacao, enviado_manual FROM torka_ven.safetrace_pedido ORDER BY 1")),
              QStringLiteral("901 E 0;902 E 0"));
    EXPECT_EQ(Linhas(QStringLiteral("SELECT xml_remessa FROM torka_ven.safetrace_pedido WHERE sequencial_pedido = 901")), golden);
    EXPECT_EQ(Linhas(QStringLiteral("SELECT situacao, enviado_manual, NVL2(data_envio, 1, 0), usuario_envio FROM torka_ven.safetrace")),
              QStringLiteral("E 0 1 JOAO"));
    const auto pedidos = servidor->requests();
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(QString::fromUtf8(pedidos[0].body), golden + u'\n');
    EXPECT_EQ(pedidos[0].header("Authorization"), "Basic " + QByteArray("frigo:Segredo-ST-9").toBase64());
    // The job read the password through the secrets' routine: the clerk's own SQL reads none
    // of it, and the file keeps it sealed.
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT senha_safe_trace, usuario_safe_trace FROM torka_ven.parametros WHERE codigo_empresa = 1"));
    q.Open();
    EXPECT_TRUE(q.Fields(0).IsNull());
    EXPECT_EQ(q.Fields(1).AsString(), QStringLiteral(" frigo "));
    EXPECT_TRUE(Linhas(QStringLiteral("SELECT senha_safe_trace FROM torka_ven.parametros")).startsWith(u"selo1:"));
}

TEST_F(SafeTraceTest, FailingReplyMarksTheLoadPendingQueuesANoticeAndStopsTheLoad)
{
    Servico({Uma(200, "recebido"), Uma(200, "Estrutura invalida: falha no campo caixas")});
    EXPECT_EQ(Envia(600), QStringLiteral("Falha no envio do XML. Erro: Estrutura invalida: falha no campo caixas Pedido: 912"));
    EXPECT_EQ(servidor->requests().size(), 2);
    EXPECT_EQ(Linhas(QStringLiteral("SELECT sequencial_pedido FROM torka_ven.safetrace_pedido ORDER BY 1")),
              QStringLiteral("911;912"));
    EXPECT_EQ(Linhas(QStringLiteral("SELECT situacao, NVL2(data_envio, 1, 0) FROM torka_ven.safetrace")), QStringLiteral("P 1"));
    EXPECT_EQ(Linhas(QStringLiteral("SELECT n.tipo, n.remetente, n.destinatario, n.assunto, n.mensagem, n.enviado, n.tabela,\n"
                                    "       n.codigo_empresa, n.id_processo_notificacao, n.usuario_criacao,\n"
                                    "       DECODE(n.chave, TO_CHAR(s.id_safetrace), 'chave', n.chave)\n"
                                    "  FROM torka.notificacao n, torka_ven.safetrace s")),
              QStringLiteral("E erp@frigo.example rastreio@frigo.example SafeTrace Romaneio 600 falhou: Estrutura invalida: "
                             "falha no campo caixas 0 TORKA_VEN.SAFETRACE 1 5 JOAO chave"));
}

TEST_F(SafeTraceTest, UnreachableServiceFailsTheLoadWithTheDefaultNotice)
{
    Dono(QStringLiteral("DELETE FROM TORKA.AUTO_TEXTO"));
    EXPECT_TRUE(Envia(600).startsWith(QStringLiteral("Falha no envio do XML. Erro: Falha na comunicação com o WebService Safe Trace ")));
    EXPECT_EQ(Linhas(QStringLiteral("SELECT situacao, NVL2(data_envio, 1, 0) FROM torka_ven.safetrace")), QStringLiteral("P 0"));
    EXPECT_EQ(Linhas(QStringLiteral("SELECT assunto, mensagem FROM torka.notificacao")),
              QStringLiteral("Falha envio/estrutura Integração Safe Trace Falha ao enviar o XML de Integração Safe Trace para o "
                             "romanenio 600."));
}

// The other workstation's run of the tests below; skipped on its own.
TEST_F(SafeTraceTest, OutraEstacaoExportaACarga)
{
    if (qEnvironmentVariableIsEmpty("TORKA_SAFETRACE_ROMANEIO"))
        GTEST_SKIP() << "started only by the tests below";
    const QString erro = Envia(qEnvironmentVariable("TORKA_SAFETRACE_ROMANEIO").toDouble());
    std::fprintf(stderr, "SAFETRACE_FIM %s\n", erro.toUtf8().constData());
}

TEST_F(SafeTraceTest, TwoWorkstationsExportingOneLoadSendEachOrderOnce)
{
    // Slow answers keep the first run's sends open while the second one starts.
    QJsonObject lenta = test::Resposta(QStringLiteral("POST"), QStringLiteral("/envio"), 200, "OK");
    lenta.insert(QStringLiteral("delay"), 0.3);
    Servico({lenta});
    QProcess a, b;
    Inicia(a, 600);
    Inicia(b, 600);
    ASSERT_TRUE(a.waitForFinished(120000));
    ASSERT_TRUE(b.waitForFinished(120000));
    const QString fins = QString::fromUtf8(a.readAllStandardError() + b.readAllStandardError());
    EXPECT_EQ(fins.count(QStringLiteral("SAFETRACE_FIM")), 2) << fins.toStdString();
    EXPECT_EQ(PedidosRecebidos(), (QStringList{"911", "912", "913"}));
    EXPECT_EQ(Linhas(QStringLiteral("SELECT situacao, NVL2(reservado_por, 1, 0) FROM torka_ven.safetrace")), QStringLiteral("E 0"));
    EXPECT_EQ(Linhas(QStringLiteral("SELECT situacao FROM torka_ven.safetrace_pedido ORDER BY sequencial_pedido")),
              QStringLiteral("E;E;E"));
    // A later export finds every order sent.
    EXPECT_EQ(Envia(600), QString());
    EXPECT_EQ(servidor->requests().size(), 3);
}

TEST_F(SafeTraceTest, RunKilledBeforeSendingHoldsTheLoadUntilItsClaimIsStale)
{
    Servico({test::Resposta(QStringLiteral("POST"), QStringLiteral("/envio"), 200, "OK")});
    QProcess filho;
    Inicia(filho, 500, QStringLiteral("safetrace.antes_envio"));
    MataNaPausa(filho, QStringLiteral("safetrace.antes_envio"));
    EXPECT_EQ(Linhas(QStringLiteral("SELECT sequencial_pedido, situacao FROM torka_ven.safetrace_pedido")), QStringLiteral("901 P"));
    EXPECT_EQ(Linhas(QStringLiteral("SELECT situacao FROM torka_ven.safetrace")), QStringLiteral("P"));
    // The claim is fresh: refused, nothing sent, no notice.
    EXPECT_EQ(Envia(500), QStringLiteral("O romaneio 500 já está sendo enviado ao Safe Trace por outra estação."));
    EXPECT_TRUE(servidor->requests().isEmpty());
    EXPECT_EQ(Linhas(QStringLiteral("SELECT COUNT(*) FROM torka.notificacao")), QStringLiteral("0"));
    EnvelheceReserva();
    EXPECT_EQ(Envia(500), QString());
    EXPECT_EQ(PedidosRecebidos(), QStringList{"901"});
    EXPECT_EQ(Linhas(QStringLiteral("SELECT sequencial_pedido, situacao FROM torka_ven.safetrace_pedido ORDER BY 1")),
              QStringLiteral("901 E;902 E"));
    EXPECT_EQ(Linhas(QStringLiteral("SELECT situacao, NVL2(reservado_por, 1, 0) FROM torka_ven.safetrace")), QStringLiteral("E 0"));
}

// Sent but not marked: the service's answer is lost with the run, so the next run sends
// that order again (never the ones marked before it).
TEST_F(SafeTraceTest, RunKilledAfterSendingBeforeMarkingResendsOnlyThatOrder)
{
    Servico({test::Resposta(QStringLiteral("POST"), QStringLiteral("/envio"), 200, "OK")});
    Dono(QStringLiteral("UPDATE TORKA_VEN.PARAMETROS SET MINUTOS_RESERVA_SAFE_TRACE = 30"));
    QProcess filho;
    Inicia(filho, 600, QStringLiteral("safetrace.apos_envio"));
    MataNaPausa(filho, QStringLiteral("safetrace.apos_envio"));
    EXPECT_EQ(PedidosRecebidos(), QStringList{"911"});
    // Eleven minutes are within the configured thirty.
    EnvelheceReserva();
    EXPECT_EQ(Envia(600), QStringLiteral("O romaneio 600 já está sendo enviado ao Safe Trace por outra estação."));
    Dono(QStringLiteral("UPDATE TORKA_VEN.SAFETRACE SET RESERVADO_EM = SYSDATE - 31 / 1440"));
    EXPECT_EQ(Envia(600), QString());
    EXPECT_EQ(PedidosRecebidos(), (QStringList{"911", "911", "912", "913"}));
    EXPECT_EQ(Envia(600), QString());
    EXPECT_EQ(servidor->requests().size(), 4);
}

TEST(SafeTraceSql, IdListAndDatabaseLink)
{
    EXPECT_EQ(ListaIdsSql({12, 7, -3}), QStringLiteral("12,7,-3"));
    EXPECT_EQ(ListaIdsSql({}), QString());
    const QStringList links{QStringLiteral("PLANTA_SUL"), QStringLiteral("matriz.frigo")};
    EXPECT_EQ(LinkBancoSafeTrace(QStringLiteral(" planta_sul "), links), QStringLiteral("planta_sul"));
    EXPECT_EQ(LinkBancoSafeTrace(QStringLiteral("MATRIZ.FRIGO"), links), QStringLiteral("MATRIZ.FRIGO"));
    EXPECT_EQ(LinkBancoSafeTrace(QString(), links), QString());
    for (const char* nome : {"PLANTA_NORTE", "PLANTA_SUL x", "PLANTA_SUL--", "dual, torka.usuario", "1PLANTA"}) {
        SCOPED_TRACE(nome);
        EXPECT_THROW(LinkBancoSafeTrace(QString::fromLatin1(nome), links), Exception);
    }
}

// Only a success status with a body is a delivered document: a redirect (not followed), an
// empty success, a cut body or one past the limit leave the order to be sent again, with the
// load pending and a notice queued; the same process then sends the load. (The answer's text
// is this export's own form, so a well-formed text is not judged further.)
TEST_F(SafeTraceTest, ARedirectOrAnEmptyAnswerIsNotADeliveredDocument)
{
    for (const auto& c : integrations::testing::RespostasHostis(QStringLiteral("POST"), QStringLiteral("/envio"), "recebido")) {
        const QString nome = QString::fromUtf8(c.nome);
        if (nome != u"redirect" && nome != u"empty success" && nome != u"cut short" && nome != u"past the answer limit")
            continue;
        SCOPED_TRACE(c.nome);
        servidor.reset();
        dono_.fecha();
        database.reset();
        SetUp();
        Servico({c.resposta, Uma(200, "recebido"), Uma(200, "recebido"), Uma(200, "recebido")});
        EXPECT_TRUE(Envia(600).startsWith(QStringLiteral("Falha no envio do XML. Erro: Falha na comunicação com o WebService Safe Trace ")));
        EXPECT_EQ(servidor->requests().size(), 1);
        EXPECT_EQ(Linhas(QStringLiteral("SELECT COUNT(*) FROM torka_ven.safetrace_pedido WHERE situacao = 'E'")), QStringLiteral("0"));
        EXPECT_EQ(Linhas(QStringLiteral("SELECT situacao FROM torka_ven.safetrace")), QStringLiteral("P"));
        EXPECT_EQ(Linhas(QStringLiteral("SELECT COUNT(*) FROM torka.notificacao")), QStringLiteral("1"));

        EXPECT_EQ(Envia(600), QString());
        EXPECT_EQ(PedidosRecebidos(), (QStringList{"911", "911", "912", "913"}));
        EXPECT_EQ(Linhas(QStringLiteral("SELECT situacao FROM torka_ven.safetrace_pedido ORDER BY sequencial_pedido")),
                  QStringLiteral("E;E;E"));
    }
}

// The basic credentials never go over plain HTTP to another machine.
TEST_F(SafeTraceTest, APlainHttpAddressIsRefusedBeforeSending)
{
    Servico({Uma(200, "recebido")});
    Dono(QStringLiteral("UPDATE TORKA_VEN.PARAMETROS SET URL_SAFE_TRACE = 'http://safetrace.exemplo.com.br:%1/envio'").arg(servidor->port()));
    const QString erro = Envia(600);
    EXPECT_TRUE(erro.contains(QStringLiteral("sem criptografia"))) << erro.toStdString();
    EXPECT_TRUE(servidor->requests().isEmpty());
    EXPECT_EQ(Linhas(QStringLiteral("SELECT COUNT(*) FROM torka_ven.safetrace_pedido WHERE situacao = 'E'")), QStringLiteral("0"));
}

} // namespace
} // namespace torka::integrations::safetrace

namespace torka::integrations::safetrace {
namespace {

// Load 700: order 921 of the enrolled client with an outgoing invoice and three boxes: two of
// a deboning (table 990) whose weighing leads to one slaughtered animal, one of a table (995)
// that reprocessed a box of 990 (its weighing has no slaughter record), whose entry comes
// through 990's weighing with the purchase order's owner.
class CaixasSafeTraceTest : public SafeTraceTest {
public:
    void SetUp() override
    {
        SafeTraceTest::SetUp();
        db::runScript(*db::EngineSession::open(arquivo), Arquivo(QStringLiteral("caixas.sql")));
    }
};

// The boxes with their product (the company's EAN of standard 13, first 13 digits), weight,
// box number (15 characters), deboning date, the raw material's slaughter date and SIF, the
// invoice, pallet and buyer; the entries of the animal behind them, by either path.
TEST_F(CaixasSafeTraceTest, TheBoxesAndTheirSlaughterEntry)
{
    Servico({Uma(200, "OK")});
    EXPECT_EQ(Envia(700), QString());
    const QString golden = Arquivo(QStringLiteral("pedido-921.xml"));
    EXPECT_EQ(Enviado(), golden);
    EXPECT_EQ(Linhas(QStringLiteral("SELECT xml_remessa FROM torka_ven.safetrace_pedido WHERE sequencial_pedido = 921")) + u'\n',
              golden);
}

// Without local slaughter records a box takes its raw material's date and SIF from its
// production order (or its received item); a product without a numeric code fails the load.
TEST_F(CaixasSafeTraceTest, RawMaterialAndAProductWithoutCode)
{
    Dono(QStringLiteral("DELETE FROM TORKA_PEC.REGISTRO_ABATE"));
    Servico({Uma(200, "OK")});
    EXPECT_EQ(Envia(700), QString());
    EXPECT_TRUE(Enviado().contains(u"<loteDesossa><inter>2026-12-13 UTC</inter></loteDesossa><sifFrigorifico>1111</sifFrigorifico>"))
        << Enviado().toStdString();
    EXPECT_TRUE(Enviado().contains(u"<loteDesossa><inter>2026-12-12 UTC</inter></loteDesossa><sifFrigorifico>1111</sifFrigorifico>"));
    EXPECT_TRUE(Enviado().contains(u"<tipoProteina/>"));

    Dono(QStringLiteral("DELETE FROM TORKA_VEN.PRODUTO_EAN"));
    Dono(QStringLiteral("UPDATE TORKA_VEN.PRODUTO SET CODIGO_BARRA = 'SEM-EAN' WHERE SEQUENCIAL_PRODUTO = 801"));
    Dono(QStringLiteral("DELETE FROM TORKA_VEN.SAFETRACE_PEDIDO"));
    Servico({Uma(200, "OK")});
    EXPECT_EQ(Envia(700), QStringLiteral("Falha no envio do XML. Erro: Erro na geração dos dados de Integração Safe Trace: "
                                         "'SEM-EAN' não é um valor inteiro válido"));
    EXPECT_TRUE(servidor->requests().isEmpty());
    EXPECT_EQ(Linhas(QStringLiteral("SELECT situacao FROM torka_ven.safetrace WHERE sequencial_romaneio = 700")), u"P");
}

} // namespace
} // namespace torka::integrations::safetrace

namespace torka::integrations::safetrace {
namespace {

// Load 800: order 931 with one box of table 970, deboned here from a quartered box received
// from company 2. The animal behind it was slaughtered at that plant: its record, carcass,
// batch, purchase order, property and the plant itself are in the plant's own database file,
// which TORKA.UNIDADE names as the link PLANTA_SUL and the installation configures.
class PlantaSafeTraceTest : public SafeTraceTest {
public:
    static test::DatabaseModel& ModeloPlanta()
    {
        static test::DatabaseModel modelo([](db::EngineSession& dono) {
            db::runScript(dono, Arquivo(QStringLiteral("planta-sul.sql")));
            db::oracle::createUser(dono, "JOAO", "Segredo1");
            db::oracle::grantRole(dono, "JOAO", "TORKA_USER");
        });
        return modelo;
    }
    void SetUp() override
    {
        planta = pastaPlanta.filePath(QStringLiteral("planta-sul.db"));
        ModeloPlanta().copyTo(planta);
        db::SetDatabaseLink(QStringLiteral("PLANTA_SUL"), planta);
        SafeTraceTest::SetUp();
        db::runScript(*db::EngineSession::open(arquivo), Arquivo(QStringLiteral("planta-local.sql")));
    }
    void TearDown() override
    {
        SafeTraceTest::TearDown();
        db::SetDatabaseLink(QStringLiteral("PLANTA_SUL"), QString());
    }

    QTemporaryDir pastaPlanta;
    QString planta;
};

// The entry of the box's animal comes from the plant's file: its slaughter, carcass, batch,
// purchase order, property (CNPJ of its own), producer invoice, GTA and species, and the
// slaughtering plant; the deboning and the box are this database's.
TEST_F(PlantaSafeTraceTest, EntriesOfAnotherPlantAreReadThroughItsLink)
{
    Servico({Uma(200, "OK")});
    EXPECT_EQ(Envia(800), QString());
    const QString golden = Arquivo(QStringLiteral("pedido-931.xml"));
    EXPECT_EQ(Enviado(), golden);
    EXPECT_EQ(Linhas(QStringLiteral("SELECT xml_remessa FROM torka_ven.safetrace_pedido WHERE sequencial_pedido = 931")) + u'\n',
              golden);
    // Nothing of the plant's rows was copied here, and the plant's file is unchanged.
    EXPECT_EQ(Linhas(QStringLiteral("SELECT COUNT(*) FROM torka_pec.registro_abate")), u"0");
    EXPECT_EQ(test::LinhasDono(planta, QStringLiteral("SELECT COUNT(*) FROM torka_ven.safetrace_pedido")), u"0");
}

// A link the installation does not configure, or a name that is no identifier, fails the
// load before anything is sent; a unit without link reads the local entries only.
TEST_F(PlantaSafeTraceTest, AnUnconfiguredOrMalformedLinkFailsTheLoad)
{
    db::SetDatabaseLink(QStringLiteral("PLANTA_SUL"), QString());
    Servico({Uma(200, "OK")});
    EXPECT_EQ(Envia(800), QStringLiteral("Falha no envio do XML. Erro: Erro na geração dos dados de Integração Safe Trace: "
                                         "Link de banco de dados inválido: PLANTA_SUL"));
    Dono(QStringLiteral("UPDATE TORKA.UNIDADE SET DBLINK = 'PLANTA_SUL x' WHERE CODIGO_EMPRESA = 2"));
    EXPECT_EQ(Envia(800), QStringLiteral("Falha no envio do XML. Erro: Erro na geração dos dados de Integração Safe Trace: "
                                         "Link de banco de dados inválido: PLANTA_SUL x"));
    EXPECT_TRUE(servidor->requests().isEmpty());
    EXPECT_EQ(Linhas(QStringLiteral("SELECT situacao FROM torka_ven.safetrace WHERE sequencial_romaneio = 800")), u"P");

    Dono(QStringLiteral("UPDATE TORKA.UNIDADE SET DBLINK = NULL"));
    EXPECT_EQ(Envia(800), QString());
    EXPECT_TRUE(Enviado().contains(u"<entradas/>")) << Enviado().toStdString();
    EXPECT_TRUE(Enviado().contains(u"<idCaixa>CXP1</idCaixa>"));
}

} // namespace
} // namespace torka::integrations::safetrace
