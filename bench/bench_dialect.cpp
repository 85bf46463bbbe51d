// Cost of the Oracle stand-in: translating a typical 2 KB list statement (each
// time, and from the session's cache by text), and reading 100,000 rows through
// the dialect side by side with the same query written for SQLite directly.
#include "platform/db/EngineSession.h"
#include "platform/db/dialect/OracleDialect.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QString>

using namespace torka;
using namespace torka::db;

namespace {

// A list form's statement as the library writes them: joins, (+), NVL/DECODE,
// TO_CHAR masks, parameters, marker comments.
const char* const listStatement = R"(SELECT /*PRG #7990*/ T.SEQUENCIAL_TITULO_PAGAR "Sequencial",
       T.NUMERO_TITULO "Número Título",
       T.CODIGO_EMPRESA "Empresa",
       E.RAZAO_SOCIAL "Razão Social",
       T.CODIGO_FORNECEDOR "Fornecedor",
       F.NOME "Nome Fornecedor",
       TO_CHAR(T.DATA_EMISSAO, 'DD/MM/YYYY') "Emissão",
       TO_CHAR(T.DATA_VENCIMENTO, 'DD/MM/YYYY') "Vencimento",
       T.VALOR_TITULO "Valor",
       NVL(T.VALOR_PAGO, 0) "Valor Pago",
       NVL(T.VALOR_TITULO, 0) - NVL(T.VALOR_PAGO, 0) "Saldo",
       DECODE(T.SITUACAO, 'A', 'Aberto', 'P', 'Pago', 'C', 'Cancelado', 'Outro') "Situação",
       SUBSTR(T.OBSERVACAO, 1, 255) "Observação",
       NVL(M.DESCRICAO, '<sem modalidade>') "Modalidade",
       TRUNC(SYSDATE) - TRUNC(T.DATA_VENCIMENTO) "Dias Atraso",
       CASE WHEN T.DATA_VENCIMENTO < TRUNC(SYSDATE) AND T.SITUACAO = 'A' THEN 1 ELSE 0 END "Vencido",
       UPPER(F.NOME) || ' - ' || T.NUMERO_TITULO "Descrição"
  FROM TORKA_FIN.TITULO_PAGAR T,
       TORKA_FIS.EMPRESA E,
       TORKA_MAT.FORNECEDOR F,
       TORKA_FIN.TITULO_PAGAR_MODALIDADE M
 WHERE E.CODIGO_EMPRESA = T.CODIGO_EMPRESA
   AND F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR
   AND M.ID_TITULO_PAGAR_MODALIDADE (+) = T.ID_TITULO_PAGAR_MODALIDADE
   /*CRITERIO-EMPRESA(I)*/ AND (T.CODIGO_EMPRESA = :codigo_empresa OR :codigo_empresa = 0) /*CRITERIO-EMPRESA(F)*/
   /*CRITERIO-FORNECEDOR(R) AND T.CODIGO_FORNECEDOR = ::codigo_fornecedor CRITERIO-FORNECEDOR(R)*/
   AND T.DATA_VENCIMENTO BETWEEN :data_inicial AND :data_final
   AND T.SITUACAO IN ('A', 'P')
   AND NVL(T.CANCELADO, 0) = 0
   AND T.CODIGO_EMPRESA IN (SELECT P.CODIGO_EMPRESA FROM TORKA.EMPRESAS_PERMITIDAS P)
   AND NOT EXISTS (SELECT 1 FROM TORKA_FIN.ITEM_PAGAMENTO_ELETRONICO I
                    WHERE I.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR
                      AND (I.RETORNO <> 'O' OR I.RETORNO IS NULL))
/* Clausula WHERE */
/* Clausula ORDER BY */
ORDER BY T.DATA_VENCIMENTO, T.NUMERO_TITULO)";

std::shared_ptr<EngineSession> listDatabase()
{
    auto session = EngineSession::open(QStringLiteral(":memory:"));
    const char* const ddl[] = {
        "CREATE TABLE TORKA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR NUMBER(15) PRIMARY KEY, NUMERO_TITULO VARCHAR2(20), "
        "CODIGO_EMPRESA NUMBER(5), CODIGO_FORNECEDOR NUMBER(10), DATA_EMISSAO DATE, DATA_VENCIMENTO DATE, "
        "VALOR_TITULO NUMBER(15,2), VALOR_PAGO NUMBER(15,2), SITUACAO CHAR(1), OBSERVACAO VARCHAR2(2000), "
        "ID_TITULO_PAGAR_MODALIDADE NUMBER(10), CANCELADO NUMBER(1))",
        "CREATE TABLE TORKA_FIS.EMPRESA (CODIGO_EMPRESA NUMBER(5) PRIMARY KEY, RAZAO_SOCIAL VARCHAR2(60))",
        "CREATE TABLE TORKA_MAT.FORNECEDOR (CODIGO_FORNECEDOR NUMBER(10) PRIMARY KEY, NOME VARCHAR2(60))",
        "CREATE TABLE TORKA_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE NUMBER(10) PRIMARY KEY, DESCRICAO VARCHAR2(60))",
        "CREATE TABLE TORKA_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO NUMBER(15), SEQUENCIAL_TITULO_PAGAR NUMBER(15), RETORNO CHAR(1))",
    };
    for (const char* sql : ddl)
        session->execute(QString::fromUtf8(sql));
    return session;
}

void BM_TranslateListStatementUncached(benchmark::State& state)
{
    auto session = listDatabase();
    const QString statement = QString::fromUtf8(listStatement);
    for (auto _ : state) {
        auto translation = session->dialect().translate(statement);
        benchmark::DoNotOptimize(translation);
    }
    state.counters["bytes"] = static_cast<double>(statement.toUtf8().size());
}
BENCHMARK(BM_TranslateListStatementUncached)->Unit(benchmark::kMicrosecond);

void BM_TranslateListStatementCached(benchmark::State& state)
{
    auto session = listDatabase();
    const QString statement = QString::fromUtf8(listStatement);
    session->translate(statement);
    for (auto _ : state) {
        auto translation = session->translate(statement);
        benchmark::DoNotOptimize(translation);
    }
}
BENCHMARK(BM_TranslateListStatementCached)->Unit(benchmark::kMicrosecond);

constexpr int rowCount = 100000;

std::shared_ptr<EngineSession> itemDatabase()
{
    auto session = EngineSession::open(QStringLiteral(":memory:"));
    session->execute("CREATE TABLE TORKA.ITEM (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(40), VALOR NUMBER(15,2), DATA DATE)");
    session->exec("BEGIN");
    session->exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
                  "INSERT INTO torka__item SELECT i, 'item ' || i, i * 1.25, '2026-03-15 00:00:00' FROM n");
    session->exec("COMMIT");
    return session;
}

// Reads every row of a prepared statement, as a dataset fetches them.
long long readAll(sqlite3_stmt* st)
{
    long long sum = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        sum += sqlite3_column_int64(st, 0);
        benchmark::DoNotOptimize(sqlite3_column_text(st, 1));
        sum += static_cast<long long>(sqlite3_column_double(st, 2));
        benchmark::DoNotOptimize(sqlite3_column_text(st, 3));
    }
    return sum;
}

void BM_Query100kRowsThroughDialect(benchmark::State& state)
{
    auto session = itemDatabase();
    const QString statement = QStringLiteral("SELECT I.ID, I.NOME, NVL(I.VALOR, 0) VALOR, I.DATA FROM TORKA.ITEM I WHERE I.VALOR >= :valor");
    ParameterValues params{{QStringLiteral("valor"), Variant(0.0)}};
    for (auto _ : state) {
        auto translation = session->translate(statement);
        sqlite3_stmt* st = session->acquireStatement(translation->sqliteText);
        bindParameters(st, params);
        benchmark::DoNotOptimize(readAll(st));
        session->releaseStatement(st);
    }
    state.SetItemsProcessed(state.iterations() * rowCount);
}
BENCHMARK(BM_Query100kRowsThroughDialect)->Unit(benchmark::kMillisecond);

void BM_Query100kRowsDirectSqlite(benchmark::State& state)
{
    auto session = itemDatabase();
    const std::string sql = "SELECT ID, NOME, coalesce(VALOR, 0), DATA FROM torka__item WHERE VALOR >= ?1";
    for (auto _ : state) {
        sqlite3_stmt* st = session->acquireStatement(sql);
        sqlite3_bind_double(st, 1, 0.0);
        benchmark::DoNotOptimize(readAll(st));
        session->releaseStatement(st);
    }
    state.SetItemsProcessed(state.iterations() * rowCount);
}
BENCHMARK(BM_Query100kRowsDirectSqlite)->Unit(benchmark::kMillisecond);

} // namespace
