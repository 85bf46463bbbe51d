// The DANFE drawn from an NF-e's XML: a 100-item note to PDF (goal: under 300 ms; its four sheets
// counted), and 50 DANFEs exported and zipped as the accountant's export does (goal: under 10 s).
#include "AplicacaoGrafica.h"
#include "platform/edoc_kit/TspdNFe.h"
#include "platform/system/ArquivoZip.h"

#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace torka;

namespace {

// The authorised test note with its first product repeated up to `itens` products.
QString Nota(int itens)
{
    QFile f(QStringLiteral(TORKA_SOURCE_DIR "/tests/platform/edoc_kit/dados/danfe/nfe-autorizada.xml"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString xml = QString::fromUtf8(f.readAll());
    const QRegularExpression det(QStringLiteral("<det nItem=\"1\">.*?</det>"));
    const QString primeiro = det.match(xml).captured(0);
    QString todos;
    for (int i = 1; i <= itens; ++i)
        todos += QString(primeiro).replace(QStringLiteral("nItem=\"1\""), QStringLiteral("nItem=\"%1\"").arg(i));
    xml.replace(QRegularExpression(QStringLiteral("<det nItem=\"1\">.*</det>")), todos);
    return xml;
}

// The pages of a PDF our report engine wrote: one "/Type /Page " dictionary a page (the page
// tree's own is "/Type /Pages").
int Folhas(const QString& pdf)
{
    QFile f(pdf);
    return f.open(QIODevice::ReadOnly) ? static_cast<int>(f.readAll().count("/Type /Page ")) : 0;
}

void BM_Danfe100Itens(benchmark::State& state)
{
    torka::bench::EnsureApplication("bench_edoc_prints");
    const QString xml = Nota(100);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("d.pdf"));
    edoc_kit::TspdNFe nfe;
    for (auto _ : state)
        nfe.ExportarDanfe(QStringLiteral("1"), xml, QString(), 1, pdf, false);
    // The portrait layout holds 100 products on four sheets: a time without them is not the
    // DANFE's.
    const int folhas = Folhas(pdf);
    state.counters["folhas"] = folhas;
    if (folhas != 4)
        state.SkipWithError("the 100-item DANFE did not come out on four sheets");
}
BENCHMARK(BM_Danfe100Itens)->Unit(benchmark::kMillisecond);

void BM_50DanfesZipadas(benchmark::State& state)
{
    torka::bench::EnsureApplication("bench_edoc_prints");
    const QString xml = Nota(10);
    QTemporaryDir dir;
    edoc_kit::TspdNFe nfe;
    for (auto _ : state) {
        system::ArquivoZip zip(dir.filePath(QStringLiteral("ArquivosCompactados - Danfe.zip")));
        for (int i = 0; i < 50; ++i) {
            const QString pdf = dir.filePath(QStringLiteral("%1.pdf").arg(i));
            nfe.ExportarDanfe(QStringLiteral("1"), xml, QString(), 1, pdf, false);
            zip.AdicionaArquivo(pdf);
        }
        zip.Fecha();
    }
}
BENCHMARK(BM_50DanfesZipadas)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
