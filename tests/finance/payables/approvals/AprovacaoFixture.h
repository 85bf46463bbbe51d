// A database made from the schema files with a small approval workflow: two
// companies (the first needs two approvals, the second one and offers no
// refusal), five employees (a creator without rights, a visa giver, two
// approvers and a superior of the creator), and one item of each kind awaiting
// visa, with the main connection "Data_Base" on it and the session's user
// switched per case.
#pragma once

#include "platform/db/Database.h"
#include "platform/db/DatabaseModel.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Query.h"
#include "platform/db/Schema.h"
#include "platform/db/dialect/OracleDialect.h"
#include "platform/db/EngineStatement.h"
#include "platform/db/dialect/OracleSession.h"
#include "platform/db/dialect/Packages.h"
#include "SourceDir.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace torka::payables::testing {

// Prepares one seeded approval database for the whole program and gives each test a copy of it,
// with short helpers to run and read SQL there. FillAprovacaoDatabase runs the row list on a
// session, ModeloAprovacao holds the filled model, and AprovacaoFixture::SetUp opens a copy in the
// test's temporary directory. The fixture then puts that session behind the connection
// "Data_Base", which value and records reach by name while exec and call use the database object.
// The current user is state of the same session, so a test calls as() before the statements that
// depend on it.
inline QString sourcePath(const char* relative) { return torka::test::sourcePath(QString::fromLatin1(relative)); }

// The statements run from top to bottom, and two of them work on the titles already inserted: the
// UPDATE gives each one kind 1, and the cost INSERT ... SELECT makes one cost row per title for
// its full value, so title 30001 gets cost 30001 of 1500.5. A title added below them would have
// neither. The key 30001 occurs in several tables, so a key identifies an item only together with
// its kind.
inline const char* const kAprovacaoRows[] = {
    "INSERT INTO TORKA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Frigorífico Um')",
    "INSERT INTO TORKA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'Frigorífico Dois')",
    "INSERT INTO TORKA_FIN.PARAMETROS (CODIGO_EMPRESA, QTDE_APROVACAO_FINANCEIRA, HABILITA_NAO_APROVAR) VALUES (1, 2, 1)",
    "INSERT INTO TORKA_FIN.PARAMETROS (CODIGO_EMPRESA, QTDE_APROVACAO_FINANCEIRA, HABILITA_NAO_APROVAR) VALUES (2, NULL, 0)",
    "INSERT INTO TORKA_RH.FUNCIONARIO (USERNAME, CODIGO_FUNCIONARIO, NOME, APROVACAO_PAGAMENTO, APROVACAO_MODO) "
    "VALUES ('ANA', 1, 'Ana Criadora', 0, 'N')",
    "INSERT INTO TORKA_RH.FUNCIONARIO (USERNAME, CODIGO_FUNCIONARIO, NOME, APROVACAO_PAGAMENTO, APROVACAO_MODO) "
    "VALUES ('VITOR', 2, 'Vitor Visto', 1, 'V')",
    "INSERT INTO TORKA_RH.FUNCIONARIO (USERNAME, CODIGO_FUNCIONARIO, NOME, APROVACAO_PAGAMENTO, APROVACAO_MODO) "
    "VALUES ('ALICE', 3, 'Alice Aprovadora', 1, 'A')",
    "INSERT INTO TORKA_RH.FUNCIONARIO (USERNAME, CODIGO_FUNCIONARIO, NOME, APROVACAO_PAGAMENTO, APROVACAO_MODO) "
    "VALUES ('BETO', 4, 'Beto Aprovador', 1, 'A')",
    "INSERT INTO TORKA_RH.FUNCIONARIO (USERNAME, CODIGO_FUNCIONARIO, NOME, APROVACAO_PAGAMENTO, APROVACAO_MODO) "
    "VALUES ('CAIO', 5, 'Caio Sem Direito', 0, 'A')",
    "INSERT INTO TORKA_RH.FUNCIONARIO_SUBORDINADO (CODIGO_FUNCIONARIO, CODIGO_SUBORDINADO, APROVACAO_TITULO) VALUES (3, 1, 1)",
    // Titles: 30001 and 30002 of company 1 by ANA, 30003 of company 1 by ALICE,
    // 30004 of company 1 dated in its closed January, 30005 of company 2 by ANA.
    "INSERT INTO TORKA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO, DATA_EMISSAO, "
    "DATA_VENCIMENTO, VALOR, ORIGEM, USUARIO_CRIACAO, SITUACAO_APROVACAO) VALUES "
    "(30001, 1, 'NF-1', DATE '2026-11-02', DATE '2026-12-20', 1500.5, 'D', 'ANA', 'N')",
    "INSERT INTO TORKA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO, DATA_EMISSAO, "
    "DATA_VENCIMENTO, VALOR, ORIGEM, USUARIO_CRIACAO, SITUACAO_APROVACAO) VALUES "
    "(30002, 1, 'NF-2', DATE '2026-11-03', DATE '2026-12-21', 200, 'D', 'ANA', 'N')",
    "INSERT INTO TORKA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO, DATA_EMISSAO, "
    "DATA_VENCIMENTO, VALOR, ORIGEM, USUARIO_CRIACAO, SITUACAO_APROVACAO) VALUES "
    "(30003, 1, 'NF-3', DATE '2026-11-04', DATE '2026-12-22', 300, 'D', 'ALICE', 'N')",
    "INSERT INTO TORKA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO, DATA_EMISSAO, "
    "DATA_VENCIMENTO, VALOR, ORIGEM, USUARIO_CRIACAO, SITUACAO_APROVACAO) VALUES "
    "(30004, 1, 'NF-4', DATE '2026-01-15', DATE '2026-12-23', 400, 'D', 'ANA', 'V')",
    "INSERT INTO TORKA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO, DATA_EMISSAO, "
    "DATA_VENCIMENTO, VALOR, ORIGEM, USUARIO_CRIACAO, SITUACAO_APROVACAO) VALUES "
    "(30005, 2, 'NF-5', DATE '2026-11-05', DATE '2026-12-24', 500, 'D', 'ANA', 'N')",
    "UPDATE TORKA_FIN.TITULO_PAGAR SET SEQUENCIAL_ESPECIE_TITULO = 1",
    "INSERT INTO TORKA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO_ESPECIE_TITULO) VALUES (1, 'DUP', 'Duplicata')",
    "INSERT INTO TORKA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO) VALUES ('3101', 'Matéria-prima')",
    "INSERT INTO TORKA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO) VALUES ('3205', 'Tarifas bancárias')",
    "INSERT INTO TORKA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO) VALUES ('110', 'Abate')",
    "INSERT INTO TORKA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO, "
    "CODIGO_OBJETO_CUSTO, VALOR) SELECT SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, '3101', '110', VALOR "
    "FROM TORKA_FIN.TITULO_PAGAR",
    "INSERT INTO TORKA_FIN.HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO, DESCRICAO, SOLICITA_APROVACAO) VALUES (1, 'Tarifa', 1)",
    "INSERT INTO TORKA_FIS.FECHAMENTO_PERIODO (CODIGO_EMPRESA, DATA_INICIAL, DATA_FINAL) "
    "VALUES (1, DATE '2026-01-01', DATE '2026-01-31')",
    "INSERT INTO TORKA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE, DATA, VALOR, "
    "CODIGO_ESPECIE_MOVIMENTO, CODIGO_HISTORICO, CODIGO_EMPENHO, DOCUMENTO, NOMINAL, USUARIO_CRIACAO, SITUACAO_APROVACAO) "
    "VALUES (30001, 1, 2, DATE '2026-11-10', 75, 'DB', 1, '3205', 'TAR-11', 'Banco do Brasil', 'ANA', 'N')",
    "INSERT INTO TORKA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA) VALUES (30001, 1)",
    "INSERT INTO TORKA_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA, DESCRICAO, NECESSITA_APROVACAO) VALUES (30001, 'Abatimento', 1)",
    "INSERT INTO TORKA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, SEQUENCIAL_TITULO_RECEBER, ID_INSTRUCAO_COBRANCA, "
    "DATA, USUARIO_CRIACAO, SITUACAO_APROVACAO) VALUES (30001, 30001, 30001, DATE '2026-11-11', 'ANA', 'N')",
    "INSERT INTO TORKA_FIN.OCORRENCIA_PAGAR (ID_OCORRENCIA_PAGAR, DESCRICAO, NECESSITA_APROVACAO) VALUES (30001, 'Prorrogação', 1)",
    "INSERT INTO TORKA_FIN.HISTORICO_OCORRENCIA (ID_HISTORICO_OCORRENCIA, SEQUENCIAL_TITULO_PAGAR, ID_OCORRENCIA_PAGAR, "
    "DATA, USUARIO, SITUACAO_APROVACAO) VALUES (30001, 30002, 30001, DATE '2026-11-12', 'ANA', 'N')",
};

// Creates the schema, the missing movement table and the rows on a session.
inline void FillAprovacaoDatabase(db::EngineSession& session)
{
    // All rows go in under one transaction; an exception from any of them leaves before the
    // commit.
    session.startTransaction();
    // The rows hold accented text such as 'Frigorífico', hence fromUtf8 where plain ASCII literals
    // elsewhere use fromLatin1.
    for (const char* row : kAprovacaoRows)
        session.execute(QString::fromUtf8(row));
    session.commit();
}

// The schema files with the rows above, made once for the program.
inline test::DatabaseModel& ModeloAprovacao()
{
    // Built on the first call and kept until the program ends. The function is inline, so test
    // files that include this header share this one model, and a changed row reaches the tests of
    // all of them.
    static test::DatabaseModel modelo(FillAprovacaoDatabase);
    return modelo;
}

// The payables package's updated value, where the build has none yet: the title's value.
inline void DefineValorAtualizado()
{
    auto& registry = db::oracle::PackageRegistry::instance();
    // An empty canonical name is taken to mean that nothing is defined yet. An existing definition
    // is kept, which matters because each SetUp comes through here.
    if (!registry.canonical({"TORKA_FIN", "PKG_TITULO_PAGAR", "VALOR_ATUALIZADO"}).empty())
        return;
    registry.define("TORKA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO",
                    [](db::oracle::OracleSession& s, std::vector<db::oracle::SqlValue>& args) {
                        // This statement goes straight to the engine's handle, so it uses the
                        // engine's table name: TORKA_FIN.TITULO_PAGAR is torka_fin__titulo_pagar
                        // here.
                        db::EngineStatement st(s.db, "SELECT valor FROM torka_fin__titulo_pagar WHERE sequencial_titulo_pagar = ?1");
                        // Statement parameters count from 1, arguments from 0. A call without
                        // arguments throws std::out_of_range from at().
                        st.bind(1, args.at(0).number());
                        // A key without a title gives NULL, not 0; title 30001 gives 1500.5.
                        return st.step() ? db::oracle::SqlValue::of(st.real(0)) : db::oracle::SqlValue::null();
                    },
                    "the title's value (a test's stand-in)");
}

class AprovacaoFixture : public ::testing::Test {
protected:
    // Each step needs the one before: the path for the copy, the copy for the handle. A derived
    // fixture that overrides this must call it first, before it touches session or database.
    void SetUp() override
    {
        path = dir.filePath(QStringLiteral("torka.db"));
        session = ModeloAprovacao().openCopy(path);
        // value and records look the connection up by this exact name, so the three places must
        // change together.
        database = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
        database->SetHandle(session);
        DefineValorAtualizado();
    }
    // Drops the connection while the session and the temporary directory still exist.
    void TearDown() override { database.reset(); }

    void exec(const QString& sql) { database->Execute(sql); }
    // Sets the user directly in the session's state, without a login, and it stays until the next
    // call. Functions that also take a user name as an argument need the same name passed to them.
    void as(const char* user) { db::oracle::OracleDialect::stateOf(*session)->user = user; }

    // Returns the first column of the first row and ignores further rows. No row gives a null
    // QString, which Qt compares as equal to an empty one.
    QString value(const QString& sql)
    {
        db::Query q(QStringLiteral("Data_Base"));
        q.SQL().SetText(sql);
        q.Open();
        const QString v = q.Eof() ? QString() : q.Fields(0).AsString();
        q.Close();
        return v;
    }
    // The approval records of an item as "TIPO:USUARIO,..." in id order.
    QString records(const char* keyColumn, double key)
    {
        db::Query q(QStringLiteral("Data_Base"));
        // A column name cannot be a bound parameter, so it is put into the text while the key is
        // bound. The ORDER BY makes the result comparable as one string: a visa by VITOR followed
        // by ALICE's approval reads "V:VITOR,A:ALICE".
        q.SQL().SetText(QStringLiteral("SELECT TIPO || ':' || USUARIO FROM TORKA_FIN.TITULO_PAGAR_APROVACAO WHERE %1 = :CHAVE "
                                       "ORDER BY ID_TITULO_PAGAR_APROVACAO")
                            .arg(QLatin1String(keyColumn)));
        q.ParamByName(QStringLiteral("CHAVE")).SetAsFloat(key);
        q.Open();
        QStringList all;
        for (; !q.Eof(); q.Next())
            all << q.Fields(0).AsString();
        q.Close();
        // An item without records gives an empty string.
        return all.join(QLatin1Char(','));
    }
    // Runs a block of the package; the error's text, empty when it went through.
    QString call(const QString& block)
    {
        try {
            // The semicolon after the block is added here, so callers pass the call without one.
            // An error raised in the block skips the COMMIT.
            database->Execute(QStringLiteral(" BEGIN %1; COMMIT; END; ").arg(block));
            return {};
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
    }

    // Declared first and therefore destroyed last: QTemporaryDir deletes its directory, with the
    // database file in it, after the members below have let go.
    QTemporaryDir dir;
    QString path;
    // Held here as well as given to the connection, so that as() and derived fixtures can work on
    // the session directly.
    std::shared_ptr<db::EngineSession> session;
    std::unique_ptr<db::Database> database;
};

} // namespace torka::payables::testing
