// The point-of-sale coupon on the kit-mode manager: a 200-item coupon's TX2 from this screen's
// tag queries on the embedded database, and 1,000 consult replies of the server read into
// outcomes with their states mapped.
#include "BancadaCupom.h"

#include "edoc/kit/nfce/CuponsKit.h"

#include <benchmark/benchmark.h>

using namespace torka;
using namespace torka::bench;

namespace {

edoc::kit::CuponsKit& Kit()
{
    static edoc::kit::CuponsKit* c = [] {
        auto* cupons = new edoc::kit::CuponsKit(Servidor);
        cupons->lblAmbiente = QStringLiteral("Produção");
        cupons->carregarParametrosCupom(100);
        return cupons;
    }();
    return *c;
}

void BM_TX2DeCupomCom200ItensNoKit(benchmark::State& state)
{
    bancada();
    edoc::kit::CuponsKit& c = Kit();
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
BENCHMARK(BM_TX2DeCupomCom200ItensNoKit)->Unit(benchmark::kMillisecond);

void BM_MilRetornosDeConsulta(benchmark::State& state)
{
    // Every state word and a few processing texts, with and without the recipient's XML.
    const char* const situacoes[] = {"AUTORIZADA", "CANCELADA", "DENEGADA", "REJEITADA", "REGISTRADA", "ENVIADA", ""};
    const char* const motivos[] = {"Autorizado o uso da NF-e", "Rejeicao: Duplicidade de NF-e", "Lote em processamento",
                                   "NFC-e não consta na base de dados da SEFAZ", "NULL"};
    QStringList respostas;
    for (int i = 0; i < 1000; ++i)
        respostas << QStringLiteral("1352600000%1|%2|100|%3|%4|0|cliente@exemplo.com.br||01/12/2026 10:16:00|%5|1|%6")
                         .arg(i, 5, 10, QLatin1Char('0'))
                         .arg(kChave, QString::fromUtf8(motivos[i % 5]), QLatin1String(situacoes[i % 7]))
                         .arg(i)
                         .arg(i % 3 == 0 ? QStringLiteral("|<nfeProc versao=\"4.00\"><NFe/></nfeProc>") : QString());
    const QString delimitador = QStringLiteral("|");
    int autorizados = 0;
    for (auto _ : state) {
        autorizados = 0;
        for (const QString& r : respostas)
            autorizados += edoc::kit::lerRetornoConsulta(r, delimitador, 100).situacao == QLatin1String("A");
        benchmark::DoNotOptimize(autorizados);
    }
    if (autorizados == 0)
        state.SkipWithError("no reply read as authorised");
    state.counters["autorizados"] = autorizados;
}
BENCHMARK(BM_MilRetornosDeConsulta)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
