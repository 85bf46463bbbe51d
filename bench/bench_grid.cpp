// The data grid over a 100,000-row query: opening the query and painting the grid's first page
// (the grid reads only the rows it shows), then scrolling to the end, reading the rest on demand.
// Reports the rows read and the resident memory (counters rows_read and rss_mb).
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBGrid.h"
#include "MemoriaProcesso.h"

#include <QPixmap>
#include <QScrollBar>
#include <benchmark/benchmark.h>

using namespace torka;
using namespace torka::db;

namespace {

constexpr int Rows = 100000;
const QString Select = QStringLiteral("SELECT ID, NOME, VALOR, SITUACAO FROM ITEM ORDER BY ID");

struct BenchDatabase {
    std::shared_ptr<EngineSession> session;
    Database database{QStringLiteral("Bench_Grid")};

    BenchDatabase() {
        session = EngineSession::open(QStringLiteral(":memory:"));
        session->execute(QStringLiteral(
            "CREATE TABLE ITEM (ID NUMBER(10) NOT NULL, NOME VARCHAR2(40), VALOR NUMBER(15,2), SITUACAO VARCHAR2(1))"));
        database.SetHandle(session);
        session->startTransaction();
        Query insert(QStringLiteral("Bench_Grid"));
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

BenchDatabase& bench() {
    // Headless unless there is a display.
    if (!qEnvironmentVariableIsSet("DISPLAY") && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::Application::Instance();
    static BenchDatabase db;
    return db;
}

// Opens the query, binds it to a grid of 1024 x 768 and paints the grid once.
void BM_OpenAndPaintFirstPage(benchmark::State& state) {
    bench();
    int shown = 0;
    for (auto _ : state) {
        Query query(QStringLiteral("Bench_Grid"));
        query.SQL().SetText(Select);
        DataSource source(&query);
        ui::DBGrid grid;
        grid.resize(1024, 768);
        query.Open();
        grid.SetDataSource(&source);
        QPixmap page(grid.size());
        grid.render(&page);
        shown = grid.Model()->ShownRows();
        benchmark::DoNotOptimize(page);
        state.counters["rows_read"] = query.FetchedCount();
    }
    state.counters["rows_shown"] = shown;
    state.counters["rss_mb"] = bench::ResidenteEmMB();
}
BENCHMARK(BM_OpenAndPaintFirstPage)->Unit(benchmark::kMillisecond);

// Scrolls page by page to the end as a user would, the grid reading each batch as it comes.
void BM_ScrollToTheEnd(benchmark::State& state) {
    bench();
    for (auto _ : state) {
        const double before = bench::ResidenteEmMB();
        Query query(QStringLiteral("Bench_Grid"));
        query.SQL().SetText(Select);
        DataSource source(&query);
        ui::DBGrid grid;
        grid.resize(1024, 768);
        query.Open();
        grid.SetDataSource(&source);
        QPixmap page(grid.size());
        QScrollBar* bar = grid.verticalScrollBar();
        int steps = 0;
        while (true) {
            grid.render(&page);
            if (bar->value() == bar->maximum() && !grid.Model()->canFetchMore({})) break;
            bar->setValue(bar->maximum());  // the view asks for the next batch at the bottom
            ++steps;
        }
        state.counters["rows_read"] = query.FetchedCount();
        state.counters["steps"] = steps;
        state.counters["rss_mb"] = bench::ResidenteEmMB();
        state.counters["rss_growth_mb"] = bench::ResidenteEmMB() - before;
    }
}
BENCHMARK(BM_ScrollToTheEnd)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
