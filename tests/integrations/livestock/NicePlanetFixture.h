// The NicePlanet tests' database: the console's API "SMGEO" (60) with its resources, the
// company's purchase parameters naming it, rancher 500 known at the service (8801) with
// property 70 (service ids 9901 and link 77) and property 71 unknown there; JOAO with the
// application and integration roles. The API's address points at a loopback stand-in.
#pragma once

#include "integrations/livestock/U_NicePlanetAPI.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseModel.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Schema.h"
#include "platform/db/TestDatabase.h"
#include "platform/db/dialect/OracleDialect.h"
#include "platform/db/dialect/Packages.h"
#include "platform/net/ServidorHttpTeste.h"
#include "platform/ui/ScreenTest.h"

#include <QTemporaryDir>

#include <memory>
#include <optional>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace torka::integrations::testing {

inline const char* const kSmgeo = R"SQL(
INSERT INTO TORKA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, DOMINIO, USUARIO, SENHA) VALUES (60, 'SMGEO', 'http://127.0.0.1:9', 'valderon', 'compras@frigorifico.com.br', 'Senha-Smgeo-9');
INSERT INTO TORKA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE) VALUES (601, 60, 'autenticacao', '/auth');
INSERT INTO TORKA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE) VALUES (602, 60, 'solicitacao', '/solicitacao');
INSERT INTO TORKA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE) VALUES (603, 60, 'SOLICITACAO_CONSULTA', '/solicitacao');
INSERT INTO TORKA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE) VALUES (604, 60, 'monitoramento', '/monitoramento');
INSERT INTO TORKA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE) VALUES (605, 60, 'pecuarista', '/pecuarista');
INSERT INTO TORKA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE) VALUES (606, 60, 'pecuarista_novo', '/pecuarista/novo');
INSERT INTO TORKA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE) VALUES (607, 60, 'propriedade_files_novo', '/propriedade/arquivos');
INSERT INTO TORKA_PEC.PARAMETRO_ORDEM_COMPRA_GADO (CODIGO_EMPRESA, NICEPLANET_ID_API, NICEPLANET_CODIGO_UNIDADE) VALUES (1, 60, 'UN-7');
INSERT INTO TORKA_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (500, 'JOSE PECUARISTA');
INSERT INTO TORKA_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (501, 'MARIA SEM CADASTRO');
INSERT INTO TORKA_PEC.PECUARISTA (ID_PECUARISTA, ID_ENTIDADE, ID_INTEGRACAO) VALUES (1, 500, 8801);
INSERT INTO TORKA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ID_ENTIDADE, DESCRICAO, NUMERO_CAR, CODIGO_FAZENDA_INTEGRACAO, ID_INTEGRACAO_VINCULO) VALUES (70, 500, 'FAZENDA BOA VISTA', 'MT-5102504-ABC', 9901, 77);
INSERT INTO TORKA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ID_ENTIDADE, DESCRICAO, NUMERO_CAR) VALUES (71, 501, 'SITIO NOVO', 'MT-1')
)SQL";

class NicePlanetTest : public ui::testing::ScreenTest {
public:
    static test::DatabaseModel& Modelo()
    {
        static test::DatabaseModel modelo([](db::EngineSession& dono) {
            db::runScript(dono, QString::fromUtf8(kSmgeo));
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
        db::oracle::PackageRegistry::instance().resetTestHooks();
        arquivo = pasta.filePath(QStringLiteral("torka.db"));
        Modelo().copyTo(arquivo);
        database = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
        database->Params().Assign(QStringList{"PATH=" + arquivo, "SERVER NAME=" + arquivo, QStringLiteral("USER NAME=JOAO"),
                                              QStringLiteral("PASSWORD=Segredo1")});
        database->Open();
    }
    void TearDown() override
    {
        servidor.reset();
        database.reset();
        ScreenTest::TearDown();
    }

    void Servico(const QJsonArray& script)
    {
        servidor.emplace(script);
        db::EngineSession::open(arquivo)->execute(
            QStringLiteral("UPDATE TORKA_MAT.INTEGRACAO_API SET URL = '%1' WHERE ID_INTEGRACAO_API = 60").arg(servidor->base()));
    }
    static QJsonObject Autenticado()
    {
        return test::Resposta(QStringLiteral("POST"), QStringLiteral("/auth"), 200,
                              R"({"status":"ok","X-Token":"tk-vivo-123"})");
    }
    // The log rows: resource, key, identifier, situation, message.
    QString Log()
    {
        return test::LinhasDono(arquivo, QStringLiteral("SELECT id_integracao_recurso || '|' || chave || '|' || identificador || '|' ||\n"
                                                        " situacao || '|' || mensagem_retorno FROM torka_mat.integracao_log\n"
                                                        " ORDER BY id_integracao_log"));
    }
    // Every text of the log rows, for the secrets' check.
    QString TextosDoLog()
    {
        return test::LinhasDono(arquivo, QStringLiteral("SELECT json_envio || json_retorno || mensagem_retorno FROM torka_mat.integracao_log"));
    }

    QTemporaryDir pasta;
    QString arquivo;
    std::unique_ptr<db::Database> database;
    std::optional<test::ServidorHttpTeste> servidor;
};

} // namespace torka::integrations::testing
