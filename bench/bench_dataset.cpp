// The dataset layer against raw SQLite stepping: opening a 100,000-row query,
// the time to its first row, and the cost per row of Next with field access.
#include "platform/db/Database.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Query.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace torka;
using namespace torka::db;

namespace {

constexpr int Rows = 100000;
const QString Select = QStringLiteral("SELECT ID, NOME, VALOR, SITUACAO FROM ITEM ORDER BY ID");

// One database for every benchmark: 100,000 rows of a number key, two texts and an amount.
struct BenchDatabase {
    std::shared_ptr<EngineSession> session;
    Database database{QStringLiteral("Bench_Base")};

    BenchDatabase()
    {
        session = EngineSession::open(QStringLiteral(":memory:"));
        session->execute(QStringLiteral(
            "CREATE TABLE ITEM (ID NUMBER(10) NOT NULL, NOME VARCHAR2(40), VALOR NUMBER(15,2), SITUACAO VARCHAR2(1))"));
        session->execute(QStringLiteral("CREATE UNIQUE INDEX ITEM_ID ON ITEM (ID)"));
        session->startTransaction();
        Query insert(QStringLiteral("Bench_Base"));
        database.SetHandle(session);
        insert.SQL().SetText(QStringLiteral("INSERT INTO ITEM (ID, NOME, VALOR, SITUACAO) VALUES (:id, :nome, :valor, :sit)"));
        for (int i = 1; i <= Rows; ++i) {
            insert.ParamByName(QStringLiteral("id")).SetAsInteger(i);
            insert.ParamByName(QStringLiteral("nome")).SetAsString(QStringLiteral("Fornecedor número %1").arg(i));
            insert.ParamByName(QStringLiteral("valor")).SetAsFloat(i * 1.25);
            insert.ParamByName(QStringLiteral("sit")).SetAsString(i % 2 ? QStringLiteral("A") : QStringLiteral("E"));
            insert.ExecSQL();
        }
        session->commit();
    }
};

BenchDatabase& bench()
{
    static BenchDatabase db;
    return db;
}

// Raw stepping, reading every column as the engine holds it.
void BM_RawSqliteFullRead(benchmark::State& state)
{
    sqlite3* db = bench().session->handle();
    const QByteArray sql = Select.toUtf8();
    for (auto _ : state) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr);
        std::int64_t ids = 0;
        double total = 0;
        std::size_t chars = 0;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            ids += sqlite3_column_int64(statement, 0);
            chars += static_cast<std::size_t>(sqlite3_column_bytes(statement, 1));
            (void)sqlite3_column_text(statement, 1);
            total += sqlite3_column_double(statement, 2);
            chars += static_cast<std::size_t>(sqlite3_column_bytes(statement, 3));
        }
        sqlite3_finalize(statement);
        benchmark::DoNotOptimize(ids);
        benchmark::DoNotOptimize(total);
        benchmark::DoNotOptimize(chars);
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}
BENCHMARK(BM_RawSqliteFullRead)->Unit(benchmark::kMillisecond);

// Raw stepping that also makes the library's text of each text column, as any
// caller of the engine that works in QString must.
void BM_RawSqliteFullReadToQString(benchmark::State& state)
{
    sqlite3* db = bench().session->handle();
    const QByteArray sql = Select.toUtf8();
    for (auto _ : state) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr);
        std::int64_t ids = 0;
        double total = 0;
        qsizetype chars = 0;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            ids += sqlite3_column_int64(statement, 0);
            const QString nome = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)),
                                                   sqlite3_column_bytes(statement, 1));
            total += sqlite3_column_double(statement, 2);
            const QString situacao = QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(statement, 3)), sqlite3_column_bytes(statement, 3));
            chars += nome.size() + situacao.size();
        }
        sqlite3_finalize(statement);
        benchmark::DoNotOptimize(ids);
        benchmark::DoNotOptimize(total);
        benchmark::DoNotOptimize(chars);
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}
BENCHMARK(BM_RawSqliteFullReadToQString)->Unit(benchmark::kMillisecond);

// Open, then Next through every row reading each field, as a screen's loop does.
void BM_QueryFullRead(benchmark::State& state)
{
    bench();
    Query q(QStringLiteral("Bench_Base"));
    q.SQL().SetText(Select);
    for (auto _ : state) {
        q.Open();
        Field& id = q.Fields(0);
        Field& nome = q.Fields(1);
        Field& valor = q.Fields(2);
        Field& situacao = q.Fields(3);
        std::int64_t ids = 0;
        double total = 0;
        qsizetype chars = 0;
        while (!q.Eof()) {
            ids += id.AsInteger();
            chars += nome.AsString().size();
            total += valor.AsFloat();
            chars += situacao.AsString().size();
            q.Next();
        }
        q.Close();
        benchmark::DoNotOptimize(ids);
        benchmark::DoNotOptimize(total);
        benchmark::DoNotOptimize(chars);
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}
BENCHMARK(BM_QueryFullRead)->Unit(benchmark::kMillisecond);

// The same loop looking every field up by name in each row.
void BM_QueryFullReadByName(benchmark::State& state)
{
    bench();
    Query q(QStringLiteral("Bench_Base"));
    q.SQL().SetText(Select);
    const QString id = QStringLiteral("ID"), nome = QStringLiteral("NOME"), valor = QStringLiteral("VALOR"),
                  situacao = QStringLiteral("SITUACAO");
    for (auto _ : state) {
        q.Open();
        std::int64_t ids = 0;
        double total = 0;
        qsizetype chars = 0;
        while (!q.Eof()) {
            ids += q.FieldByName(id).AsInteger();
            chars += q.FieldByName(nome).AsString().size();
            total += q.FieldByName(valor).AsFloat();
            chars += q.FieldByName(situacao).AsString().size();
            q.Next();
        }
        q.Close();
        benchmark::DoNotOptimize(ids);
        benchmark::DoNotOptimize(total);
        benchmark::DoNotOptimize(chars);
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}
BENCHMARK(BM_QueryFullReadByName)->Unit(benchmark::kMillisecond);

// Raw: prepare and step to the first row.
void BM_RawSqliteFirstRow(benchmark::State& state)
{
    sqlite3* db = bench().session->handle();
    const QByteArray sql = Select.toUtf8();
    for (auto _ : state) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr);
        sqlite3_step(statement);
        benchmark::DoNotOptimize(sqlite3_column_text(statement, 1));
        sqlite3_finalize(statement);
    }
}
BENCHMARK(BM_RawSqliteFirstRow)->Unit(benchmark::kMicrosecond);

// Open of the 100,000-row query until its first row shows.
void BM_QueryOpenFirstRow(benchmark::State& state)
{
    bench();
    Query q(QStringLiteral("Bench_Base"));
    q.SQL().SetText(Select);
    for (auto _ : state) {
        q.Open();
        benchmark::DoNotOptimize(q.Fields(1).AsString());
        state.PauseTiming();
        q.Close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_QueryOpenFirstRow)->Unit(benchmark::kMicrosecond);

// RecordCount reads every row.
void BM_QueryRecordCount(benchmark::State& state)
{
    bench();
    Query q(QStringLiteral("Bench_Base"));
    q.SQL().SetText(Select);
    for (auto _ : state) {
        q.Open();
        benchmark::DoNotOptimize(q.RecordCount());
        q.Close();
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}
BENCHMARK(BM_QueryRecordCount)->Unit(benchmark::kMillisecond);

// A small statement opened again and again, as a job does per title or per row: one row of
// twelve columns by its key, the key changed at each open. The same query reopened, and a
// query made for each row with the same text (the statement comes from the session's cache).
const QString ByKey = QStringLiteral(
    "SELECT ID, NOME, VALOR, SITUACAO, ID + 1 PROXIMO, NOME || '!' NOME2, VALOR * 2 DOBRO, 'X' FIXO, "
    "SITUACAO S2, ID * 3 TRIPLO, NULL VAZIO, VALOR - 1 MENOS FROM ITEM WHERE ID = :id");

void BM_QueryReopenByKey(benchmark::State& state)
{
    bench();
    Query q(QStringLiteral("Bench_Base"));
    q.SQL().SetText(ByKey);
    int id = 0;
    for (auto _ : state) {
        q.Close();
        q.ParamByName(QStringLiteral("id")).SetAsInteger(1 + id++ % Rows);
        q.Open();
        benchmark::DoNotOptimize(q.FieldByName(QStringLiteral("nome")).AsString());
    }
}
BENCHMARK(BM_QueryReopenByKey)->Unit(benchmark::kMicrosecond);

void BM_NewQueryByKey(benchmark::State& state)
{
    bench();
    int id = 0;
    for (auto _ : state) {
        Query q(QStringLiteral("Bench_Base"));
        q.SQL().SetText(ByKey);
        q.ParamByName(QStringLiteral("id")).SetAsInteger(1 + id++ % Rows);
        q.Open();
        benchmark::DoNotOptimize(q.FieldByName(QStringLiteral("nome")).AsString());
    }
}
BENCHMARK(BM_NewQueryByKey)->Unit(benchmark::kMicrosecond);

} // namespace
