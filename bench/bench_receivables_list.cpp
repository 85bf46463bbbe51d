// The receivables list on 100,000 titles (copies of the demo's first one, so every row goes
// through the same computed values the list shows): a search by company and number, the
// open and the settled titles of the company, each read to its first page, and one title
// opened by its key as another screen opens it read-only.
#include "TitulosEmMassa.h"

#include "finance/receivables/TituloReceberDados.h"

#include <benchmark/benchmark.h>

using namespace torka;

namespace {

constexpr long long kPrimeiraChave = 3000001;

struct Bancada {
    bench::TitulosEmMassa titulos{{"torka_fin__titulo_receber", "sequencial_titulo_receber", 2001, kPrimeiraChave, "valor_recebido"}};
    receivables::TituloReceberDados dados;
};

Bancada& bancada()
{
    static Bancada* b = new Bancada;  // left to the end of the process, as a screen's dataset
    return *b;
}

// The company's titles in the states given ("S"/"N": open, settled), with the list's search.
void PrimeiraPaginaDa(benchmark::State& state, const QString& abertos, const QString& liquidados,
                      const receivables::FiltroLista& filtro = {})
{
    Bancada& b = bancada();
    b.dados.Filtro = filtro;
    int linhas = 0;
    for (auto _ : state) {
        b.dados.Abre(1, 0, abertos, liquidados, QStringLiteral("N"));
        linhas = bench::TitulosEmMassa::PrimeiraPagina(b.dados.Q_Titulo_Receber);
        benchmark::DoNotOptimize(linhas);
    }
    b.dados.Filtro = {};
    state.counters["linhas"] = linhas;
}

// The company and "Numero Titulo" containing "NF 99": the open ones among 1,100 of the titles.
void BM_ListaDuasCondicoes(benchmark::State& state)
{
    receivables::FiltroLista filtro;
    filtro.texto = QStringLiteral("NF 99");
    PrimeiraPaginaDa(state, QStringLiteral("S"), QStringLiteral("N"), filtro);
}
BENCHMARK(BM_ListaDuasCondicoes)->Unit(benchmark::kMillisecond);

void BM_ListaAbertosPrimeiraPagina(benchmark::State& state)
{
    PrimeiraPaginaDa(state, QStringLiteral("S"), QStringLiteral("N"));
}
BENCHMARK(BM_ListaAbertosPrimeiraPagina)->Unit(benchmark::kMillisecond);

void BM_ListaLiquidadosPrimeiraPagina(benchmark::State& state)
{
    PrimeiraPaginaDa(state, QStringLiteral("N"), QStringLiteral("S"));
}
BENCHMARK(BM_ListaLiquidadosPrimeiraPagina)->Unit(benchmark::kMillisecond);

// One title opened by its key.
void BM_AbreTitulo(benchmark::State& state)
{
    Bancada& b = bancada();
    long long chave = kPrimeiraChave + bench::kTitulosEmMassa / 2;
    for (auto _ : state) {
        b.dados.Abre(0, static_cast<double>(chave++), QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S"));
        benchmark::DoNotOptimize(b.dados.Q_Titulo_Receber.RecordCount());
    }
}
BENCHMARK(BM_AbreTitulo)->Unit(benchmark::kMillisecond);

} // namespace
