// The checkout and webhook tests' database: a file built from db/schema with order
// 7001 paid by a Cielo species of charge (API 30 of the console, its token and seven
// resources), its pre-authorised 150.00 in the history, the webhook API 40 with its
// reclassification resource, and JOAO connected with the application and integration
// roles (MARIA with the application role only; INTEGRA, the integrations' own login,
// with both); the console's addresses point at a
// loopback stand-in of the service.
#pragma once

#include "platform/db/ConexaoDono.h"
#include "integrations/checkout/CieloCheckout.h"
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
#include "platform/values/DateTime.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTemporaryDir>

#include <memory>
#include <optional>

// Readable failure messages for texts.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace torka::integrations::checkout::testing {

inline const char* const kCadastros = R"SQL(
INSERT INTO TORKA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA, TOKEN, VALIDADE_TOKEN) VALUES (30, 'Cielo', 'http://127.0.0.1:9', ' cliente-cielo ', ' Segredo-Cielo-42 ', ' tk-guardado-1 ', TO_DATE('2026-12-18 12:00:00', 'YYYY-MM-DD HH24:MI:SS'));
INSERT INTO TORKA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE) VALUES (301, 30, 'Token', '/v2/token');
INSERT INTO TORKA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE) VALUES (302, 30, 'CapturarTransacao', '/v2/orders');
INSERT INTO TORKA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE) VALUES (303, 30, 'CancelarTransacao', '/v2/orders');
INSERT INTO TORKA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE) VALUES (304, 30, 'ConsultarPagamentoCheckoutOrderNumber', '/v2/orders/status');
INSERT INTO TORKA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE) VALUES (305, 30, 'ConsultarLinkPagamento', '/v2/links');
INSERT INTO TORKA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE) VALUES (306, 30, 'ExcluirLinkPagamento', '/v2/links');
INSERT INTO TORKA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE) VALUES (307, 30, 'ConsultarPagamentoIDLink', '/v2/links');
INSERT INTO TORKA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO_INTEGRACAO_API, ID_INTEGRACAO_API) VALUES (7, 'CARTAO CIELO', 1, 30);
INSERT INTO TORKA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO_INTEGRACAO_API, ID_INTEGRACAO_API) VALUES (8, 'OUTRA', 2, 30);
INSERT INTO TORKA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, ID_ESPECIE_COBRANCA, SITUACAO, ID_LINK, ORDER_NUMBER_LINK, CARTAO_SITUACAO) VALUES (7001, 55, 1, 7, 'A', 'lnk-1', 'ON-77', 'A');
INSERT INTO TORKA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, ID_ESPECIE_COBRANCA, SITUACAO, ORDER_NUMBER_LINK) VALUES (7002, 56, 1, 8, 'A', 'ON-78');
INSERT INTO TORKA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA) VALUES (40, 'ValderonWebhooks', 'http://127.0.0.1:9', 'erp', 'Segredo-Hook-77');
INSERT INTO TORKA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE) VALUES (401, 40, 'Reclassificacao', 'api/reclassificacao');
INSERT INTO TORKA_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, SEQUENCIAL_PEDIDO, OPERACAO, VALOR, STATUS) VALUES (0, 7001, 'P', 150, 7)
)SQL";

inline const DateTime kAgora = DateTime::fromQDateTime(QDateTime(QDate(2026, 12, 18), QTime(10, 30, 0)));

inline QJsonObject Uma(const QString& method, const QString& path, int status, const QByteArray& body)
{
    QJsonObject r = test::Resposta(method, path, status, body);
    r.insert(QStringLiteral("times"), 1);
    return r;
}

class CheckoutTest : public ::testing::Test {
public:
    static test::DatabaseModel& Modelo()
    {
        static test::DatabaseModel modelo([](db::EngineSession& dono) {
            db::runScript(dono, QString::fromUtf8(kCadastros));
            for (const char* usuario : {"JOAO", "MARIA"}) {
                db::oracle::createUser(dono, usuario, "Segredo1");
                db::oracle::grantRole(dono, usuario, "TORKA_USER");
                db::oracle::grantCompany(dono, usuario, 1);
            }
            db::oracle::grantRole(dono, "JOAO", "TORKA_INTEGRACAO");
            // The installation's login of the integrations' own connections.
            db::oracle::createUser(dono, "INTEGRA", "Outra2");
            db::oracle::grantRole(dono, "INTEGRA", "TORKA_USER");
            db::oracle::grantRole(dono, "INTEGRA", "TORKA_INTEGRACAO");
            db::oracle::grantCompany(dono, "INTEGRA", 1);
        });
        return modelo;
    }

    void SetUp() override
    {
        db::oracle::PackageRegistry::instance().resetTestHooks();
        // No connection is left on the file laid anew (it would hold it in its log's mode).
        dono_.fecha();
        database.reset();
        arquivo = pasta.filePath(QStringLiteral("torka.db"));
        Modelo().copyTo(arquivo);
        Conecta(QStringLiteral("JOAO"));
    }
    void Conecta(const QString& usuario)
    {
        database.reset();
        database = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
        database->Params().Assign(QStringList{"PATH=" + arquivo, "SERVER NAME=" + arquivo, "USER NAME=" + usuario,
                                              "PASSWORD=Segredo1"});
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
        Dono(QStringLiteral("UPDATE TORKA_MAT.INTEGRACAO_API SET URL = '%1/' WHERE ID_INTEGRACAO_API = 30").arg(servidor->base()));
        Dono(QStringLiteral("UPDATE TORKA_MAT.INTEGRACAO_API SET URL = '%1' WHERE ID_INTEGRACAO_API = 40").arg(servidor->base()));
    }
    TCieloCheckout Cliente()
    {
        TCieloCheckout c;
        c.PreparaConexao = [](TValderonCheckoutConn& conexao) {
            conexao.Agora = [] { return kAgora; };
            conexao.TempoLimiteMs = 3000;
        };
        return c;
    }

    void Dono(const QString& sql) { dono_.execute(arquivo, sql); }
    // Each row's columns joined by blanks, the rows by ";" (numbers with two decimals).
    QString Linhas(const QString& sql)
    {
        return test::LinhasDono(arquivo, sql);
    }
    QString Valor(const QString& sql) { return Linhas(sql); }
    QString CartaoSituacao() { return Valor(QStringLiteral("SELECT cartao_situacao FROM torka_ven.pedido WHERE sequencial_pedido = 7001")); }
    // The history rows this code wrote: operation, status and value in cents.
    QString Historico()
    {
        return Linhas(QStringLiteral("SELECT operacao, status, ROUND(valor * 100) FROM torka_ven.historico_transacao_cartao\n"
                                     " WHERE id_historico_transacao_cartao <> 0 ORDER BY id_historico_transacao_cartao"));
    }
    int Reservas() { return Valor(QStringLiteral("SELECT COUNT(*) FROM torka_ven.transacao_cartao_em_curso")).toInt(); }
    int Envios(const QString& path)
    {
        int n = 0;
        for (const auto& r : servidor->requests())
            n += r.path == path;
        return n;
    }

    QTemporaryDir pasta;
    QString arquivo;
    std::unique_ptr<db::Database> database;
    test::ConexaoDono dono_;
    std::optional<test::ServidorHttpTeste> servidor;
};

} // namespace torka::integrations::checkout::testing
