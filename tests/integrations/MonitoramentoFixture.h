// The trip-monitoring tests: a database file built from db/schema with a company
// monitored by PathFind (API 10 of the console, its login and five resources), a
// load of two orders on one route, and JOAO connected as "Data_Base" with the
// application and integration roles; the console's address points at a loopback
// stand-in of the provider that answers from a script of recorded replies.
#pragma once

#include "platform/system/SeloSegredo.h"
#include "platform/db/ConexaoDono.h"
#include "integrations/trip_monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseModel.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Schema.h"
#include "platform/db/dialect/OracleDialect.h"
#include "platform/net/ServidorHttpTeste.h"
#include "platform/ui/ScreenTest.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace torka::integrations::testing {

inline const char* const kCadastrosMonitoramento = R"SQL(
INSERT INTO TORKA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_MONITORAMENTO_VIAGEM, LAYOUT_INTEGRACAO, ID_API_CARGA_PATHFIND, ID_API_CARGA_TRAFEGUS, CODIGO_PGR_PADRAO) VALUES (1, 1, 'P', 10, 20, NULL);
INSERT INTO TORKA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, DOMINIO, USUARIO, SENHA) VALUES (10, 'PathFind', 'http://127.0.0.1:9', ' OP77 ', ' frigorifico ', ' Senha-PF-9931 ');
INSERT INTO TORKA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE) VALUES (101, 10, 'Authenticate', '/auth/login');
INSERT INTO TORKA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE) VALUES (102, 10, 'confirmarCarregamento', '/loading/confirm');
INSERT INTO TORKA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE) VALUES (103, 10, 'consultarliberacaoViagem', '/routes/:idRoute/release');
INSERT INTO TORKA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE) VALUES (104, 10, 'liberarViagem', '/routes/:idRoute/release');
INSERT INTO TORKA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE) VALUES (105, 10, 'consultaliberacaoViagem', '/routes/:idRoute/release/status');
INSERT INTO TORKA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE) VALUES (106, 10, 'reverterliberacaoViagem', '/routes/:idRoute/revert');
INSERT INTO TORKA_RH.FUNCIONARIO (USERNAME, CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE) VALUES ('MOTORISTA7', 7, 'JOSE DA SILVA', 70);
INSERT INTO TORKA_VEN.ENTIDADE (ID_ENTIDADE, ATIVA, CPF_CNPJ) VALUES (70, 1, '11144477735');
INSERT INTO TORKA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, PLACA, TIPO_RODADO) VALUES (3, 'TRUCK BAU', 'ABC 1D23', '4');
INSERT INTO TORKA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, CODIGO_MOTORISTA, CODIGO_VEICULO) VALUES (500, 1, 7, 3);
INSERT INTO TORKA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, ROTA_MONITORAMENTO_ID, ROTA_MONITORAMENTO_POI) VALUES (9001, 1, 'R-1', 'POI-A');
INSERT INTO TORKA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, ROTA_MONITORAMENTO_ID, ROTA_MONITORAMENTO_POI) VALUES (9002, 1, 'R-1', 'POI-B');
INSERT INTO TORKA_VEN.ITEM_ROMANEIO (SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO) VALUES (500, 9001);
INSERT INTO TORKA_VEN.ITEM_ROMANEIO (SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO) VALUES (500, 9002)
)SQL";

inline const QString kSenhaApi = QStringLiteral("Senha-PF-9931");

class MonitoramentoTest : public ui::testing::ScreenTest {
public:
    static test::DatabaseModel& Modelo()
    {
        static test::DatabaseModel modelo([](db::EngineSession& dono) {
            db::runScript(dono, QString::fromUtf8(kCadastrosMonitoramento));
            db::oracle::createUser(dono, "JOAO", "Segredo1");
            db::oracle::grantRole(dono, "JOAO", "TORKA_USER");
            db::oracle::grantRole(dono, "JOAO", "TORKA_INTEGRACAO");
            db::oracle::grantCompany(dono, "JOAO", 1);
        });
        return modelo;
    }

    void SetUp() override
    {
        ScreenTest::SetUp();
        arquivo = pasta.filePath(QStringLiteral("torka.db"));
        BancoNovo();
    }
    // A new copy of the model, JOAO connected to it.
    void BancoNovo() { Conecta(QStringLiteral("JOAO"), QStringLiteral("Segredo1"), true); }
    void Conecta(const QString& usuario, const QString& senha, bool copia = false)
    {
        database.reset();
        if (copia) {
            // No connection is left on the file laid anew (it would hold it in its log's mode).
            dono_.fecha();
            Modelo().copyTo(arquivo);
        }
        database = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
        database->Params().Assign(QStringList{"PATH=" + arquivo, "SERVER NAME=" + arquivo, "USER NAME=" + usuario,
                                              "PASSWORD=" + senha});
        database->Open();
    }
    void TearDown() override
    {
        dono_.fecha();
        servidor.reset();
        database.reset();
        ScreenTest::TearDown();
    }

    // The stand-in answering the script; the console's API points at it.
    void Provedor(const QJsonArray& script)
    {
        servidor.emplace(script);
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_MAT.INTEGRACAO_API SET URL = '%1' WHERE ID_INTEGRACAO_API = 10")
                            .arg(servidor->base()));
    }

    // A form as the e-document managers make it: company 1, load 500, shown to nobody.
    TF_IntegracaoMonitoramentoViagens* Form()
    {
        auto* form = new TF_IntegracaoMonitoramentoViagens();
        form->vCodigoEmpresa = 1;
        form->vSequencialRomaneio = 500;
        form->Agora = [this] { return agora; };
        form->TempoLimiteMs = 2000;
        form->FormShow(nullptr);
        return form;
    }

    void ExecutaComoDono(const QString& sql) { dono_.execute(arquivo, sql); }
    // On JOAO's own connection, whose open datasets would keep another connection waiting.
    void Executa(const QString& sql)
    {
        db::Query q;
        q.SQL().SetText(sql);
        q.ExecSQL();
    }
    QString ValorDono(const QString& sql)
    {
        db::Database base(QStringLiteral("Dono"));
        base.SetHandle(dono_.sessao(arquivo));
        db::Query q(QStringLiteral("Dono"));
        q.SQL().SetText(sql);
        q.Open();
        const QString valor = q.IsEmpty() || q.Fields(0).IsNull() ? QString() : q.Fields(0).AsString();
        q.Close();
        base.SetHandle(nullptr);
        return valor;
    }
    // The console's live token as the jobs read it (kept sealed in the file).
    QString TokenApi()
    {
        const QString selado = ValorDono(QStringLiteral("SELECT token FROM torka_mat.integracao_api WHERE id_integracao_api = 10"));
        return selado.isEmpty() ? QString() : system::AbreSegredo(selado, QStringLiteral("INTEGRACAO_API_TOKEN"));
    }
    QString Estado() { return ValorDono(QStringLiteral("SELECT status_monitoramento FROM torka_ven.romaneio WHERE sequencial_romaneio = 500")); }
    int Logs() { return ValorDono(QStringLiteral("SELECT COUNT(*) FROM torka_mat.integracao_log")).toInt(); }

    struct Log {
        QString recurso, identificador, chave, situacao, envio, retorno, mensagem;
        int resolve = 0;
    };
    // The log rows in the order they were written.
    std::vector<Log> LinhasLog()
    {
        db::Database base(QStringLiteral("Dono"));
        base.SetHandle(dono_.sessao(arquivo));
        std::vector<Log> linhas;
        {
            db::Query q(QStringLiteral("Dono"));
            q.SQL().SetText(QStringLiteral(
                "SELECT r.nome_recurso, l.identificador, l.chave, l.situacao, l.json_envio, l.json_retorno,\n"
                "       l.mensagem_retorno, l.resolve_integracao\n"
                "  FROM torka_mat.integracao_log l, torka_mat.integracao_recurso r\n"
                " WHERE r.id_integracao_recurso = l.id_integracao_recurso ORDER BY l.id_integracao_log"));
            for (q.Open(); !q.Eof(); q.Next())
                linhas.push_back({q.Fields(0).AsString(), q.Fields(1).AsString(), q.Fields(2).AsString(),
                                  q.Fields(3).AsString(), q.Fields(4).AsString(), q.Fields(5).AsString(),
                                  q.Fields(6).AsString(), q.Fields(7).AsInteger()});
        }
        base.SetHandle(nullptr);
        return linhas;
    }
    // The login resource's pointer set to so many minutes before now, with a stored token.
    void TokenGuardado(const QString& token, int minutosAtras)
    {
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_MAT.INTEGRACAO_API SET TOKEN = '%1' WHERE ID_INTEGRACAO_API = 10").arg(token));
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_MAT.INTEGRACAO_RECURSO SET PONTEIRO_INTEGRACAO = '%1' WHERE ID_INTEGRACAO_RECURSO = 101")
                            .arg(TextoPonteiro(DateTime::fromQDateTime(agora.toQDateTime().addSecs(-60 * minutosAtras)))));
    }

    // A new database whose load is in the state, with a token stored ten minutes ago, and
    // no stand-in yet.
    void CargaNoEstado(const QString& estado)
    {
        servidor.reset();
        BancoNovo();
        Executa(QStringLiteral("UPDATE TORKA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = '%1'").arg(estado));
        TokenGuardado(QStringLiteral("tk-guardado"), 10);
    }

    QTemporaryDir pasta;
    QString arquivo;
    std::unique_ptr<db::Database> database;
    test::ConexaoDono dono_;
    std::optional<test::ServidorHttpTeste> servidor;
    DateTime agora = DateTime::fromQDateTime(QDateTime(QDate(2026, 12, 18), QTime(10, 30, 0)));
};

// A reply of the stand-in for a method and path, served once unless told otherwise.
inline QJsonObject Uma(const QString& method, const QString& path, int status, const QByteArray& body, int vezes = 1)
{
    QJsonObject r = test::Resposta(method, path, status, body);
    if (vezes > 0)
        r.insert(QStringLiteral("times"), vezes);
    return r;
}

// The database file a workstation case runs on.
inline const char* const kBancoEstacao = "TORKA_TESTE_MONITORAMENTO_BANCO";

// One workstation: this program running only the case `filtro` on the database file, as a
// process of its own, started.
inline std::unique_ptr<QProcess> ProcessoEstacao(const char* filtro, const QString& arquivo)
{
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kBancoEstacao), arquivo);
    // The workstation runs its one case, whatever shard or filter this process runs.
    for (const char* nome : {"GTEST_SHARD_INDEX", "GTEST_TOTAL_SHARDS", "GTEST_SHARD_STATUS_FILE", "GTEST_FILTER"})
        env.remove(QString::fromLatin1(nome));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p->setProcessEnvironment(env);
    p->setProgram(QCoreApplication::applicationFilePath());
    p->setArguments({QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=") + QLatin1String(filtro)});
    p->setProcessChannelMode(QProcess::MergedChannels);
    p->start();
    EXPECT_TRUE(p->waitForStarted(30000));
    return p;
}

inline const QByteArray kLoginOk = R"({"token":"tk-live-77aa","expiresIn":7200})";

} // namespace torka::integrations::testing
