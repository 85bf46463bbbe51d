// The payables list on 100,000 titles (copies of the demo's first one, so every row goes
// through the same computed values the list shows): a search by company and number, the
// open and the settled titles of the company, each read to its first page, and one title
// opened by its key as the editor opens it.
#include "TitulosEmMassa.h"

#include "finance/payables/titles/TituloPagarDataset.h"

#include <benchmark/benchmark.h>

using namespace torka;

namespace {

constexpr long long kPrimeiraChave = 1000001;

struct Bancada {
    bench::TitulosEmMassa titulos{{"torka_fin__titulo_pagar", "sequencial_titulo_pagar", 20001, kPrimeiraChave, "valor_pago"}};
    payables::TituloPagarDataset dados;
};

Bancada& bancada()
{
    static Bancada* b = new Bancada;  // left to the end of the process, as a screen's dataset
    return *b;
}

void PrimeiraPaginaDa(benchmark::State& state, const payables::PesquisaTitulos& pesquisa)
{
    Bancada& b = bancada();
    int linhas = 0;
    for (auto _ : state) {
        b.dados.Pesquisa(pesquisa);
        linhas = bench::TitulosEmMassa::PrimeiraPagina(b.dados.Q_TituloPagar);
        benchmark::DoNotOptimize(linhas);
    }
    state.counters["linhas"] = linhas;
}

// The company and "Numero_Titulo" containing "NF 99": the open ones among 1,100 of the titles.
void BM_ListaDuasCondicoes(benchmark::State& state)
{
    payables::PesquisaTitulos pesquisa;
    pesquisa.empresa = 1;
    pesquisa.campo = 0;
    pesquisa.operador = QStringLiteral("Contendo");
    pesquisa.texto = QStringLiteral("NF 99");
    PrimeiraPaginaDa(state, pesquisa);
}
BENCHMARK(BM_ListaDuasCondicoes)->Unit(benchmark::kMillisecond);

// The open titles of the company: the list as it opens.
void BM_ListaAbertosPrimeiraPagina(benchmark::State& state)
{
    payables::PesquisaTitulos pesquisa;
    pesquisa.empresa = 1;
    PrimeiraPaginaDa(state, pesquisa);
}
BENCHMARK(BM_ListaAbertosPrimeiraPagina)->Unit(benchmark::kMillisecond);

// The settled titles of the company, the list's other situation.
void BM_ListaLiquidadosPrimeiraPagina(benchmark::State& state)
{
    payables::PesquisaTitulos pesquisa;
    pesquisa.empresa = 1;
    pesquisa.abertos = false;
    pesquisa.liquidados = true;
    PrimeiraPaginaDa(state, pesquisa);
}
BENCHMARK(BM_ListaLiquidadosPrimeiraPagina)->Unit(benchmark::kMillisecond);

// One title opened by its key, as the editor and the worklist's drill-down open it.
void BM_AbreTitulo(benchmark::State& state)
{
    Bancada& b = bancada();
    long long chave = kPrimeiraChave + bench::kTitulosEmMassa / 2;
    for (auto _ : state) {
        b.dados.AbreTitulo(static_cast<double>(chave++));
        benchmark::DoNotOptimize(b.dados.Q_TituloPagar.RecordCount());
    }
}
BENCHMARK(BM_AbreTitulo)->Unit(benchmark::kMillisecond);

} // namespace
