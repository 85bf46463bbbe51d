// Bar code plus digitable line for a million different titles spread over the thirty
// banks of the engine.
#include "finance/boletos/engine/gbCobranca.h"

#include <benchmark/benchmark.h>

#include <QString>
#include <memory>
#include <vector>

using namespace torka;
using namespace torka::boletos;

namespace {

constexpr int Titulos = 1'000'000;
// Ten thousand title objects, each given a hundred different nossos números, values
// and due dates: a million different bar codes without holding a million titles.
constexpr int Objetos = 10'000;

const char* const Bancos[] = {"707", "237", "001", "004", "275", "356", "033", "341",
                              "453", "422", "399", "479", "409", "347", "653", "745",
                              "748", "756", "104", "246", "212", "643", "224", "021",
                              "604", "329", "457", "094", "274", "594"};

// A title per bank with the account data its rule reads.
std::vector<std::unique_ptr<TgbTitulo>> carteiraDeTitulos()
{
    std::vector<std::unique_ptr<TgbTitulo>> titulos;
    titulos.reserve(Objetos);
    for (int i = 0; i < Objetos; ++i) {
        auto t = std::make_unique<TgbTitulo>();
        t->Cedente.ContaBancaria.Banco.setCodigo(QString::fromLatin1(Bancos[i % 30]));
        TgbContaBancaria& c = t->Cedente.ContaBancaria;
        c.CodigoAgencia = QStringLiteral("0123");
        c.DigitoAgencia = QStringLiteral("4");
        c.NumeroConta = QString::number(10000 + i % 90000);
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
        t->DataJuliana = QStringLiteral("0545");
        t->Parcela = QStringLiteral("001");
        titulos.push_back(std::move(t));
    }
    return titulos;
}

void BM_CodigoBarraELinhaDigitavel(benchmark::State& state)
{
    auto titulos = carteiraDeTitulos();
    std::vector<QString> numeros;
    numeros.reserve(Titulos);
    for (int k = 0; k < Titulos; ++k)
        numeros.push_back(QString::number(1000 + k));

    const DateTime primeiroVencimento = DateTime::fromDate(2026, 1, 1);
    std::int64_t digitos = 0;
    for (auto _ : state) {
        for (int passo = 0; passo < Titulos / Objetos; ++passo)
            for (int i = 0; i < Objetos; ++i) {
                const int k = passo * Objetos + i;
                TgbTitulo& t = *titulos[static_cast<std::size_t>(i)];
                t.NossoNumero = numeros[static_cast<std::size_t>(k)];
                t.ValorDocumento = Currency::fromCents(100 + (std::int64_t(k) * 7919) % 10'000'000);
                t.DataVencimento = primeiroVencimento + (k % 700);
                const TgbCobCodBar cb = t.CodigoBarra();
                const QString linha = cb.LinhaDigitavel();
                benchmark::DoNotOptimize(cb.Codigo.constData());
                benchmark::DoNotOptimize(linha.constData());
                digitos += cb.Codigo.at(4).unicode() + linha.at(10).unicode();
            }
    }
    benchmark::DoNotOptimize(digitos);
    state.SetLabel("bar code + digitable line, 1,000,000 different titles over 30 banks");
    state.SetItemsProcessed(state.iterations() * Titulos);
    state.counters["titulos/s"] =
        benchmark::Counter(static_cast<double>(Titulos), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_CodigoBarraELinhaDigitavel)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
