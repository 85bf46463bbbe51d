// The band report engine on a long listing: 1,000 A4 pages of 50 rows and 8 columns prepared
// and written to a PDF file, against the same texts written straight through QPdfWriter. Goal:
// at least 15 times reportlab's canvas drawing the same texts at the same places
// (bench/peers/listagem_reportlab.py), side by side on one core.
#include "AplicacaoGrafica.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/Report.h"
#include "platform/report/ReportOutput.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace torka;
using namespace torka::report;

namespace {

constexpr int Pages = 1000;
constexpr int RowsPerPage = 50;
constexpr int Columns = 8;
constexpr double RowHeight = 5.19;  // 50 rows between a 10 mm header and a 7 mm footer

const QStringList& FieldNames()
{
    static const QStringList names{"CODIGO", "NOME", "DOCUMENTO", "EMISSAO", "VENCIMENTO", "VALOR", "JUROS", "SITUACAO"};
    return names;
}

void Fill(RecordPipeline& rows)
{
    rows.SetFields(FieldNames());
    for (int i = 0; i < Pages * RowsPerPage; ++i)
        rows.AddRecord({Variant(i + 1), Variant(QStringLiteral("Cliente número %1").arg(i % 977)),
                        Variant(QStringLiteral("DP-%1/A").arg(i, 7, 10, QChar(u'0'))),
                        Variant(DateTime::fromDate(2026, 1 + i % 12, 1 + i % 28)),
                        Variant(DateTime::fromDate(2027, 1 + i % 12, 1 + i % 28)), Variant(1234.56 + i), Variant(i * 0.37),
                        Variant(i % 3 ? "ABERTO" : "PAGO")});
}

struct Listing {
    Report report;
    RecordPipeline rows;
    Listing()
    {
        Fill(rows);
        report.Data = &rows;
        report.Title = QStringLiteral("Listagem de títulos");
        Band* header = report.AddBand(BandKind::PageHeader, QStringLiteral("Cabecalho"), 10);
        header->Add<Label>(QStringLiteral("Titulo"), 0, 1, 120, 7)->Caption = report.Title;
        Band* detail = report.AddBand(BandKind::Detail, QStringLiteral("Detalhe"), RowHeight);
        const double widths[Columns] = {18, 45, 28, 20, 20, 25, 16, 18};
        double left = 0;
        for (int c = 0; c < Columns; ++c) {
            auto* item = detail->Add<DataText>(FieldNames()[c], left, 0.5, widths[c], 4.5);
            item->FieldName = FieldNames()[c];
            item->Font.Size = 8;
            item->AutoSize = false;
            if (c >= 5 && c <= 6) {
                item->DisplayFormat = QStringLiteral("#,##0.00");
                item->TextAlignment = Alignment::Right;
            }
            left += widths[c];
        }
        Band* footer = report.AddBand(BandKind::PageFooter, QStringLiteral("Rodape"), 7);
        auto* page = footer->Add<SystemDataItem>(QStringLiteral("Pagina"), 150, 1, 40, 5);
        page->Data = SystemData::PageNumber;
        page->Text = QStringLiteral("Página: ");
    }
};

void BM_ListingToPdf(benchmark::State& state)
{
    torka::bench::EnsureApplication("bench_report");
    Listing listing;
    QTemporaryDir dir;
    // TORKA_BENCH_PASTA keeps the file written in that folder (the peers' pages are taken from it).
    const QString pasta = qEnvironmentVariable("TORKA_BENCH_PASTA");
    const QString file = pasta.isEmpty() ? dir.filePath(QStringLiteral("listagem.pdf")) : pasta + QStringLiteral("/listagem.pdf");
    int pages = 0;
    for (auto _ : state) {
        const PreparedReport prepared = listing.report.Prepare();
        WritePdf(prepared, file);
        pages = prepared.PageCount();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_ListingToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ListingPrepareOnly(benchmark::State& state)
{
    torka::bench::EnsureApplication("bench_report");
    Listing listing;
    for (auto _ : state)
        benchmark::DoNotOptimize(listing.report.Prepare().PageCount());
}
BENCHMARK(BM_ListingPrepareOnly)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same texts at the same places, drawn by hand.
void BM_SameTextWithQPdfWriter(benchmark::State& state)
{
    torka::bench::EnsureApplication("bench_report");
    RecordPipeline rows;
    Fill(rows);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("direto.pdf"));
    const double widths[Columns] = {18, 45, 28, 20, 20, 25, 16, 18};
    for (auto _ : state) {
        QPdfWriter writer(file);
        writer.setResolution(1200);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        const double px = 1200 / 25.4;
        QPainter painter(&writer);
        QFont title(QStringLiteral("Arial"));
        title.setPointSizeF(10);
        QFont font(QStringLiteral("Arial"));
        font.setPointSizeF(8);
        rows.First();
        for (int page = 0; page < Pages; ++page) {
            if (page > 0)
                writer.newPage();
            painter.setFont(title);
            painter.drawText(QPointF(10 * px, 16 * px), QStringLiteral("Listagem de títulos"));
            painter.setFont(font);
            for (int r = 0; r < RowsPerPage; ++r, rows.Next()) {
                double left = 10;
                const double y = 20 + r * RowHeight + 4;
                for (int c = 0; c < Columns; ++c) {
                    painter.drawText(QPointF(left * px, y * px), rows.DisplayText(c));
                    left += widths[c];
                }
            }
            painter.setFont(title);
            painter.drawText(QPointF(160 * px, 286 * px), QStringLiteral("Página: %1").arg(page + 1));
        }
        painter.end();
    }
}
BENCHMARK(BM_SameTextWithQPdfWriter)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
