// Bar code plus digitable line for a million titles spread over the banks.
#include "finance/boletos/engine/gbCobranca.h"

#include <benchmark/benchmark.h>

#include <QString>
#include <memory>
#include <vector>

using namespace torka;
using namespace torka::boletos;

namespace {

constexpr int Titulos = 1'000'000;
// Ten thousand distinct titles, each worked out a hundred times: a million bar codes
// without holding a million titles in memory.
constexpr int Distintos = 10'000;

// A title per bank with the account data its rule reads.
std::vector<std::unique_ptr<TgbTitulo>> carteiraDeTitulos(int quantidade)
{
    static const char* const Bancos[] = {"707", "237", "001", "004", "275", "356", "033", "341",
                                         "453", "422", "399", "479", "409", "347", "653", "745",
                                         "748", "756", "104", "246", "212", "643", "224", "021",
                                         "604", "329", "457", "094", "274", "594"};
    std::vector<std::unique_ptr<TgbTitulo>> titulos;
    titulos.reserve(static_cast<std::size_t>(quantidade));
    for (int i = 0; i < quantidade; ++i) {
        auto t = std::make_unique<TgbTitulo>();
        t->Cedente.ContaBancaria.Banco.setCodigo(QString::fromLatin1(Bancos[i % 30]));
        TgbContaBancaria& c = t->Cedente.ContaBancaria;
        c.CodigoAgencia = QStringLiteral("0123");
        c.DigitoAgencia = QStringLiteral("4");
        c.NumeroConta = QStringLiteral("54321");
        c.DigitoConta = QStringLiteral("5");
        c.PostoAgencia = QStringLiteral("02");
        c.TipoContrato = QStringLiteral("1");
        c.NumeroContrato = QStringLiteral("2");
        c.DigitoContrato = QStringLiteral("3");
        t->Cedente.CodigoCedente = QStringLiteral("12345");
        t->Cedente.DigitoCodigoCedente = QStringLiteral("6");
        t->Cedente.CodigoConvenio = QStringLiteral("123456");
        t->Cedente.CodigoEmpresaBanco = QStringLiteral("321");
        t->Carteira = QStringLiteral("9");
        t->NossoNumero = QString::number(1000 + i % 900000);
        t->DataJuliana = QStringLiteral("0545");
        t->Parcela = QStringLiteral("001");
        t->DataVencimento = DateTime::fromDate(2026, 1, 1) + (i % 700);
        t->ValorDocumento = Currency::fromCents(100 + (i * 7919) % 10'000'000);
        titulos.push_back(std::move(t));
    }
    return titulos;
}

void BM_CodigoBarraELinhaDigitavel(benchmark::State& state)
{
    auto titulos = carteiraDeTitulos(Distintos);
    for (auto _ : state) {
        for (int passo = 0; passo < Titulos / Distintos; ++passo)
            for (auto& t : titulos) {
                const TgbCobCodBar cb = t->CodigoBarra();
                benchmark::DoNotOptimize(cb.LinhaDigitavel());
            }
    }
    state.SetItemsProcessed(state.iterations() * Titulos);
    state.counters["titulos/s"] =
        benchmark::Counter(static_cast<double>(Titulos), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_CodigoBarraELinhaDigitavel)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
