// The routines every bank-file field and boleto goes through.
#include "core/U_CodificaURL.h"
#include "core/U_Rotinas.h"
#include "core/U_TORKA_Verificacoes.h"

#include <benchmark/benchmark.h>

using namespace torka;

static void BM_RemoveAcentosNome(benchmark::State& state)
{
    const QString nome = QString::fromUtf8("Cooperativa Agroindustrial São João da Ação Ltda - Frigorífico Açaí");
    for (auto _ : state)
        benchmark::DoNotOptimize(RemoveAcentos(nome));
}
BENCHMARK(BM_RemoveAcentosNome);

static void BM_ZerosEsquerdaCampo(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ZerosEsquerda(QStringLiteral(" 123456 "), 15));
}
BENCHMARK(BM_ZerosEsquerdaCampo);

static void BM_DigitoGeralCodigoBarras(benchmark::State& state)
{
    const QString codigo = QStringLiteral("23794486900008280000278060000212552500392320");
    for (auto _ : state)
        benchmark::DoNotOptimize(CalculaDigitoCodigoBarras(codigo));
}
BENCHMARK(BM_DigitoGeralCodigoBarras);

static void BM_ValidaLinhaDigitavel(benchmark::State& state)
{
    const QString linha = QStringLiteral("00190500954014481606906809350314337370000000100");
    for (auto _ : state)
        benchmark::DoNotOptimize(ValidaLinhaDigitavel(linha));
}
BENCHMARK(BM_ValidaLinhaDigitavel);

static void BM_Sha1Texto(benchmark::State& state)
{
    const QString texto(int(state.range(0)), u'a');
    Sha1Digest digest{};
    for (auto _ : state) {
        Sha1Texto(texto, digest);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Sha1Texto)->Arg(84)->Arg(1 << 20);

static void BM_CodificaURL(benchmark::State& state)
{
    const QString valor = QString::fromUtf8("Rua São José, 1234 - Centro & Anexo (fundos)");
    for (auto _ : state)
        benchmark::DoNotOptimize(CodificaURL(valor));
}
BENCHMARK(BM_CodificaURL);
