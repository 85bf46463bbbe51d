// The engine's layout: what it put on which page, read from the prepared pages.
#include "ReportFixtures.h"

#include "platform/db/MemoryDataset.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/ProduceContext.h"
#include "platform/values/Format.h"

using namespace torka;
using namespace torka::report;
using torka::testing::MakeListing;
using torka::testing::ReportTest;

namespace {

// The names of the detail rows on a page, in order.
QStringList RowsOn(const PreparedReport& prepared, int page)
{
    QStringList rows;
    for (const PreparedItem* item : prepared.ItemsNamed(page, QStringLiteral("Nome")))
        rows << item->Text;
    return rows;
}

} // namespace

TEST_F(ReportTest, RowsFillPagesBetweenHeaderAndFooter)
{
    // A4 297 mm, margins 10+10, header 20, column header 8, footer 10: 239 mm hold 23 rows of 10 mm.
    auto l = MakeListing(50);
    const PreparedReport prepared = l.report->Prepare();
    ASSERT_EQ(prepared.PageCount(), 3);
    EXPECT_EQ(RowsOn(prepared, 0).size(), 23);
    EXPECT_EQ(RowsOn(prepared, 1).size(), 23);
    EXPECT_EQ(RowsOn(prepared, 2), (QStringList{"Linha 47", "Linha 48", "Linha 49", "Linha 50"}));
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        ASSERT_EQ(prepared.ItemsNamed(page, QStringLiteral("Titulo")).size(), 1u);
        ASSERT_EQ(prepared.ItemsNamed(page, QStringLiteral("ColunaNome")).size(), 1u);
        const auto footer = prepared.ItemsNamed(page, QStringLiteral("Pagina"));
        ASSERT_EQ(footer.size(), 1u);
        EXPECT_EQ(prepared.TextOf(*footer[0]), QStringLiteral("Página: %1").arg(page + 1));
        EXPECT_EQ(prepared.TextOf(*prepared.ItemsNamed(page, QStringLiteral("Paginas"))[0]), QStringLiteral("de 3"));
        // The footer sits at the bottom margin, whatever the page holds.
        EXPECT_NEAR(footer[0]->Rect.top(), 297 - 10 - 10 + 2, 1e-6);
    }
    // The first row follows the header and the column header; display format of the code.
    const PreparedItem* first = prepared.ItemsNamed(0, QStringLiteral("Codigo"))[0];
    EXPECT_EQ(first->Text, QStringLiteral("001"));
    EXPECT_NEAR(first->Rect.top(), 10 + 20 + 8 + 1, 1e-6);
    EXPECT_NEAR(first->Rect.left(), 10, 1e-6);
}

// The date and time boxes show the moment the report was issued: one moment for every box of
// every page, read while it was prepared, and read again by the next preparation.
TEST_F(ReportTest, DateAndTimeBoxesShowOneIssueMomentOnEveryPage)
{
    auto l = MakeListing(50);
    const std::pair<const char*, SystemData> boxes[] = {
        {"Data", SystemData::Date}, {"Hora", SystemData::Time}, {"Emissao", SystemData::DateTime}};
    for (int k = 0; k < 3; ++k)
        l.footer->Add<SystemDataItem>(QString::fromLatin1(boxes[k].first), 10 + 40 * k, 2, 38, 6)->Data = boxes[k].second;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        const DateTime before = DateTime::now();
        const PreparedReport prepared = l.report->Prepare();
        const DateTime after = DateTime::now();
        ASSERT_EQ(prepared.PageCount(), 3);
        auto text = [&](int page, const char* box) { return prepared.ItemsNamed(page, QString::fromLatin1(box))[0]->Text; };
        // Preparing takes well under a second: the moment's second is the one before or after it.
        const auto issuedAt = [&](const DateTime& t) {
            return text(0, "Data") == DateToStr(t) && text(0, "Hora") == TimeToStr(t) && text(0, "Emissao") == DateTimeToStr(t);
        };
        EXPECT_TRUE(issuedAt(before) || issuedAt(after)) << text(0, "Emissao").toStdString();
        for (int page = 1; page < 3; ++page)
            for (const auto& [box, data] : boxes)
                EXPECT_EQ(text(page, box), text(0, box)) << page << box;
    }
}

TEST_F(ReportTest, BandThatDoesNotFitMovesToTheNextPage)
{
    auto l = MakeListing(22);  // 22 rows leave 19 mm on the first page
    Band* summary = l.report->AddBand(BandKind::Summary, QStringLiteral("Resumo"), 25);
    summary->Add<Label>(QStringLiteral("Total"), 0, 0, 50, 6)->Caption = QStringLiteral("Total de linhas: 22");
    const PreparedReport prepared = l.report->Prepare();
    ASSERT_EQ(prepared.PageCount(), 2);
    EXPECT_TRUE(prepared.ItemsNamed(0, QStringLiteral("Total")).empty());
    const auto total = prepared.ItemsNamed(1, QStringLiteral("Total"));
    ASSERT_EQ(total.size(), 1u);
    EXPECT_NEAR(total[0]->Rect.top(), 10 + 20 + 8, 1e-6);  // right under the new page's column header

    summary->Height = 19;  // now it fits exactly
    EXPECT_EQ(l.report->Prepare().PageCount(), 1);
}

TEST_F(ReportTest, OptionsOfFirstPageHeaderLastPageFooterAndEmptyReports)
{
    struct Case {
        const char* name;
        bool firstPageHeader, lastPageFooter, printIfEmpty;
        int rows;
        int pages;
        std::vector<size_t> headers, footers;  // per page
    };
    const Case cases[] = {
        {"both options", true, true, true, 30, 2, {1, 1}, {1, 1}},
        {"no first-page header", false, true, true, 30, 2, {0, 1}, {1, 1}},
        {"no last-page footer", true, false, true, 30, 2, {1, 1}, {1, 0}},
        {"empty, printed", true, true, true, 0, 1, {1}, {1}},
        {"empty, not printed", true, true, false, 0, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto l = MakeListing(c.rows);
        l.report->Options.FirstPageHeader = c.firstPageHeader;
        l.report->Options.LastPageFooter = c.lastPageFooter;
        l.report->PrintIfEmpty = c.printIfEmpty;
        const PreparedReport prepared = l.report->Prepare();
        ASSERT_EQ(prepared.PageCount(), c.pages);
        for (int p = 0; p < c.pages; ++p) {
            EXPECT_EQ(prepared.ItemsNamed(p, QStringLiteral("Titulo")).size(), c.headers[static_cast<size_t>(p)]) << p;
            EXPECT_EQ(prepared.ItemsNamed(p, QStringLiteral("Pagina")).size(), c.footers[static_cast<size_t>(p)]) << p;
        }
    }
}

TEST_F(ReportTest, LandscapeWidensTheBandsAndTurnsThePages)
{
    auto l = MakeListing(30);
    EXPECT_NEAR(l.report->BandWidth(), 190, 1e-9);
    l.report->Units = Unit::Pixels;
    EXPECT_NEAR(l.report->BandWidth(), 718.1, 0.1);
    l.report->Units = Unit::Millimeters;
    l.report->SetOrientation(Orientation::Landscape);
    EXPECT_NEAR(l.report->BandWidth(), 277, 1e-9);
    const PreparedReport prepared = l.report->Prepare();
    // 210 - 20 margins - 38 header bands - 10 footer = 152 mm: 15 rows a page.
    ASSERT_EQ(prepared.PageCount(), 2);
    EXPECT_EQ(prepared.Pages[0].Size, QSizeF(297, 210));
    EXPECT_EQ(prepared.Pages[0].PageOrientation, Orientation::Landscape);
    EXPECT_EQ(RowsOn(prepared, 0).size(), 15);
}

TEST_F(ReportTest, PixelPositionsAreScreenPixelsAt96Dpi)
{
    auto l = MakeListing(1);
    l.report->Units = Unit::Pixels;
    l.header->Height = 56;
    l.columns->Height = 18;
    l.detail->Height = 14;
    l.footer->Height = 33;
    l.detail->Find(QStringLiteral("Nome"))->SetBounds(96, 0, 192, 14);
    const PreparedReport prepared = l.report->Prepare();
    const PreparedItem* name = prepared.ItemsNamed(0, QStringLiteral("Nome"))[0];
    EXPECT_NEAR(name->Rect.left(), 10 + 25.4, 1e-6);
    EXPECT_NEAR(name->Rect.width(), 50.8, 1e-6);
    EXPECT_NEAR(name->Rect.top(), 10 + (56 + 18) * 25.4 / 96, 1e-6);
}

TEST_F(ReportTest, GroupsPrintHeadersAndFootersWhereTheFieldChanges)
{
    Report r;
    RecordPipeline rows({QStringLiteral("UF"), QStringLiteral("CIDADE")});
    for (auto [uf, cidade] : {std::pair{"PR", "Curitiba"}, {"PR", "Londrina"}, {"SC", "Joinville"}, {"SP", "Santos"}, {"SP", "Campinas"}})
        rows.AddRecord({Variant(uf), Variant(cidade)});
    r.Data = &rows;
    Group& group = r.AddGroup(QStringLiteral("UF"), QStringLiteral("CabecalhoUF"), 6, QStringLiteral("RodapeUF"), 6);
    group.Header->Add<DataText>(QStringLiteral("UF"), 0, 0, 20, 5)->FieldName = QStringLiteral("UF");
    int count = 0;
    auto* total = group.Footer->Add<Label>(QStringLiteral("Quantidade"), 0, 0, 40, 5);
    group.Footer->BeforePrint = [&](Band&, bool&) { total->Caption = QStringLiteral("%1 cidades").arg(count); count = 0; };
    Band* detail = r.AddBand(BandKind::Detail, QStringLiteral("Detalhe"), 5);
    detail->Add<DataText>(QStringLiteral("Cidade"), 10, 0, 40, 5)->FieldName = QStringLiteral("CIDADE");
    detail->AfterPrint = [&](Band&) { ++count; };
    const PreparedReport prepared = r.Prepare();
    ASSERT_EQ(prepared.PageCount(), 1);
    EXPECT_EQ(prepared.PageTexts(0),
              (QStringList{"PR", "Curitiba", "Londrina", "2 cidades", "SC", "Joinville", "1 cidades", "SP", "Santos", "Campinas",
                           "2 cidades"}));
}

TEST_F(ReportTest, BeforePrintRefusesBandsAndReportsAndChangesItems)
{
    auto l = MakeListing(6);
    auto* name = l.detail->Find<DataText>(QStringLiteral("Nome"));
    l.detail->BeforePrint = [&](Band&, bool& print) {
        const int code = l.rows.Value(0).AsInteger();
        print = code % 2 == 0;
        name->Font.Bold = code == 4;
    };
    const PreparedReport prepared = l.report->Prepare();
    EXPECT_EQ(RowsOn(prepared, 0), (QStringList{"Linha 2", "Linha 4", "Linha 6"}));
    const auto rows = prepared.ItemsNamed(0, QStringLiteral("Nome"));
    EXPECT_FALSE(prepared.Styles[static_cast<size_t>(rows[0]->Style)].Font.bold());
    EXPECT_TRUE(prepared.Styles[static_cast<size_t>(rows[1]->Style)].Font.bold());
    EXPECT_FALSE(prepared.Styles[static_cast<size_t>(rows[2]->Style)].Font.bold());

    l.report->BeforePrint = [](Report&, bool& print) { print = false; };
    EXPECT_EQ(l.report->Prepare().PageCount(), 0);
}

TEST_F(ReportTest, ItemsCreatedMovedHiddenAndRemovedAtRunTime)
{
    auto l = MakeListing(1);
    auto* extra = l.detail->Add<Label>(QStringLiteral("Extra"), 100, 1, 30, 6);
    extra->Caption = QStringLiteral("novo");
    EXPECT_EQ(l.report->FindItem(QStringLiteral("extra")), extra);
    EXPECT_NEAR(l.detail->RightmostEdge(), 130, 1e-9);
    l.report->FindItem(QStringLiteral("Codigo"))->Enabled = false;
    extra->Left = 120;
    PreparedReport prepared = l.report->Prepare();
    EXPECT_TRUE(prepared.ItemsNamed(0, QStringLiteral("Codigo")).empty());
    EXPECT_NEAR(prepared.ItemsNamed(0, QStringLiteral("Extra"))[0]->Rect.left(), 130, 1e-9);
    l.detail->Remove(extra);
    EXPECT_EQ(l.report->FindItem(QStringLiteral("Extra")), nullptr);
    EXPECT_TRUE(l.report->Prepare().ItemsNamed(0, QStringLiteral("Extra")).empty());
}

TEST_F(ReportTest, StretchingMemoGrowsItsBand)
{
    auto l = MakeListing(2);
    auto* memo = l.detail->Add<Memo>(QStringLiteral("Observacao"), 100, 1, 40, 5);
    memo->Stretch = true;
    memo->Lines = QStringLiteral("Uma observação longa que não cabe numa só linha de quarenta milímetros e continua");
    const PreparedReport prepared = l.report->Prepare();
    const auto memos = prepared.ItemsNamed(0, QStringLiteral("Observacao"));
    ASSERT_EQ(memos.size(), 2u);
    EXPECT_GT(memos[0]->Rect.height(), 10);
    // The second row starts below the grown first one.
    const auto rows = prepared.ItemsNamed(0, QStringLiteral("Nome"));
    EXPECT_NEAR(rows[1]->Rect.top() - rows[0]->Rect.top(), memos[0]->Rect.height() + 1, 1e-6);
}

// Each row's text stretches its memo by its own length: rows that repeat a text take the same
// height as its first row, whatever came between them.
TEST_F(ReportTest, StretchingMemosOfRepeatedAndDifferentTextsEachTakeTheirHeight)
{
    auto l = MakeListing(1);
    const QString curta = QStringLiteral("Curta");
    const QString longa = QStringLiteral("Uma observação longa que não cabe numa só linha de quarenta milímetros");
    const QString maior = longa + QStringLiteral(" e continua por mais duas linhas inteiras de texto até o fim");
    RecordPipeline obs({QStringLiteral("OBS")});
    for (const QString& t : {curta, longa, curta, longa, maior, longa})
        obs.AddRecord({Variant(t)});
    Band* sub = l.report->AddBand(BandKind::SubDetail, QStringLiteral("Observacoes"), 5);
    sub->Data = &obs;
    auto* memo = sub->Add<Memo>(QStringLiteral("Obs"), 40, 0, 40, 5);
    memo->Data = &obs;
    memo->FieldName = QStringLiteral("OBS");
    memo->Stretch = true;
    const PreparedReport prepared = l.report->Prepare();
    const auto memos = prepared.ItemsNamed(0, QStringLiteral("Obs"));
    ASSERT_EQ(memos.size(), 6u);
    std::vector<double> h;
    for (const PreparedItem* m : memos)
        h.push_back(m->Rect.height());
    EXPECT_EQ(h[0], h[2]);
    EXPECT_EQ(h[1], h[3]);
    EXPECT_EQ(h[1], h[5]);
    EXPECT_LT(h[0], h[1]);
    EXPECT_LT(h[1], h[4]);
    for (size_t i = 1; i < memos.size(); ++i)  // each row below the one before, grown as it grew
        EXPECT_NEAR(memos[i]->Rect.top() - memos[i - 1]->Rect.top(), h[i - 1], 1e-6) << i;
}

TEST_F(ReportTest, SubDetailRunsItsDataForEveryDetailRow)
{
    auto l = MakeListing(2);
    RecordPipeline items({QStringLiteral("ITEM")});
    items.AddRecord({Variant("a")});
    items.AddRecord({Variant("b")});
    Band* sub = l.report->AddBand(BandKind::SubDetail, QStringLiteral("Itens"), 5);
    sub->Data = &items;
    sub->Add<DataText>(QStringLiteral("Item"), 40, 0, 20, 5)->FieldName = QStringLiteral("ITEM");
    const QStringList texts = l.report->Prepare().PageTexts(0);
    const int first = static_cast<int>(texts.indexOf(QStringLiteral("Linha 1")));
    ASSERT_GE(first, 0);
    EXPECT_EQ(texts.mid(first - 1, 8), (QStringList{"001", "Linha 1", "a", "b", "002", "Linha 2", "a", "b"}));
}

TEST_F(ReportTest, DatasetPipelineReadsDisplayTextsAndPutsTheRowBack)
{
    db::MemoryDataset data;
    data.AddField(QStringLiteral("NOME"), db::FieldType::String, 30);
    data.AddField(QStringLiteral("VALOR"), db::FieldType::Float).SetDisplayFormat(QStringLiteral("#,##0.00"));
    data.AddField(QStringLiteral("VENCIMENTO"), db::FieldType::Date);
    data.Open();
    for (int i = 1; i <= 3; ++i) {
        data.Append();
        data.SetFieldValues(QStringLiteral("NOME"), Variant(QStringLiteral("Título %1").arg(i)));
        data.SetFieldValues(QStringLiteral("VALOR"), Variant(1234.5 * i));
        data.SetFieldValues(QStringLiteral("VENCIMENTO"), Variant(DateTime::fromDate(2026, 1, i)));
        data.Post();
    }
    data.SetRecNo(2);
    DatasetPipeline pipeline(data);
    Report r;
    r.Data = &pipeline;
    Band* detail = r.AddBand(BandKind::Detail, QStringLiteral("Detalhe"), 6);
    detail->Add<DataText>(QStringLiteral("Nome"), 0, 0, 40, 5)->FieldName = QStringLiteral("nome");
    detail->Add<DataText>(QStringLiteral("Valor"), 50, 0, 40, 5)->FieldName = QStringLiteral("VALOR");
    detail->Add<DataText>(QStringLiteral("Vencimento"), 100, 0, 40, 5)->FieldName = QStringLiteral("VENCIMENTO");
    auto* mes = detail->Add<DataText>(QStringLiteral("Mes"), 150, 0, 30, 5);
    mes->FieldName = QStringLiteral("VENCIMENTO");
    mes->DisplayFormat = QStringLiteral("mm/yyyy");
    EXPECT_EQ(r.Prepare().PageTexts(0),
              (QStringList{"Título 1", "1.234,50", "01/01/2026", "01/2026", "Título 2", "2.469,00", "02/01/2026", "01/2026",
                           "Título 3", "3.703,50", "03/01/2026", "01/2026"}));
    EXPECT_EQ(data.RecNo(), 2);
    EXPECT_FALSE(data.ControlsDisabled());

    detail->Add<DataText>(QStringLiteral("Falta"), 0, 0, 10, 5)->FieldName = QStringLiteral("NAO_EXISTE");
    EXPECT_THROW(r.Prepare(), torka::Exception);
    EXPECT_EQ(data.RecNo(), 2);
    EXPECT_FALSE(data.ControlsDisabled());
}

TEST_F(ReportTest, PicturesShapesAndBarCodes)
{
    Report r;
    Band* band = r.AddBand(BandKind::Detail, QStringLiteral("Boleto"), 60);
    QImage logo(96, 48, QImage::Format_RGB32);
    logo.fill(Qt::red);
    auto* own = band->Add<Image>(QStringLiteral("Proprio"), 0, 0, 100, 100);
    own->SetPicture(logo);
    auto* stretched = band->Add<Image>(QStringLiteral("Esticado"), 0, 0, 40, 10);
    stretched->SetPicture(logo);
    stretched->Stretch = true;
    band->Add<Image>(QStringLiteral("Vazio"), 0, 0, 10, 10);
    auto* cut = band->Add<Shape>(QStringLiteral("Corte"), 0, 50, 190, 2);
    cut->Kind = ShapeKind::HorizontalLine;
    cut->Pen = LineStyle::Dot;
    auto* bars = band->Add<BarCode>(QStringLiteral("Barras"), 10, 30, 103, 13);
    bars->Code = QStringLiteral("1234");
    QString drawn;
    bars->Picture = [&](const QString& code) {
        drawn = code;
        QImage picture(20, 5, QImage::Format_RGB32);
        picture.fill(Qt::black);
        return picture;
    };
    const PreparedReport prepared = r.Prepare();
    const PreparedItem* ownBox = prepared.ItemsNamed(0, QStringLiteral("Proprio"))[0];
    EXPECT_NEAR(ownBox->Rect.width(), 25.4, 1e-6);  // its own 96 pixels
    EXPECT_NEAR(prepared.ItemsNamed(0, QStringLiteral("Esticado"))[0]->Rect.width(), 40, 1e-6);
    EXPECT_TRUE(prepared.ItemsNamed(0, QStringLiteral("Vazio")).empty());
    const PreparedItem* line = prepared.ItemsNamed(0, QStringLiteral("Corte"))[0];
    EXPECT_EQ(line->ItemKind, PreparedItem::Kind::Line);
    EXPECT_NEAR(line->Rect.top(), 10 + 51, 1e-6);
    EXPECT_EQ(prepared.Styles[static_cast<size_t>(line->Style)].Pen, LineStyle::Dot);
    EXPECT_EQ(drawn, QStringLiteral("1234"));
    const PreparedItem* barBox = prepared.ItemsNamed(0, QStringLiteral("Barras"))[0];
    EXPECT_EQ(barBox->Rect, QRectF(20, 40, 103, 13));
    EXPECT_FALSE(prepared.Styles[static_cast<size_t>(barBox->Style)].SmoothImage);

    // The page picture shows the red logo at its place.
    const QImage page = prepared.PageImage(0, 96);
    EXPECT_EQ(page.size(), QSize(794, 1123));
    EXPECT_EQ(page.pixelColor(38 + 10, 38 + 10), QColor(Qt::red));
    EXPECT_EQ(page.pixelColor(700, 1000), QColor(Qt::white));
}

// An AutoSize one-line box widens to its text from the side its alignment keeps, and no one-line
// box is lower than its font's line; a box that clips keeps its width.
TEST_F(ReportTest, OneLineBoxesHoldTheirWholeText)
{
    Report report;
    Band* band = report.AddBand(BandKind::Title, QStringLiteral("Titulo"), 20);
    const QString text = QStringLiteral("Emissão: 16/12/2026 06:55:09");
    struct Case {
        const char* name;
        Alignment alignment;
        bool autoSize;
    };
    const Case cases[] = {{"Esquerda", Alignment::Left, true},
                          {"Direita", Alignment::Right, true},
                          {"Centro", Alignment::Center, true},
                          {"Cortada", Alignment::Right, false}};
    for (const Case& c : cases) {
        auto* label = band->Add<Label>(QString::fromLatin1(c.name), 50, 2, 20, 2);
        label->Caption = text;
        label->Font.Size = 12;
        label->TextAlignment = c.alignment;
        label->AutoSize = c.autoSize;
    }
    FontSpec font;
    font.Size = 12;
    const double width = TextWidth(font, text, Unit::Millimeters);
    ASSERT_GT(width, 40);
    const PreparedReport prepared = report.Prepare();
    auto box = [&](const char* name) { return prepared.ItemsNamed(0, QString::fromLatin1(name)).at(0)->Rect; };
    const double left = 10 + 50;
    EXPECT_NEAR(box("Esquerda").left(), left, 1e-9);
    EXPECT_NEAR(box("Esquerda").width(), width, 1e-6);
    EXPECT_NEAR(box("Direita").right(), left + 20, 1e-9);
    EXPECT_NEAR(box("Direita").width(), width, 1e-6);
    EXPECT_NEAR(box("Centro").center().x(), left + 10, 1e-9);
    EXPECT_NEAR(box("Cortada").width(), 20, 1e-9);
    for (const char* name : {"Esquerda", "Direita", "Centro", "Cortada"}) {
        SCOPED_TRACE(name);
        EXPECT_NEAR(box(name).top(), 10 + 2, 1e-9);
        EXPECT_GT(box(name).height(), 12 * 25.4 / 72);  // the font's line, more than its size
    }
}

// The numbers a run formats for its boxes are kept in blocks of the run's, shared by many boxes:
// each box still shows what FormatValue gives, and each text is a string of its own, which
// outlives the report and changes without touching any other box's text.
// A text said to fit without being shaped fits when it is measured: for fonts, sizes and texts
// (accented, with a tab, outside Latin-1) at widths around their own, in both units.
TEST(SurelyNarrower, WhatItSaysFitsDoesFitWhenMeasured)
{
    const QString texts[] = {QStringLiteral("JOSÉ DA SILVA ÇÃO AVÔ LTDA - ME"),
                             QStringLiteral("Local de Pagamento (Pagável preferencialmente em qualquer Agência)"),
                             QStringLiteral("WWWWWWWWWWMMMMMMMMMM"), QStringLiteral("iiiiiiiiiilllllll111"),
                             QStringLiteral("R$ 1.234,56\t07/01/2027"), QStringLiteral("Ωμέγα ΑΒΓ")};
    int said = 0, notSaid = 0;
    for (const double size : {7.0, 8.0, 10.0, 15.0})
        for (const bool bold : {false, true})
            for (const QString& text : texts)
                for (const Unit unit : {Unit::Millimeters, Unit::Pixels}) {
                    FontSpec font;
                    font.Family = QStringLiteral("Arial");
                    font.Size = size;
                    font.Bold = bold;
                    const double own = TextWidth(font, text, unit);
                    for (const double factor : {0.9, 1.0, 1.05, 1.1, 1.15, 1.5}) {
                        SCOPED_TRACE(text.toStdString() + " " + std::to_string(size) + " x" + std::to_string(factor));
                        const double width = own * factor;
                        if (SurelyNarrower(font, text, width, unit)) {
                            ++said;
                            EXPECT_LE(own, width);
                        } else {
                            ++notSaid;
                        }
                    }
                    // Outside Latin-1 or with a control character it never answers.
                    if (text.contains(u'\t') || text.contains(QChar(0x03A9)))
                        EXPECT_FALSE(SurelyNarrower(font, text, own * 10, unit));
                }
    EXPECT_GT(said, 0);
    EXPECT_GT(notSaid, 0);
}

TEST_F(ReportTest, FormattedTextsOfBoxesAreStringsOfTheirOwn)
{
    const QStringList fields{QStringLiteral("N"), QStringLiteral("V"), QStringLiteral("I"), QStringLiteral("D"), QStringLiteral("T")};
    RecordPipeline rows(fields);
    std::vector<std::vector<Variant>> records;
    for (int i = 0; i < 700; ++i)
        records.push_back({Variant(i * 37 - 5000), Variant(1234.56 * i - 99999.5), Variant(std::int64_t{1} << (i % 63)),
                           Variant(DateTime::fromDate(2026, 1 + i % 12, 1 + i % 28)), Variant(QStringLiteral("texto %1").arg(i))});
    records.push_back({Variant(), Variant(0.0), Variant(Currency::fromRaw(12345)), Variant(), Variant()});
    for (const auto& record : records)
        rows.AddRecord(record);
    Report report;
    report.Data = &rows;
    Band* detail = report.AddBand(BandKind::Detail, QStringLiteral("Detalhe"), 0.3);
    const QString masks[] = {QString(), QStringLiteral("#,##0.00"), QStringLiteral("0"), QStringLiteral("dd/mm/yyyy"), QStringLiteral("#,##0.00")};
    for (int c = 0; c < fields.size(); ++c) {
        auto* text = detail->Add<DataText>(fields[c], c * 30, 0, 30, 0.3);
        text->FieldName = fields[c];
        text->DisplayFormat = masks[c];
        text->AutoSize = false;
    }
    QString kept, next;
    {
        const PreparedReport prepared = report.Prepare();
        size_t row = 0;
        for (int page = 0; page < prepared.PageCount(); ++page)
            for (size_t k = 0; k < prepared.Pages[static_cast<size_t>(page)].Items.size(); ++k, ++row) {
                const PreparedItem& box = prepared.Pages[static_cast<size_t>(page)].Items[k];
                const auto& record = records[row / fields.size()];
                ASSERT_EQ(box.Text, FormatValue(record[row % fields.size()], masks[row % fields.size()])) << row;
            }
        ASSERT_EQ(row, records.size() * fields.size());
        kept = prepared.Pages[0].Items[1].Text;
        next = prepared.Pages[0].Items[2].Text;
    }
    EXPECT_EQ(kept, QStringLiteral("-99.999,50"));
    EXPECT_EQ(next, QStringLiteral("1"));
    kept += QStringLiteral(" a mais");
    kept.prepend(u'<');
    EXPECT_EQ(kept, QStringLiteral("<-99.999,50 a mais"));
    EXPECT_EQ(next, QStringLiteral("1"));
    EXPECT_EQ(QString(next.constData(), next.size()), QStringLiteral("1"));
}

// A date field under several masks in one row, the dates of the rows many more than a run
// keeps the texts of, each coming back again and again, some with their time, and a box whose
// mask changes between rows: every box shows its own date through its own mask at that row.
TEST_F(ReportTest, DatesShowThroughTheirOwnBoxsMaskWhereverTheyRepeat)
{
    RecordPipeline rows({QStringLiteral("D"), QStringLiteral("R")});
    std::vector<Variant> dates;
    for (int i = 0; i < 6000; ++i) {
        const DateTime day = DateTime::fromDate(2020 + i % 7, 1 + i % 12, 1 + (i * 7) % 28) + (i % 3000);
        dates.push_back(i % 5 == 0 ? Variant(day + (i % 24) / 24.0) : i % 97 == 0 ? Variant() : Variant(day));
    }
    for (size_t i = 0; i < dates.size(); ++i)
        rows.AddRecord({dates[i], Variant(static_cast<int>(i))});
    Report report;
    report.Data = &rows;
    Band* detail = report.AddBand(BandKind::Detail, QStringLiteral("Detalhe"), 0.3);
    const QString masks[] = {QString(), QStringLiteral("dd/mm/yyyy"), QStringLiteral("yyyy"), QStringLiteral("mm/yyyy hh:nn")};
    std::vector<DataText*> boxes;
    for (int c = 0; c < 4; ++c) {
        auto* box = detail->Add<DataText>(QStringLiteral("C%1").arg(c), c * 30, 0, 30, 0.3);
        box->FieldName = QStringLiteral("D");
        box->DisplayFormat = masks[c];
        box->AutoSize = false;
        boxes.push_back(box);
    }
    // The last box takes the second and the third box's masks in turn, as strings of its own.
    detail->BeforePrint = [&](Band&, bool&) {
        boxes[3]->DisplayFormat = QString(masks[1 + rows.Value(1).AsInteger() % 2]).append(QString());
    };
    const PreparedReport prepared = report.Prepare();
    size_t shown = 0;
    for (const PreparedPage& page : prepared.Pages)
        for (const PreparedItem& box : page.Items) {
            const size_t r = shown / 4, c = shown % 4;
            ASSERT_LT(r, dates.size());
            const QString& mask = c == 3 ? masks[1 + r % 2] : masks[c];
            ASSERT_EQ(box.Text, FormatValue(dates[r], mask)) << r << " " << c;
            ++shown;
        }
    EXPECT_EQ(shown, 4 * dates.size());
}

// The styles' colour check agrees with Qt's equality for colours of every spec.
TEST(SameColor, AgreesWithQtsEquality)
{
    const QColor colours[] = {QColor(),
                              QColor(Qt::black),
                              QColor(0, 0, 0),
                              QColor(0, 0, 0, 254),
                              QColor(Qt::white),
                              QColor(Qt::red),
                              QColor(Qt::red).toHsv(),
                              QColor(Qt::red).toHsl(),
                              QColor(Qt::red).toCmyk(),
                              QColor(Qt::red).toExtendedRgb(),
                              QColor::fromRgbF(1, 0, 0),
                              QColor::fromHsv(359, 255, 255),
                              QColor::fromHsv(0, 255, 255),
                              QColor(Qt::transparent),
                              QColor(Qt::black).toExtendedRgb()};
    for (const QColor& a : colours)
        for (const QColor& b : colours)
            EXPECT_EQ(SameColor(a, b), a == b) << a.name(QColor::HexArgb).toStdString() << " " << a.spec() << " / "
                                               << b.name(QColor::HexArgb).toStdString() << " " << b.spec();
}
