// Users' templates: a DOCX template of 20 markers (each split across two runs, as word
// processors leave them) filled for 100 records, and a stored report layout of 200 boxes read
// from its blob and built into a report.
#include "edoc/frame/modelos/PacoteZip.h"
#include "edoc/frame/modelos/PreenchimentoModelo.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/Report.h"
#include "platform/report/StoredLayout.h"

#include <benchmark/benchmark.h>

using namespace torka;

namespace {

constexpr int kMarcadores = 20;
constexpr int kRegistros = 100;
constexpr int kCaixas = 200;

QByteArray modeloDocx()
{
    QByteArray corpo;
    for (int i = 0; i < kMarcadores; ++i)
        corpo += "<w:p><w:r><w:t>Campo " + QByteArray::number(i) + ": &lt;&lt;CAM</w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:t>PO_" +
                 QByteArray::number(i) + "&gt;&gt; e um texto corrido de contrato para ocupar a linha.</w:t></w:r></w:p>";
    return edoc::EscrevePacoteZip({
        {QStringLiteral("[Content_Types].xml"), "<?xml version=\"1.0\"?><Types/>"},
        {QStringLiteral("word/document.xml"),
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
         "<w:body>" + corpo + "</w:body></w:document>"},
    });
}

void BM_DocxDe20MarcadoresPara100Registros(benchmark::State& state)
{
    const QByteArray modelo = modeloDocx();
    std::vector<edoc::CamposRegistro> registros(kRegistros);
    for (int r = 0; r < kRegistros; ++r)
        for (int i = 0; i < kMarcadores; ++i)
            registros[size_t(r)].emplace_back(QStringLiteral("campo_%1").arg(i), QStringLiteral("valor %1 do registro %2").arg(i).arg(r));
    qsizetype bytes = 0;
    for (auto _ : state)
        for (const auto& registro : registros)
            bytes += edoc::PreencheModelo(modelo, QStringLiteral("Contrato"), registro).size();
    benchmark::DoNotOptimize(bytes);
    state.counters["documentos"] = kRegistros;
}
BENCHMARK(BM_DocxDe20MarcadoresPara100Registros)->Unit(benchmark::kMillisecond);

void BM_LayoutDe200CaixasCarregado(benchmark::State& state)
{
    report::StoredLayout l;
    l.Name = QStringLiteral("NOTA FORMULARIO");
    l.Pipeline = QStringLiteral("RBpp_ItemNota");
    for (int b = 0; b < 4; ++b) {
        report::StoredBand banda{QStringLiteral("banda%1").arg(b), b == 1 ? report::BandKind::Detail : report::BandKind::PageHeader, 40};
        for (int i = 0; i < kCaixas / 4; ++i) {
            report::StoredBox c;
            c.Kind = i % 3 == 0 ? report::StoredBoxKind::Label : report::StoredBoxKind::Field;
            c.Name = QStringLiteral("caixa%1_%2").arg(b).arg(i);
            c.Left = i * 3;
            c.Top = i % 7;
            c.Width = 30;
            c.Height = 5;
            c.Text = QStringLiteral("Rótulo %1").arg(i);
            c.Pipeline = b == 1 ? QStringLiteral("RBpp_ItemNota") : QStringLiteral("RBpp_NotaFiscal");
            c.Field = QStringLiteral("CAMPO_%1").arg(i);
            banda.Boxes.push_back(c);
        }
        l.Bands.push_back(banda);
    }
    const QByteArray blob = report::WriteStoredLayout(l);
    report::RecordPipeline nota, itens;
    for (auto _ : state) {
        report::Report r;
        report::BuildStoredLayout(report::ReadStoredLayout(blob, l.Name), r,
                                  {{QStringLiteral("RBpp_NotaFiscal"), &nota}, {QStringLiteral("RBpp_ItemNota"), &itens}});
        benchmark::DoNotOptimize(r.Bands().size());
    }
    state.counters["caixas"] = kCaixas;
}
BENCHMARK(BM_LayoutDe200CaixasCarregado)->Unit(benchmark::kMillisecond);

} // namespace
