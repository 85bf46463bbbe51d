// Sums, counts and variables of group footers and summaries, band events that read them,
// check boxes, sub-reports and two copies on a sheet: read from the prepared pages, and the
// totals also from the PDF's text.
#include "PdfTools.h"
#include "ReportFixtures.h"

#include "platform/report/ReportCalc.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/SubReport.h"

#include <QTemporaryDir>
#include <map>

using namespace torka;
using namespace torka::report;
using torka::testing::ReportTest;

namespace {

// Payables by company: three of company 1, two of company 2 (amounts in Currency and in
// floating point, one amount missing).
struct Payables {
    // The bare pointers tie this fixture to one place: report.Data holds the address of rows, and
    // company, detail and summary point at what report created. A Payables object must stay where
    // it was built while a test prepares its report.
    Report report;
    RecordPipeline rows{{QStringLiteral("EMPRESA"), QStringLiteral("TITULO"), QStringLiteral("VALOR"), QStringLiteral("JUROS"),
                         QStringLiteral("PAGO")}};
    Group* company = nullptr;
    Band* detail = nullptr;
    Band* summary = nullptr;

    Payables()
    {
        // Amounts are written with a dot for thousands and a comma for cents. Rows of one company
        // stand together, and the tests lean on three odd cases: A-3 has no amount, B-2 has zero
        // JUROS, and PAGO comes in both upper and lower case.
        const struct {
            int empresa;
            const char* titulo;
            const char* valor;
            double juros;
            const char* pago;
        } data[] = {{1, "A-1", "100,10", 0.1, "S"}, {1, "A-2", "200,20", 0.2, "N"}, {1, "A-3", nullptr, 0.3, "S"},
                    {2, "B-1", "1.000,00", 1.5, "n"}, {2, "B-2", "0,06", 0, "s"}};
        // A null valor becomes an empty Variant and not a zero amount, so a count of VALOR gives 2
        // for company 1 while a count of its rows gives 3.
        for (const auto& d : data)
            rows.AddRecord({Variant(d.empresa), Variant(d.titulo), d.valor ? Variant(Currency::fromString(d.valor)) : Variant(),
                            Variant(d.juros), Variant(d.pago)});
        report.Data = &rows;
        company = &report.AddGroup(QStringLiteral("EMPRESA"), QStringLiteral("CabecalhoEmpresa"), 6, QStringLiteral("RodapeEmpresa"), 6);
        company->Header->Add<DataText>(QStringLiteral("Empresa"), 0, 0, 20, 5)->FieldName = QStringLiteral("EMPRESA");
        detail = report.AddBand(BandKind::Detail, QStringLiteral("Detalhe"), 6);
        detail->Add<DataText>(QStringLiteral("Titulo"), 0, 0, 20, 5)->FieldName = QStringLiteral("TITULO");
        summary = report.AddBand(BandKind::Summary, QStringLiteral("Resumo"), 8);
    }

    // The band passed in decides what the item covers: in the company's footer it starts again
    // with each company, in the detail or the summary it runs through the whole report unless
    // ResetGroup names a group.
    DBCalc* Calc(Band* band, const QString& name, CalcType type, const QString& field, double left)
    {
        auto* calc = band->Add<DBCalc>(name, left, 0, 30, 5);
        calc->Calc = type;
        calc->FieldName = field;
        // A count gets no format, so three rows print as 3 and not as 3,00.
        calc->DisplayFormat = type == CalcType::Count ? QString() : QStringLiteral("#,##0.00");
        return calc;
    }
};

// Walks the pages in order, so an item of the company footer gives one text per company, in
// printing order, and an item of the summary gives a single text.
QStringList TextsNamed(const PreparedReport& prepared, const QString& name)
{
    QStringList texts;
    for (int page = 0; page < prepared.PageCount(); ++page)
        for (const PreparedItem* item : prepared.ItemsNamed(page, name))
            texts << prepared.TextOf(*item);
    return texts;
}

} // namespace

TEST_F(ReportTest, SumsAndCountsOfGroupFootersAndTheSummary)
{
    Payables p;
    Band* footer = p.company->Footer;
    // One calculation is placed twice, in the footer under its name and in the summary under the
    // same name with "Total" in front; perCompany and total are the texts expected from the two.
    struct Case {
        const char* name;
        CalcType type;
        const char* field;
        QStringList perCompany;
        QString total;
    };
    // The missing amount of A-3 is left out of the average: company 1 gives 300,30 / 2 = 150,15,
    // where dividing by its three rows would give 100,10. The report's average is 1.300,36 / 4 =
    // 325,09, taken over the amounts and not over the two company averages. A count with an empty
    // field name counts rows.
    const Case cases[] = {
        {"SomaValor", CalcType::Sum, "VALOR", {"300,30", "1.000,06"}, "1.300,36"},
        {"SomaJuros", CalcType::Sum, "JUROS", {"0,60", "1,50"}, "2,10"},
        {"ContaValor", CalcType::Count, "VALOR", {"2", "2"}, "4"},
        {"ContaLinhas", CalcType::Count, "", {"3", "2"}, "5"},
        {"MediaValor", CalcType::Average, "VALOR", {"150,15", "500,03"}, "325,09"},
        {"MaiorValor", CalcType::Maximum, "VALOR", {"200,20", "1.000,00"}, "1.000,00"},
        {"MenorJuros", CalcType::Minimum, "JUROS", {"0,10", "0,00"}, "0,00"},
    };
    double left = 0;
    // Items are 30 wide but placed 25 apart, so neighbours overlap; the checks find them by name
    // and do not depend on their positions.
    for (const Case& c : cases) {
        p.Calc(footer, QString::fromUtf8(c.name), c.type, QString::fromUtf8(c.field), left);
        p.Calc(p.summary, QStringLiteral("Total") + QString::fromUtf8(c.name), c.type, QString::fromUtf8(c.field), left);
        left += 25;
    }
    const PreparedReport prepared = p.report.Prepare();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TextsNamed(prepared, QString::fromUtf8(c.name)), c.perCompany);
        EXPECT_EQ(TextsNamed(prepared, QStringLiteral("Total") + QString::fromUtf8(c.name)), QStringList{c.total});
    }
    // Exact to the cent on Currency fields: 100,10 + 200,20 is 300,30, not 300,299...
    EXPECT_EQ(p.summary->Find<DBCalc>(QStringLiteral("TotalSomaValor"))->Value().type(), VarType::Currency);

    // The PDF shows the same totals.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("totais.pdf"));
    WritePdf(prepared, pdf);
    const QString text = torka::testing::PdfText(pdf);
    for (const char* total : {"300,30", "1.000,06", "1.300,36"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(total))) << total << "\n" << text.toStdString();

    // A second run starts from nothing again.
    EXPECT_EQ(TextsNamed(p.report.Prepare(), QStringLiteral("TotalSomaValor")), QStringList{"1.300,36"});
}

TEST_F(ReportTest, ARunningSumInTheDetailAndAResetGroupNamedOnTheItem)
{
    Payables p;
    // Without a reset group the sum runs on across companies: 0,60 after A-3, then 0,60 + 1,50 =
    // 2,10 at B-1, and still 2,10 at B-2, whose JUROS is 0.
    auto* running = p.Calc(p.detail, QStringLiteral("Acumulado"), CalcType::Sum, QStringLiteral("JUROS"), 40);
    auto* byCompany = p.Calc(p.detail, QStringLiteral("AcumuladoEmpresa"), CalcType::Sum, QStringLiteral("JUROS"), 80);
    // Naming the group makes the sum start again at its first row, so B-1 shows 1,50 and not 2,10.
    byCompany->ResetGroup = QStringLiteral("EMPRESA");
    (void)running;
    const PreparedReport prepared = p.report.Prepare();
    EXPECT_EQ(TextsNamed(prepared, QStringLiteral("Acumulado")), (QStringList{"0,10", "0,30", "0,60", "2,10", "2,10"}));
    EXPECT_EQ(TextsNamed(prepared, QStringLiteral("AcumuladoEmpresa")), (QStringList{"0,10", "0,30", "0,60", "1,50", "1,50"}));

    // A group that starts on a new page: each company on its own page.
    p.company->NewPage = true;
    const PreparedReport paged = p.report.Prepare();
    // Two companies give two pages, so the break falls between them and not before the first one.
    // The second page opens with the group header, which prints the company's number.
    ASSERT_EQ(paged.PageCount(), 2);
    EXPECT_EQ(paged.PageTexts(1).value(0), QStringLiteral("2"));
}

TEST_F(ReportTest, VariablesAndBandEventsThatReadTheTotals)
{
    Payables p;
    // A variable that counts the paid titles ("S" in any case) of each company.
    auto* paid = p.company->Footer->Add<Variable>(QStringLiteral("Pagos"), 0, 0, 30, 5);
    // The count goes back to this value with each company, which is why company 2 shows 1 and not
    // 3.
    paid->Initial = Variant(0);
    // Runs for the rows of data and changes value in place, building on what the previous row
    // left. PAGO is S, N, S in company 1, giving 2, and n, s in company 2, giving 1.
    paid->OnCalc = [](Variable&, DataPipeline& data, Variant& value) {
        if (data.Value(data.FieldIndex(QStringLiteral("PAGO"))).AsString().compare(QLatin1String("S"), Qt::CaseInsensitive) == 0)
            value = Variant(value.AsInteger() + 1);
    };
    auto* sum = p.Calc(p.company->Footer, QStringLiteral("Soma"), CalcType::Sum, QStringLiteral("VALOR"), 40);
    // The footer's BeforePrint reads the sum: a company above 500 is flagged, and AfterPrint
    // sees every footer that printed.
    auto* flag = p.company->Footer->Add<Label>(QStringLiteral("Alerta"), 80, 0, 40, 5);
    QStringList printed;
    // By the time this runs the sum includes the company's last row, and a caption set here still
    // reaches the footer about to print. One Label serves all footers, so the caption must also be
    // emptied below the limit or an earlier company's warning would stay.
    p.company->Footer->BeforePrint = [&](Band&, bool&) {
        flag->Caption = sum->Value().AsFloat() > 500 ? QStringLiteral("acima do limite") : QString();
    };
    p.company->Footer->AfterPrint = [&](Band&) { printed << sum->Value().AsString(); };
    // The summary is left out when nothing was paid late (never here).
    auto* totalPaid = p.summary->Add<Variable>(QStringLiteral("TotalPagos"), 0, 0, 30, 5);
    totalPaid->Initial = Variant(0);
    // The function keeps no state of its own and works only on the value it is handed, so both
    // variables can share it. In the summary there is no restart per company, and the count
    // reaches 2 + 1 = 3.
    totalPaid->OnCalc = paid->OnCalc;
    // The summary would print even if its BeforePrint were not called, so the flag is what proves
    // that the event ran.
    bool summaryAsked = false;
    p.summary->BeforePrint = [&](Band&, bool& print) {
        summaryAsked = true;
        print = totalPaid->Value().AsInteger() > 0;
    };
    const PreparedReport prepared = p.report.Prepare();
    EXPECT_EQ(TextsNamed(prepared, QStringLiteral("Pagos")), (QStringList{"2", "1"}));
    // An empty caption still leaves an item on the page, hence the empty text for company 1 with
    // its 300,30; company 2 has 1.000,06 and is flagged.
    EXPECT_EQ(TextsNamed(prepared, QStringLiteral("Alerta")), (QStringList{"", "acima do limite"}));
    EXPECT_EQ(TextsNamed(prepared, QStringLiteral("TotalPagos")), QStringList{"3"});
    EXPECT_TRUE(summaryAsked);
    EXPECT_EQ(printed.size(), 2);
}

TEST_F(ReportTest, CheckBoxesFromAFieldAndFixed)
{
    Payables p;
    auto* box = p.detail->Add<CheckBox>(QStringLiteral("Pago"), 100, 0, 4, 4);
    box->FieldName = QStringLiteral("PAGO");
    auto* fixed = p.summary->Add<CheckBox>(QStringLiteral("Abertos"), 0, 0, 30, 4);
    fixed->Checked = true;
    fixed->Caption = QStringLiteral("Abertos");
    const PreparedReport prepared = p.report.Prepare();
    // The frame and the cross lines of a box are separate prepared items that all carry the name
    // of the box.
    const auto items = prepared.ItemsNamed(0, QStringLiteral("Pago"));
    // Per row a frame, and the two lines of the cross when checked: S, N, S, n, s.
    std::vector<int> lines;
    // A frame opens a new entry and the lines after it are counted there, which relies on the
    // frame coming before its own lines: back() needs an entry to exist.
    for (const PreparedItem* item : items) {
        if (item->ItemKind == PreparedItem::Kind::Frame) {
            lines.push_back(0);
            EXPECT_NEAR(item->Rect.width(), 4, 1e-9);
            EXPECT_NEAR(item->Rect.height(), 4, 1e-9);
        } else if (item->ItemKind == PreparedItem::Kind::Line) {
            ++lines.back();
            EXPECT_LT(item->Rect.width(), 4);
        }
    }
    EXPECT_EQ(lines, (std::vector<int>{2, 0, 2, 0, 2}));
    // The fixed box with its caption at its right.
    const auto summary = prepared.ItemsNamed(0, QStringLiteral("Abertos"));
    // Four items are one frame, two cross lines and the caption. The count is asserted first
    // because the checks below use fixed positions, the caption being last.
    ASSERT_EQ(summary.size(), 4u);
    EXPECT_EQ(summary[3]->ItemKind, PreparedItem::Kind::Text);
    EXPECT_EQ(summary[3]->Text, QStringLiteral("Abertos"));
    EXPECT_GT(summary[3]->Rect.left(), summary[0]->Rect.right());
}

TEST_F(ReportTest, SubReportPrintsEachMasterRowsLinesAndItsOwnTotal)
{
    Report r;
    RecordPipeline masters({QStringLiteral("CREDOR")});
    for (const char* credor : {"Alfa", "Beta", "Gama"})
        masters.AddRecord({Variant(credor)});
    r.Data = &masters;
    Band* detail = r.AddBand(BandKind::Detail, QStringLiteral("Detalhe"), 6);
    detail->Add<DataText>(QStringLiteral("Credor"), 0, 0, 40, 5)->FieldName = QStringLiteral("CREDOR");
    // The item starts at 6, the full height of the band, and has no height itself, so the child's
    // lines are printed below the master's text and push the next master row down.
    auto* sub = detail->Add<SubReport>(QStringLiteral("Pagamentos"), 0, 6, 190, 0);
    Report& child = sub->Child();
    RecordPipeline lines({QStringLiteral("FORMA"), QStringLiteral("VALOR")});
    child.Data = &lines;
    // The child's BeforePrint fetches the master row's lines, as a detail query would.
    std::map<QString, std::vector<std::pair<const char*, int>>> payments = {
        {QStringLiteral("Alfa"), {{"Dinheiro", 10}, {"Cheque", 20}}}, {QStringLiteral("Beta"), {}}, {QStringLiteral("Gama"), {{"Boleto", 5}}}};
    // Beta has no lines; with this off the child prints nothing for it, not even a summary with an
    // empty total.
    child.PrintIfEmpty = false;
    // Runs before the child prints for a master row, while masters still stands on that row.
    // Clearing comes first, or Beta would repeat Alfa's lines. The lookup uses at(), which throws
    // for an unknown key, so a master without lines still needs an entry in payments.
    child.BeforePrint = [&](Report&, bool&) {
        lines.Clear();
        for (auto [forma, valor] : payments.at(masters.Value(0).AsString()))
            lines.AddRecord({Variant(forma), Variant(valor)});
    };
    Band* childDetail = child.AddBand(BandKind::Detail, QStringLiteral("Linha"), 5);
    childDetail->Add<DataText>(QStringLiteral("Forma"), 10, 0, 40, 5)->FieldName = QStringLiteral("FORMA");
    Band* childSummary = child.AddBand(BandKind::Summary, QStringLiteral("TotalCredor"), 5);
    // Calc is left at its default, which sums: 10 + 20 prints 30 for Alfa. The total starts again
    // with each run of the child, so Gama shows 5 and not 35.
    auto* total = childSummary->Add<DBCalc>(QStringLiteral("Total"), 10, 0, 40, 5);
    total->FieldName = QStringLiteral("VALOR");
    Band* summary = r.AddBand(BandKind::Summary, QStringLiteral("Resumo"), 5);
    summary->Add<Label>(QStringLiteral("Fim"), 0, 0, 20, 5)->Caption = QStringLiteral("Fim");

    PreparedReport prepared = r.Prepare();
    ASSERT_EQ(prepared.PageCount(), 1);
    EXPECT_EQ(prepared.PageTexts(0), (QStringList{"Alfa", "Dinheiro", "Cheque", "30", "Beta", "Gama", "Boleto", "5", "Fim"}));
    // The lines start at the item's top inside the band, and the next master row below them.
    const PreparedItem* alfa = prepared.ItemsNamed(0, QStringLiteral("Credor"))[0];
    const PreparedItem* dinheiro = prepared.ItemsNamed(0, QStringLiteral("Forma"))[0];
    EXPECT_NEAR(dinheiro->Rect.top() - alfa->Rect.top(), 6, 1e-6);
    const PreparedItem* beta = prepared.ItemsNamed(0, QStringLiteral("Credor"))[1];
    // Alfa takes its own band of 6, two lines of 5 and the child's summary of 5, so Beta stands 21
    // lower.
    EXPECT_NEAR(beta->Rect.top() - alfa->Rect.top(), 6 + 5 + 5 + 5, 1e-6);

    // With NewPage the lines of a master begin on a page of their own (a master without lines
    // asks for none).
    sub->NewPage = true;
    prepared = r.Prepare();
    ASSERT_EQ(prepared.PageCount(), 3);
    EXPECT_EQ(prepared.PageTexts(0), QStringList{"Alfa"});
    // Beta asks for no page and follows Alfa's total, and Gama's own row does too; only Gama's
    // lines move on to the third page.
    EXPECT_EQ(prepared.PageTexts(1), (QStringList{"Dinheiro", "Cheque", "30", "Beta", "Gama"}));
    EXPECT_EQ(prepared.PageTexts(2), (QStringList{"Boleto", "5", "Fim"}));

    // Many lines flow onto the next pages of the outer report, under its page header.
    sub->NewPage = false;
    Band* header = r.AddBand(BandKind::PageHeader, QStringLiteral("Cabecalho"), 10);
    header->Add<Label>(QStringLiteral("Cabecalho"), 0, 0, 40, 5)->Caption = QStringLiteral("Pagamentos");
    // Seventy lines of 5 need 350, more than the 297 of a sheet. The child's event reads payments
    // by reference, so replacing Alfa's entry is enough.
    std::vector<std::pair<const char*, int>> many(70, {"Parcela", 1});
    payments[QStringLiteral("Alfa")] = many;
    prepared = r.Prepare();
    ASSERT_EQ(prepared.PageCount(), 2);
    EXPECT_EQ(prepared.PageTexts(1).value(0), QStringLiteral("Pagamentos"));
    // The 71 are Alfa's 70 lines and Gama's one, so none is lost or printed twice at the page
    // break.
    EXPECT_EQ(prepared.ItemsNamed(0, QStringLiteral("Forma")).size() + prepared.ItemsNamed(1, QStringLiteral("Forma")).size(), 71u);
    EXPECT_EQ(prepared.ItemsNamed(1, QStringLiteral("Total")).at(0)->Text, QStringLiteral("70"));
}

TEST_F(ReportTest, TwoCopiesOnASheetNameTheirCopy)
{
    Report r;
    r.Options.CopiesOnPage = 2;
    RecordPipeline rows({QStringLiteral("VALOR")});
    rows.AddRecord({Variant(Currency::fromString(QStringLiteral("150,00")))});
    r.Data = &rows;
    Band* detail = r.AddBand(BandKind::Detail, QStringLiteral("Recibo"), 60);
    auto* valor = detail->Add<DataText>(QStringLiteral("Valor"), 0, 10, 40, 6);
    valor->FieldName = QStringLiteral("VALOR");
    valor->DisplayFormat = QStringLiteral("#,0.00");
    auto* via = detail->Add<Label>(QStringLiteral("Via"), 150, 50, 40, 6);
    // The event runs again for the second copy, and since both share one Label the caption has to
    // be set each time from the copy number.
    detail->BeforePrint = [&](Band& band, bool&) {
        via->Caption = band.Owner().CopyNumber() == 1 ? QStringLiteral("1ª Via") : QStringLiteral("2ª Via");
    };
    const PreparedReport prepared = r.Prepare();
    ASSERT_EQ(prepared.PageCount(), 1);
    const auto vias = prepared.ItemsNamed(0, QStringLiteral("Via"));
    ASSERT_EQ(vias.size(), 2u);
    EXPECT_EQ(vias[0]->Text, QStringLiteral("1ª Via"));
    EXPECT_EQ(vias[1]->Text, QStringLiteral("2ª Via"));
    // The second copy stands half a sheet lower, with the same margins.
    EXPECT_NEAR(vias[0]->Rect.top(), 10 + 50, 1e-6);
    // Half of a 297 high sheet is 148,5. The label's own top of 50 and the margin of 10 cancel out
    // in the difference.
    EXPECT_NEAR(vias[1]->Rect.top() - vias[0]->Rect.top(), 297.0 / 2, 1e-6);
    const auto valores = prepared.ItemsNamed(0, QStringLiteral("Valor"));
    ASSERT_EQ(valores.size(), 2u);
    // The second copy prints the same record again and does not move on to a next one.
    EXPECT_EQ(prepared.TextOf(*valores[1]), QStringLiteral("150,00"));

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("recibo.pdf"));
    WritePdf(prepared, pdf);
    EXPECT_EQ(torka::testing::PdfPageCount(pdf), 1);
    const QString text = torka::testing::PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("1ª Via")) && text.contains(QStringLiteral("2ª Via"))) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("150,00")), 2);

    // Rows that do not fit a strip go on to the next sheet in both copies.
    for (int i = 0; i < 3; ++i)
        rows.AddRecord({Variant(i)});
    EXPECT_EQ(r.Prepare().PageCount(), 2);
}
