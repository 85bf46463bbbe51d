// The data grid over a 100,000-row query: opening the query and painting the grid's first page
// (the grid reads only the rows it shows), then scrolling to the end page by page, reading the
// rest on demand; and over 100,000 and 1,000,000 rows, a jump to the last row (the scroll bar's
// End) painted. Reports the rows read and the resident memory (counters rows_read and rss_mb).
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
constexpr int MostRows = 1000000;

// The 100,000-row table, or the 1,000,000-row one.
void SetSelect(Query& query, int rows) {
    query.SQL().SetText(QStringLiteral("SELECT ID, NOME, VALOR, SITUACAO FROM %1 ORDER BY ID")
                            .arg(rows == MostRows ? QStringLiteral("ITEM_GRANDE") : QStringLiteral("ITEM")));
}

struct BenchDatabase {
    std::shared_ptr<EngineSession> session;
    Database database{QStringLiteral("Bench_Grid")};

    bool mostFilled = false;

    BenchDatabase() {
        session = EngineSession::open(QStringLiteral(":memory:"));
        database.SetHandle(session);
        Fill(QStringLiteral("ITEM"), Rows);
    }

    // The 1,000,000-row table is filled when a benchmark first needs it.
    void NeedRows(int rows) {
        if (rows != MostRows || mostFilled) return;
        Fill(QStringLiteral("ITEM_GRANDE"), MostRows);
        mostFilled = true;
    }

    void Fill(const QString& table, int rows) {
        session->execute(QStringLiteral(
            "CREATE TABLE %1 (ID NUMBER(10) NOT NULL, NOME VARCHAR2(40), VALOR NUMBER(15,2), SITUACAO VARCHAR2(1))").arg(table));
        session->startTransaction();
        Query insert(QStringLiteral("Bench_Grid"));
        insert.SQL().SetText(QStringLiteral("INSERT INTO %1 (ID, NOME, VALOR, SITUACAO) VALUES (:id, :nome, :valor, :sit)").arg(table));
        for (int i = 1; i <= rows; ++i) {
            insert.ParamByName(QStringLiteral("id")).SetAsInteger(i);
            insert.ParamByName(QStringLiteral("nome")).SetAsString(QStringLiteral("Fornecedor número %1").arg(i));
            insert.ParamByName(QStringLiteral("valor")).SetAsFloat(i * 1.25);
            insert.ParamByName(QStringLiteral("sit")).SetAsString(i % 2 ? QStringLiteral("A") : QStringLiteral("E"));
            insert.ExecSQL();
        }
        session->commit();
    }
};

BenchDatabase& bench(int rows = Rows) {
    // Headless unless there is a display.
    if (!qEnvironmentVariableIsSet("DISPLAY") && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::Application::Instance();
    static BenchDatabase db;
    db.NeedRows(rows);
    return db;
}

// A grid of 1024 x 768 bound to the open query of a table, and a page to paint it on.
struct GridOnQuery {
    Query query{QStringLiteral("Bench_Grid")};
    DataSource source{&query};
    ui::DBGrid grid;
    QPixmap page;

    explicit GridOnQuery(int rows) {
        SetSelect(query, rows);
        grid.resize(1024, 768);
        query.Open();
        grid.SetDataSource(&source);
        page = QPixmap(grid.size());
    }
    void Paint() { grid.render(&page); }
};

// Opens the query, binds it to a grid of 1024 x 768 and paints the grid once.
void BM_OpenAndPaintFirstPage(benchmark::State& state) {
    bench();
    int shown = 0;
    for (auto _ : state) {
        GridOnQuery g(Rows);
        g.Paint();
        shown = g.grid.Model()->ShownRows();
        benchmark::DoNotOptimize(g.page);
        state.counters["rows_read"] = g.query.FetchedCount();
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
        GridOnQuery g(Rows);
        QScrollBar* bar = g.grid.verticalScrollBar();
        int steps = 0;
        while (true) {
            g.Paint();
            if (bar->value() == bar->maximum() && !g.grid.Model()->canFetchMore({})) break;
            bar->setValue(bar->maximum());  // the view asks for the next batch at the bottom
            ++steps;
        }
        state.counters["rows_read"] = g.query.FetchedCount();
        state.counters["steps"] = steps;
        state.counters["rss_mb"] = bench::ResidenteEmMB();
        state.counters["rss_growth_mb"] = bench::ResidenteEmMB() - before;
    }
}
BENCHMARK(BM_ScrollToTheEnd)->Unit(benchmark::kMillisecond)->Iterations(3);

// Opens the query, paints its first page, jumps to the end and paints the last page.
void BM_JumpToTheLastRow(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    bench(rows);
    for (auto _ : state) {
        GridOnQuery g(rows);
        g.Paint();
        g.grid.verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
        g.Paint();
        ui::DBGrid& grid = g.grid;
        if (grid.rowAt(grid.viewport()->height() - 1) != rows - 1 && grid.rowAt(grid.viewport()->height() / 2) < rows - 40)
            state.SkipWithError("the last row is not shown");
        state.counters["rows_read"] = g.query.FetchedCount();
    }
    state.counters["rss_mb"] = bench::ResidenteEmMB();
}
BENCHMARK(BM_JumpToTheLastRow)->Unit(benchmark::kMillisecond)->Arg(Rows)->Arg(MostRows)->Iterations(3);

} // namespace
