// 1,000 boleto slips of the standard layout into one PDF: each title's layout built from its
// table, filled, prepared, and all the pages written to one file through the report engine's
// PDF device. Goal: at least 20 times reportlab's canvas drawing the same page operations
// (bench/peers/boletos_reportlab.py), side by side on one core.
#include "AplicacaoGrafica.h"
#include "finance/boletos/engine/gbCobranca.h"
#include "finance/boletos/engine/gbRegistroClasses.h"
#include "finance/boletos/slips/gbPreencherBoleto.h"
#include "finance/boletos/slips/gbSaidaBoleto.h"
#include "platform/report/PdfFile.h"
#include "platform/report/Report.h"
#include "platform/report/ReportOutput.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace torka;
using namespace torka::boletos;

namespace {

constexpr int Boletos = 1000;

void titulo(TgbTitulo& t, int i)
{
    t.Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("341"));
    t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("6077");
    t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("21985");
    t.Carteira = QStringLiteral("109");
    t.NossoNumero = QString::number(10000 + i).rightJustified(8, u'0');
    t.NumeroDocumento = QStringLiteral("NF%1").arg(i);
    t.ValorDocumento = Currency::fromString(QStringLiteral("%1,%2").arg(100 + i).arg(i % 100, 2, 10, QChar(u'0')));
    t.DataVencimento = DateTime::fromDate(2026, 3, 1) + (i % 60);
    t.DataDocumento = DateTime::fromDate(2026, 1, 15);
    t.Cedente.Nome = QStringLiteral("Frigorífico Boa Carne Ltda");
    t.Sacado.Nome = QStringLiteral("Cliente %1").arg(i);
    t.Sacado.TipoInscricao = TTipoInscricao::tiPessoaJuridica;
    t.Sacado.NumeroCPFCGC = QStringLiteral("11222333000181");
    t.Sacado.Endereco.Rua = QStringLiteral("Rua das Flores");
    t.Sacado.Endereco.Numero = QString::number(i);
    t.Sacado.Endereco.Cidade = QStringLiteral("Londrina");
    t.Sacado.Endereco.Estado = QStringLiteral("PR");
    t.Sacado.Endereco.CEP = QStringLiteral("86010000");
    t.Instrucoes = QStringList{QStringLiteral("Não receber após 30 dias do vencimento.")};
}

void BM_ThousandSlipsIntoOnePdf(benchmark::State& state)
{
    torka::bench::EnsureApplication("bench_boleto_pdf");
    RegistrarClassesBancos();
    QTemporaryDir dir;
    // TORKA_BENCH_PASTA keeps the file written in that folder (the peers' pages are taken from it).
    const QString pasta = qEnvironmentVariable("TORKA_BENCH_PASTA");
    const QString file = pasta.isEmpty() ? dir.filePath(QStringLiteral("boletos.pdf")) : pasta + QStringLiteral("/boletos.pdf");
    for (auto _ : state) {
        std::vector<report::PreparedReport> paginas;
        paginas.reserve(Boletos);
        for (int i = 0; i < Boletos; ++i) {
            TgbTitulo t;
            titulo(t, i);
            auto layout = CriarLayout(TLayoutBoleto::TBoleto);
            PreencherBoleto(t, *layout);
            paginas.push_back(layout->Prepare());
        }
        std::vector<const report::PreparedReport*> todas;
        for (const auto& p : paginas)
            todas.push_back(&p);
        report::WritePdf(todas, file);
        benchmark::DoNotOptimize(paginas.size());
    }
    state.SetItemsProcessed(state.iterations() * Boletos);
}
BENCHMARK(BM_ThousandSlipsIntoOnePdf)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same file written as the boleto run merges its slips: each slip's pages go into the file
// as soon as they are prepared and are not kept (the file is the same bytes but its creation
// time). The canvas of the peer writes its pages the same way, one at a time.
void BM_ThousandSlipsMergedAsPrepared(benchmark::State& state)
{
    torka::bench::EnsureApplication("bench_boleto_pdf");
    RegistrarClassesBancos();
    QTemporaryDir dir;
    const QString pasta = qEnvironmentVariable("TORKA_BENCH_PASTA");
    const QString file = pasta.isEmpty() ? dir.filePath(QStringLiteral("boletos-juntos.pdf")) : pasta + QStringLiteral("/boletos-juntos.pdf");
    for (auto _ : state) {
        report::StandardPdfWriter juntos(file);
        for (int i = 0; i < Boletos; ++i) {
            TgbTitulo t;
            titulo(t, i);
            auto layout = CriarLayout(TLayoutBoleto::TBoleto);
            PreencherBoleto(t, *layout);
            if (!juntos.Add(layout->Prepare()))
                state.SkipWithError("a slip left the standard fonts");
        }
        juntos.Finish();
    }
    state.SetItemsProcessed(state.iterations() * Boletos);
}
BENCHMARK(BM_ThousandSlipsMergedAsPrepared)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same slips built, filled and laid out, without the PDF: the share of the slips' own code.
void BM_ThousandSlipsPrepared(benchmark::State& state)
{
    torka::bench::EnsureApplication("bench_boleto_pdf");
    RegistrarClassesBancos();
    for (auto _ : state) {
        for (int i = 0; i < Boletos; ++i) {
            TgbTitulo t;
            titulo(t, i);
            auto layout = CriarLayout(TLayoutBoleto::TBoleto);
            PreencherBoleto(t, *layout);
            benchmark::DoNotOptimize(layout->Prepare().PageCount());
        }
    }
    state.SetItemsProcessed(state.iterations() * Boletos);
}
BENCHMARK(BM_ThousandSlipsPrepared)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
