// A small listing report for the engine's tests: page header with a title, a column header,
// one data text per row, and a page footer with the page number and the page count.
#pragma once

#include "platform/report/DataPipeline.h"
#include "platform/report/PdfFile.h"
#include "platform/report/Report.h"
#include "platform/ui/Application.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

namespace torka::testing {

struct Listing {
    std::unique_ptr<report::Report> report = std::make_unique<report::Report>();
    report::RecordPipeline rows{{QStringLiteral("CODIGO"), QStringLiteral("NOME")}};
    report::Band* header = nullptr;
    report::Band* columns = nullptr;
    report::Band* detail = nullptr;
    report::Band* footer = nullptr;
};

// rowCount rows "Linha n"; detail band 10 mm high; header 20 mm, footer 10 mm.
inline Listing MakeListing(int rowCount)
{
    using namespace report;
    Listing l;
    Report& r = *l.report;
    r.Title = QStringLiteral("Relatório de Teste");
    for (int i = 1; i <= rowCount; ++i)
        l.rows.AddRecord({Variant(i), Variant(QStringLiteral("Linha %1").arg(i))});
    r.Data = &l.rows;
    l.header = r.AddBand(BandKind::PageHeader, QStringLiteral("Cabecalho"), 20);
    auto* title = l.header->Add<Label>(QStringLiteral("Titulo"), 0, 2, 100, 8);
    title->Caption = r.Title;
    title->Font.Size = 14;
    l.columns = r.AddBand(BandKind::ColumnHeader, QStringLiteral("Colunas"), 8);
    l.columns->Add<Label>(QStringLiteral("ColunaNome"), 0, 1, 60, 6)->Caption = QStringLiteral("Nome");
    l.detail = r.AddBand(BandKind::Detail, QStringLiteral("Detalhe"), 10);
    auto* code = l.detail->Add<DataText>(QStringLiteral("Codigo"), 0, 1, 20, 6);
    code->FieldName = QStringLiteral("CODIGO");
    code->DisplayFormat = QStringLiteral("000");
    l.detail->Add<DataText>(QStringLiteral("Nome"), 30, 1, 60, 6)->FieldName = QStringLiteral("NOME");
    l.footer = r.AddBand(BandKind::PageFooter, QStringLiteral("Rodape"), 10);
    auto* page = l.footer->Add<SystemDataItem>(QStringLiteral("Pagina"), 150, 2, 20, 6);
    page->Data = SystemData::PageNumber;
    page->Text = QStringLiteral("Página: ");
    auto* count = l.footer->Add<SystemDataItem>(QStringLiteral("Paginas"), 172, 2, 18, 6);
    count->Data = SystemData::PageCount;
    count->Text = QStringLiteral("de ");
    return l;
}

// The reports into one file a report at a time, each made where the one before was freed (a
// run's slips merged as each is made).
inline void WriteEachInOnePlace(const std::vector<report::PreparedReport>& reports, const QString& file)
{
    report::StandardPdfWriter writer(file);
    std::optional<report::PreparedReport> place;
    for (const report::PreparedReport& r : reports) {
        place.emplace(r);
        ASSERT_TRUE(writer.Add(*place));
        place.reset();
    }
    writer.Finish();
}

class ReportTest : public ::testing::Test {
protected:
    void SetUp() override { ui::Application::Instance(); }
};

} // namespace torka::testing
