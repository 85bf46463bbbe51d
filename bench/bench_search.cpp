// The search dialog TF_PesquisaGlobal5 over a 100,000-row product table with an index on its
// description: opening the dialog until its grid has painted the first page, and a search by a
// typed prefix until the grid has painted the rows found. Each run is a real modal run of the
// dialog (offscreen unless there is a display). Counters: rows_read (rows the query read),
// rows_shown (rows the grid made known).
#include "core/forms/C_PesquisaGlobal5.h"
#include "platform/db/Database.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"

#include <QComboBox>
#include <QPixmap>
#include <QRadioButton>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <functional>

using namespace torka;

namespace {

constexpr int Rows = 100000;
const QString Select =
    QStringLiteral("SELECT CODIGO \"Código\", DESCRICAO \"Descrição\", UNIDADE \"Unidade\" FROM PRODUTO ORDER BY CODIGO");

struct BenchDatabase {
    std::shared_ptr<db::EngineSession> session;
    db::Database database{QStringLiteral("Data_Base")};

    BenchDatabase() {
        session = db::EngineSession::open(QStringLiteral(":memory:"));
        session->execute(QStringLiteral(
            "CREATE TABLE PRODUTO (CODIGO NUMBER(10) NOT NULL, DESCRICAO VARCHAR2(60), UNIDADE VARCHAR2(3))"));
        database.SetHandle(session);
        session->startTransaction();
        db::Query insert(QStringLiteral("Data_Base"));
        insert.SQL().SetText(QStringLiteral("INSERT INTO PRODUTO (CODIGO, DESCRICAO, UNIDADE) VALUES (:c, :d, :u)"));
        for (int i = 1; i <= Rows; ++i) {
            insert.ParamByName(QStringLiteral("c")).SetAsInteger(i);
            insert.ParamByName(QStringLiteral("d")).SetAsString(QStringLiteral("PRODUTO %1 AÇO INOX").arg(i));
            insert.ParamByName(QStringLiteral("u")).SetAsString(i % 3 ? QStringLiteral("UN") : QStringLiteral("KG"));
            insert.ExecSQL();
        }
        session->commit();
        session->execute(QStringLiteral("CREATE INDEX PRODUTO_DESCRICAO ON PRODUTO (DESCRICAO)"));
    }
};

forms::TF_PesquisaGlobal5& dialog() {
    if (!qEnvironmentVariableIsSet("DISPLAY") && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::Application::Instance();
    static BenchDatabase db;
    static forms::TF_PesquisaGlobal5* tela = ui::NewForm<forms::TF_PesquisaGlobal5>();
    return *tela;
}

// What the user sees: the grid painted once.
int PaintGrid(forms::TF_PesquisaGlobal5& tela) {
    QPixmap page(tela.DBGrid1->size());
    tela.DBGrid1->render(&page);
    benchmark::DoNotOptimize(page);
    return tela.DBGrid1->Model()->ShownRows();
}

// Runs one modal Open of the dialog; inside it runs dentro, then cancels.
void OneRun(forms::TF_PesquisaGlobal5& tela, const std::function<void()>& dentro) {
    QTimer::singleShot(0, &tela, [&] {
        dentro();
        tela.B_Cancela->Click();
    });
    tela.Open(Select, 1, 2, 1, forms::pgWordSearch);
}

// From the call of Open to the first page of the grid painted.
void BM_OpenShowsTheFirstPage(benchmark::State& state) {
    forms::TF_PesquisaGlobal5& tela = dialog();
    int read = 0, shown = 0;
    for (auto _ : state) {
        OneRun(tela, [&] {
            shown = PaintGrid(tela);
            read = tela.Query.FetchedCount();
            state.PauseTiming();  // the cancel and the closing are not the user's wait
        });
        state.ResumeTiming();
    }
    state.counters["rows_read"] = read;
    state.counters["rows_shown"] = shown;
}
BENCHMARK(BM_OpenShowsTheFirstPage)->Unit(benchmark::kMillisecond);

// A search by a typed prefix (11 products start with "PRODUTO 1234") until the grid has painted
// what it found. Range 0: "Idêntico" (the column as stored, the index can serve it);
// 1: "Maiúsculas" (Upper of the column against the typed text in capitals).
void BM_SearchByPrefix(benchmark::State& state) {
    forms::TF_PesquisaGlobal5& tela = dialog();
    const bool maiusculas = state.range(0) == 1;
    int read = 0, shown = 0;
    OneRun(tela, [&] {
        tela.ComboBox1->setCurrentIndex(tela.ComboBox1->findText(QStringLiteral("Descrição")));
        tela.ComboBox2->setCurrentIndex(tela.ComboBox2->findText(QStringLiteral("Iniciado")));
        (maiusculas ? tela.RadioMaiuscula : tela.RadioIdentico)->setChecked(true);
        tela.Word_Search->SetText(maiusculas ? QStringLiteral("produto 1234") : QStringLiteral("PRODUTO 1234"));
        for (auto _ : state) {
            tela.B_Localiza->Click();
            shown = PaintGrid(tela);
        }
        read = tela.Query.FetchedCount();
    });
    state.counters["rows_read"] = read;
    state.counters["rows_shown"] = shown;
    state.SetLabel(maiusculas ? "Maiusculas" : "Identico");
}
BENCHMARK(BM_SearchByPrefix)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
