// The SafeTrace export on a database file built from db/schema with the seeded loads
// 500 (order 901 of an enrolled client, 902 of a branch sharing its CNPJ root, 903 of
// a client outside) and 600 (orders 911 to 913 of the enrolled client), sent to a
// loopback stand-in of the service.
#include "integrations/safetrace/U_IntegracaoSafeTrace.h"

#include "SourceDir.h"
#include "platform/db/Database.h"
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
        arquivo = pasta.filePath(QStringLiteral("torka.db"));
        Modelo().copyTo(arquivo);
        database = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
        database->Params().Assign(QStringList{"PATH=" + arquivo, "SERVER NAME=" + arquivo, "USER NAME=JOAO",
                                              "PASSWORD=Segredo1", "DEFAULT COMPANY=1"});
        database->Open();
    }
    void TearDown() override
    {
        servidor.reset();
        database.reset();
    }
    void Servico(const QJsonArray& script)
    {
        servidor.emplace(script);
        Dono(QStringLiteral("UPDATE TORKA_VEN.PARAMETROS SET URL_SAFE_TRACE = '%1/envio'").arg(servidor->base()));
    }
    void Dono(const QString& sql) { db::EngineSession::open(arquivo)->execute(sql); }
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

    QTemporaryDir pasta;
    QString arquivo;
    std::unique_ptr<db::Database> database;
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

} // namespace
} // namespace torka::integrations::safetrace
