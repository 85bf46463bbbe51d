// The point-of-sale coupon on the embedded database: a 200-item coupon's TX2 assembled from
// the tag queries, and the whole send of a coupon (claim, TX2, post, consult, reply read and
// written) against an in-process stand-in of the e-document server, so the counter never
// waits on our side.
#include "BancadaCupom.h"

#include <benchmark/benchmark.h>

using namespace torka;
using namespace torka::bench;

namespace {

edoc::CuponsNFCe& Cupons()
{
    static edoc::CuponsNFCe* c = [] {
        auto* cupons = new edoc::CuponsNFCe(Servidor);
        cupons->lblAmbiente = QStringLiteral("Produção");
        cupons->setarParametrosEDocNFCe(1, edoc::TTipoConexao::tcDBE, 1, edoc::TOrigemEnvio_Log::oeGerenciadoreDOC);
        return cupons;
    }();
    return *c;
}

void BM_TX2DeCupomCom200Itens(benchmark::State& state)
{
    bancada();
    edoc::CuponsNFCe& c = Cupons();
    qsizetype linhas = 0;
    for (auto _ : state) {
        edoc::TNFCe n;
        n.id_NFCe = 100;
        c.gerarTX2NFCe(n, nullptr);
        linhas = n.NFCe.size();
        benchmark::DoNotOptimize(n);
    }
    if (linhas < kItens * 20)
        state.SkipWithError("the coupon lacks lines");
    state.counters["linhas"] = static_cast<double>(linhas);
}
BENCHMARK(BM_TX2DeCupomCom200Itens)->Unit(benchmark::kMillisecond);

void BM_EnvioDoCupomAteAutorizado(benchmark::State& state)
{
    bancada();
    edoc::CuponsNFCe& c = Cupons();
    bool autorizado = true;
    for (auto _ : state) {
        state.PauseTiming();
        edoc::ExecutaCupom(QStringLiteral("UPDATE TORKA_PDV.CUPOM SET SITUACAO = 'D' WHERE ID_CUPOM = 100"), {});
        state.ResumeTiming();
        autorizado = c.EnviarNFCe(100, nullptr, edoc::TFormaEmissaoNFCe(), edoc::TTipoEnvio::teNFCE) && autorizado;
    }
    if (!autorizado)
        state.SkipWithError("the coupon was not authorised");
}
BENCHMARK(BM_EnvioDoCupomAteAutorizado)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
