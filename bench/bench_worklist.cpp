// The approval worklist on 20,000, 100,000 and 1,000,000 payable titles of a subordinate
// (the argument), all but 1,000 of them pending: the list opened as the screen reads it (a
// page at a time) and its first page read; the whole list read at once; the footer's totals
// added up as the screen adds them (one aggregate statement); the screen itself
// opened offscreen by the visa giver until the grid has painted its first rows (counters:
// linhas_pintadas, the rows the grid held then; rodape_ms, until the footer shows its
// totals; pico_mb, the process's peak memory, and anonima_mb, the part of the resident set
// that is not the database file's mapped pages, at the end); and 1,000 selected visaed
// titles approved, as the worklist's action runs them (one transaction, a block per row), on
// 20,000.
#include "finance/payables/approvals/AprovacaoAcoes.h"
#include "finance/payables/approvals/ListaAprovacao.h"
#include "finance/payables/approvals/ListaAprovacaoTotais.h"
#include "finance/payables/approvals/U_AprovacaoTituloPagar.h"
#include "platform/ui/Application.h"
#include "platform/ui/CxGrid.h"
#include "platform/db/Database.h"
#include "platform/db/EngineSession.h"
#include "platform/db/PagedQuery.h"
#include "platform/db/Query.h"
#include "platform/db/Schema.h"
#include "platform/db/dialect/OracleDialect.h"
#include "platform/db/dialect/OracleSession.h"
#include "SourceDir.h"
#include "MemoriaProcesso.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <string>

using namespace torka;

namespace {

constexpr int kAprovados = 1000;

struct Bancada {
    QTemporaryDir dir;
    std::shared_ptr<db::EngineSession> session;
    std::unique_ptr<db::Database> database;

    explicit Bancada(int itens)
    {
        session = db::createDatabase(dir.filePath(QStringLiteral("torka.db")),
                                     torka::test::sourcePath(QStringLiteral("db/schema")));
        session->exec(
            "INSERT INTO torka_fis__empresa (codigo_empresa, razao_social) VALUES (1, 'Frigorífico');"
            "INSERT INTO torka_fin__parametros (codigo_empresa, qtde_aprovacao_financeira, habilita_nao_aprovar) VALUES (1, 2, 1);"
            "INSERT INTO torka_rh__funcionario (username, codigo_funcionario, nome, aprovacao_pagamento, aprovacao_modo) "
            "VALUES ('ANA', 1, 'Ana', 0, 'N'), ('VITOR', 2, 'Vitor', 1, 'V'), ('ALICE', 3, 'Alice', 1, 'A');"
            "INSERT INTO torka_rh__funcionario_subordinado (codigo_funcionario, codigo_subordinado, aprovacao_titulo) "
            "VALUES (3, 1, 1), (2, 1, 1);"
            "INSERT INTO torka_fin__especie_titulo (sequencial_especie_titulo, codigo_especie) VALUES (1, 'DUP');"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(itens) + ") "
            "INSERT INTO torka_fin__titulo_pagar (sequencial_titulo_pagar, codigo_empresa, numero_titulo, sequencial_especie_titulo, "
            "data_emissao, data_vencimento, valor, origem, usuario_criacao, situacao_aprovacao) "
            "SELECT 100000 + i, 1, 'NF ' || i, 1, '2026-11-01 00:00:00', date('2026-12-01', '+' || (i % 60) || ' days') || ' 00:00:00', "
            "100 + i, 'D', 'ANA', CASE WHEN i <= 1000 THEN 'V' ELSE 'N' END FROM n;"
            "INSERT INTO torka_fin__custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar, codigo_empenho, valor) "
            "SELECT sequencial_titulo_pagar, sequencial_titulo_pagar, '3.1.01', valor FROM torka_fin__titulo_pagar;");
        database = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
        database->SetHandle(session);
        db::oracle::OracleDialect::stateOf(*session)->user = "ALICE";
    }
};

// One set of titles at a time: another size frees the last one first.
Bancada& bancada(int itens)
{
    static std::unique_ptr<Bancada> b;
    static int tamanho = 0;
    if (!b || tamanho != itens) {
        b.reset();
        b = std::make_unique<Bancada>(itens);
        tamanho = itens;
        bench::EsquecePico();
    }
    return *b;
}

void BM_AbreListaPendentes(benchmark::State& state)
{
    Bancada& b = bancada(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        db::PagedQuery q(QStringLiteral("Data_Base"));
        payables::PreparaListaPaginada(q, payables::FiltroLista{payables::ListaSituacao::Pendentes, 0, 0, {}, {}});
        q.Open();
        int linhas = 0;
        for (; !q.Eof() && linhas < 40; q.Next())
            ++linhas;
        benchmark::DoNotOptimize(linhas);
        q.Close();
    }
    state.counters["pico_mb"] = bench::PicoEmMB();
    (void)b;
}
BENCHMARK(BM_AbreListaPendentes)->Unit(benchmark::kMillisecond)->Arg(20000)->Arg(100000)->Arg(1000000);

void BM_LeListaInteira(benchmark::State& state)
{
    Bancada& b = bancada(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        db::Query q(QStringLiteral("Data_Base"));
        payables::PreparaListaAprovacao(q, payables::FiltroLista{payables::ListaSituacao::Pendentes, 0, 0, {}, {}});
        q.Open();
        double atualizado = 0;
        for (; !q.Eof(); q.Next())
            atualizado += q.FieldByName(QStringLiteral("VALOR_ATUALIZADO")).AsFloat();
        benchmark::DoNotOptimize(atualizado);
        q.Close();
    }
    state.counters["pico_mb"] = bench::PicoEmMB();
    (void)b;
}
BENCHMARK(BM_LeListaInteira)->Unit(benchmark::kMillisecond)->Arg(20000)->Arg(100000)->Iterations(1);

// The footer's count and sums, added up as the screen does.
void BM_TotaisDoRodape(benchmark::State& state)
{
    Bancada& b = bancada(static_cast<int>(state.range(0)));
    payables::TotaisListaAprovacao totais;
    totais.SetFiltro(payables::FiltroLista{payables::ListaSituacao::Pendentes, 0, 0, {}, {}});
    for (auto _ : state) {
        totais.Restart();
        while (!totais.Continue(50)) {
        }
        benchmark::DoNotOptimize(totais.Summary(QStringLiteral("VALOR_ATUALIZADO"), ui::SummaryKind::Sum));
    }
    state.counters["itens"] = totais.Summary(QStringLiteral("VALOR"), ui::SummaryKind::Count).AsInteger();
    state.counters["pico_mb"] = bench::PicoEmMB();
    (void)b;
}
BENCHMARK(BM_TotaisDoRodape)->Unit(benchmark::kMillisecond)->Arg(20000)->Arg(100000)->Arg(1000000)->Iterations(1);

// Notes the first paint of the grid's rows.
struct PinturaLinhas : QObject {
    bool pintou = false;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            pintou = true;
        return false;
    }
};

// The screen as the visa giver opens it (on the pending list): created, shown, and events
// processed until the grid's rows are painted; the footer's totals are waited for afterwards.
void BM_AbreTelaAtePrimeiraPagina(benchmark::State& state)
{
    if (!qEnvironmentVariableIsSet("DISPLAY") && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::Application::Instance();
    Bancada& b = bancada(static_cast<int>(state.range(0)));
    auto& dialeto = *db::oracle::OracleDialect::stateOf(*b.session);
    dialeto.user = "VITOR";
    double rodape = 0;
    double naPintura = 0;
    int linhas = 0;
    for (auto _ : state) {
        QElapsedTimer relogio;
        relogio.start();
        ui::CreateForm(payables::F_AprovacaoTituloPagar);
        payables::TF_AprovacaoTituloPagar* tela = payables::F_AprovacaoTituloPagar;
        ui::CxGridDBTableView* grade = tela->cxGridDBTableView1;
        PinturaLinhas pintura;
        grade->viewport()->installEventFilter(&pintura);
        tela->resize(1280, 720);
        tela->Show();
        while (!pintura.pintou || grade->model()->rowCount() == 0)
            QCoreApplication::processEvents();
        state.SetIterationTime(relogio.elapsed() / 1000.0);
        naPintura += grade->model()->rowCount();
        while (grade->FooterPending())
            QCoreApplication::processEvents();
        rodape += relogio.elapsed();
        linhas = grade->FooterValue(grade->ColumnByFieldName(QStringLiteral("CODIGO_EMPRESA"))->Index()).AsInteger();
        grade->viewport()->removeEventFilter(&pintura);
        ui::FreeAndNil(payables::F_AprovacaoTituloPagar);
    }
    state.counters["rodape_ms"] = benchmark::Counter(rodape, benchmark::Counter::kAvgIterations);
    state.counters["itens"] = linhas;
    state.counters["linhas_pintadas"] = benchmark::Counter(naPintura, benchmark::Counter::kAvgIterations);
    state.counters["pico_mb"] = bench::PicoEmMB();
    state.counters["anonima_mb"] = bench::StatusEmMB("RssAnon:");
    dialeto.user = "ALICE";
}
BENCHMARK(BM_AbreTelaAtePrimeiraPagina)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3)
    ->Arg(20000)->Arg(100000)->Arg(1000000);

void BM_Aprova1000(benchmark::State& state)
{
    Bancada& b = bancada(20000);
    std::vector<payables::ItemAprovacao> itens;
    for (int i = 1; i <= kAprovados; ++i)
        itens.push_back({QStringLiteral("T"), 100000.0 + i, QStringLiteral("ANA"), QStringLiteral("VITOR")});
    for (auto _ : state) {
        state.PauseTiming();
        b.session->exec("DELETE FROM torka_fin__titulo_pagar_aprovacao;"
                        "UPDATE torka_fin__titulo_pagar SET situacao_aprovacao = 'V' WHERE sequencial_titulo_pagar <= 101000;");
        state.ResumeTiming();
        const payables::ResultadoAprovacao r =
            payables::ExecutaAprovacao(*b.database, payables::AcaoAprovacao::Aprovar, itens, QStringLiteral("ALICE"));
        benchmark::DoNotOptimize(r.Feitos);
    }
    state.counters["itens"] = kAprovados;
}
BENCHMARK(BM_Aprova1000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
