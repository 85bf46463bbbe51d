// The payables list on 1,000, 100,000 and 1,000,000 titles (the argument; copies of the demo's
// first one, so every row goes through the same computed values the list shows): a search by
// company and number, the open and the settled titles of the company, each read to its first
// page, and one title opened by its key as the editor opens it.
#include "TitulosEmMassa.h"

#include "finance/payables/titles/TituloPagarDataset.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <utility>

using namespace torka;

namespace {

constexpr long long kPrimeiraChave = 1000001;

struct Bancada {
    explicit Bancada(int titulos)
        : titulos{{"torka_fin__titulo_pagar", "sequencial_titulo_pagar", 20001, kPrimeiraChave, "valor_pago"}, titulos}
    {
    }
    bench::TitulosEmMassa titulos;
    payables::TituloPagarDataset dados;
};

// One size at a time: another one closes the last one's list and database first.
Bancada& bancada(int titulos)
{
    static std::unique_ptr<Bancada> b;
    static int tamanho = 0;
    if (!b || tamanho != titulos) {
        if (b)
            b->dados.Q_TituloPagar.Close();
        b.reset();
        b = std::make_unique<Bancada>(titulos);
        tamanho = titulos;
    }
    return *b;
}

void PrimeiraPaginaDa(benchmark::State& state, const payables::PesquisaTitulos& pesquisa)
{
    Bancada& b = bancada(static_cast<int>(state.range(0)));
    int linhas = 0;
    for (auto _ : state) {
        b.dados.Pesquisa(pesquisa);
        linhas = bench::TitulosEmMassa::PrimeiraPagina(b.dados.Q_TituloPagar);
        benchmark::DoNotOptimize(linhas);
    }
    state.counters["linhas"] = linhas;
}

// The company and "Número" containing "NF 99": the open ones among 1,100 of 100,000 titles.
void BM_ListaDuasCondicoes(benchmark::State& state)
{
    payables::PesquisaTitulos pesquisa;
    pesquisa.empresa = 1;
    pesquisa.campo = 0;
    pesquisa.operador = QStringLiteral("Contendo");
    pesquisa.texto = QStringLiteral("NF 99");
    PrimeiraPaginaDa(state, pesquisa);
}

// The open titles of the company: the list as it opens.
void BM_ListaAbertosPrimeiraPagina(benchmark::State& state)
{
    payables::PesquisaTitulos pesquisa;
    pesquisa.empresa = 1;
    PrimeiraPaginaDa(state, pesquisa);
}

// The settled titles of the company, the list's other situation.
void BM_ListaLiquidadosPrimeiraPagina(benchmark::State& state)
{
    payables::PesquisaTitulos pesquisa;
    pesquisa.empresa = 1;
    pesquisa.abertos = false;
    pesquisa.liquidados = true;
    PrimeiraPaginaDa(state, pesquisa);
}

// One title opened by its key, as the editor and the worklist's drill-down open it.
void BM_AbreTitulo(benchmark::State& state)
{
    Bancada& b = bancada(static_cast<int>(state.range(0)));
    const long long titulos = state.range(0);
    long long i = titulos / 2;
    for (auto _ : state) {
        b.dados.AbreTitulo(static_cast<double>(kPrimeiraChave + i++ % titulos));
        benchmark::DoNotOptimize(b.dados.Q_TituloPagar.RecordCount());
    }
}

// Each size's benchmarks together: a size's titles are made once.
const int registrados = [] {
    for (const int titulos : {1000, 100000, 1000000})
        for (const auto& [nome, funcao] : {std::pair{"BM_ListaDuasCondicoes", &BM_ListaDuasCondicoes},
                                           std::pair{"BM_ListaAbertosPrimeiraPagina", &BM_ListaAbertosPrimeiraPagina},
                                           std::pair{"BM_ListaLiquidadosPrimeiraPagina", &BM_ListaLiquidadosPrimeiraPagina},
                                           std::pair{"BM_AbreTitulo", &BM_AbreTitulo}})
            benchmark::RegisterBenchmark(nome, funcao)->Unit(benchmark::kMillisecond)->Arg(titulos);
    return 0;
}();

} // namespace
