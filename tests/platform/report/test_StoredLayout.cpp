// Stored report layouts: the XML kept in a template's blob, read back as it was written,
// refused when another engine drew it or it holds what a layout may not, and printed over the
// pipelines it names.
#include "PdfTools.h"
#include "ReportFixtures.h"

#include "platform/report/StoredLayout.h"
#include "platform/values/Exceptions.h"

#include <QTemporaryDir>

using namespace torka;
using namespace torka::report;

namespace {

StoredBox box(StoredBoxKind kind, const QString& name, double left, double top, double width, double height)
{
    StoredBox b;
    b.Kind = kind;
    b.Name = name;
    b.Left = left;
    b.Top = top;
    b.Width = width;
    b.Height = height;
    return b;
}

StoredBox field(const QString& pipeline, const QString& name, double left, double top, double width, const QString& format = {})
{
    StoredBox b = box(StoredBoxKind::Field, QStringLiteral("txt") + name, left, top, width, 5);
    b.Pipeline = pipeline;
    b.Field = name;
    b.Format = format;
    b.Font.Size = 9;
    return b;
}

// An invoice on a 180 by 180 mm form: the header from the invoice, one line per item.
StoredLayout invoiceLayout()
{
    StoredLayout l;
    l.Name = QStringLiteral("NOTA FORMULARIO");
    l.Page.Paper = PaperSize::Custom;
    l.Page.CustomWidth = 180;
    l.Page.CustomHeight = 180;
    l.Page.LeftMargin = l.Page.RightMargin = 5;
    l.Pipeline = QStringLiteral("RBpp_ItemNota");

    StoredBand header{QStringLiteral("cabecalho"), BandKind::PageHeader, 30};
    StoredBox title = box(StoredBoxKind::Label, QStringLiteral("lblTitulo"), 0, 0, 100, 7);
    title.Text = QStringLiteral("NOTA FISCAL Nº");
    title.Font.Size = 12;
    title.Font.Bold = true;
    header.Boxes.push_back(title);
    header.Boxes.push_back(field(QStringLiteral("RBpp_NotaFiscal"), QStringLiteral("numero_documento"), 110, 0, 40));
    header.Boxes.push_back(field(QStringLiteral("RBpp_NotaFiscal"), QStringLiteral("razao_social_dest"), 0, 10, 120));
    StoredBox line = box(StoredBoxKind::Line, QStringLiteral("linha1"), 0, 25, 170, 0);
    line.Pen = LineStyle::Dash;
    header.Boxes.push_back(line);
    l.Bands.push_back(header);

    StoredBand detail{QStringLiteral("itens"), BandKind::Detail, 6};
    detail.Boxes.push_back(field(QStringLiteral("RBpp_ItemNota"), QStringLiteral("descricao"), 0, 0, 100));
    StoredBox total = field(QStringLiteral("RBpp_ItemNota"), QStringLiteral("valor_total_item"), 120, 0, 50, QStringLiteral("#,##0.00"));
    total.Align = Alignment::Right;
    detail.Boxes.push_back(total);
    l.Bands.push_back(detail);

    StoredBand footer{QStringLiteral("rodape"), BandKind::PageFooter, 20};
    StoredBox obs = box(StoredBoxKind::Memo, QStringLiteral("memoObs"), 0, 0, 170, 10);
    obs.Pipeline = QStringLiteral("RBpp_NotaFiscal");
    obs.Field = QStringLiteral("observacoes_corpo");
    obs.Stretch = true;
    footer.Boxes.push_back(obs);
    StoredBox page = box(StoredBoxKind::System, QStringLiteral("pagina"), 140, 12, 30, 5);
    page.System = SystemData::PageNumber;
    page.Text = QStringLiteral("Folha ");
    footer.Boxes.push_back(page);
    footer.Boxes.push_back(box(StoredBoxKind::Frame, QStringLiteral("moldura"), 0, 0, 170, 18));
    l.Bands.push_back(footer);
    return l;
}

struct InvoiceData {
    RecordPipeline nota{{QStringLiteral("NUMERO_DOCUMENTO"), QStringLiteral("RAZAO_SOCIAL_DEST"), QStringLiteral("OBSERVACOES_CORPO")}};
    RecordPipeline itens{{QStringLiteral("DESCRICAO"), QStringLiteral("VALOR_TOTAL_ITEM")}};
    InvoiceData()
    {
        nota.AddRecord({Variant(4711), Variant(QStringLiteral("Frigorífico Três Rios Ltda")), Variant(QStringLiteral("Pedido 88"))});
        itens.AddRecord({Variant(QStringLiteral("Boi gordo")), Variant(12345.5)});
        itens.AddRecord({Variant(QStringLiteral("Frete")), Variant(250.0)});
    }
    NamedPipelines pipelines()
    {
        return {{QStringLiteral("RBpp_NotaFiscal"), &nota}, {QStringLiteral("rbpp_itemnota"), &itens}};
    }
};

class StoredLayoutTest : public torka::testing::ReportTest {};

TEST_F(StoredLayoutTest, WhatIsWrittenReadsBackTheSame)
{
    const StoredLayout layout = invoiceLayout();
    const QByteArray blob = WriteStoredLayout(layout);
    EXPECT_TRUE(IsStoredLayout(blob));
    EXPECT_TRUE(blob.contains("<torka-layout version=\"1\""));
    const StoredLayout back = ReadStoredLayout(blob, QStringLiteral("NOTA FORMULARIO"));
    EXPECT_EQ(back, layout);
    EXPECT_EQ(back.Pipelines(), (QStringList{QStringLiteral("RBpp_ItemNota"), QStringLiteral("RBpp_NotaFiscal")}));
    // Written again, the same bytes: a layout saved unchanged does not differ from the stored one.
    EXPECT_EQ(WriteStoredLayout(back), blob);
    // An empty blob is a new layout, drawn from nothing.
    const StoredLayout empty = ReadStoredLayout({}, QStringLiteral("NOVO"));
    EXPECT_EQ(empty.Name, QStringLiteral("NOVO"));
    EXPECT_TRUE(empty.Bands.empty());
}

TEST_F(StoredLayoutTest, BlobsOfOtherEnginesAndWhatALayoutMayNotHoldAreRefused)
{
    const QByteArray good = WriteStoredLayout(invoiceLayout());
    QByteArray withScript = good;
    withScript.replace("<band name=\"itens\"", "<script>DELETE FROM TORKA.USUARIO</script><band name=\"itens\"");
    QByteArray inBox = good;
    inBox.replace(">NOTA FISCAL Nº<", "><sql>select 1 from dual</sql><");
    QByteArray newer = good;
    newer.replace("version=\"1\"", "version=\"2\"");
    QByteArray badNumber = good;
    badNumber.replace("height=\"30\"", "height=\"trinta\"");
    const struct {
        const char* what;
        QByteArray blob;
        const char* message;
    } cases[] = {
        {"binary form of another engine", QByteArray("TPF0\x09TppReport\x08ppReport1", 22), "outro gerador"},
        {"text form of another engine", "object ppReport1: TppReport\r\n  Template.FileName = 'x'\r\nend", "outro gerador"},
        {"other XML", "<?xml version=\"1.0\"?><Report><Band/></Report>", "outro gerador"},
        {"no version", "<torka-layout name=\"x\"/>", "outro gerador"},
        {"entities", "<?xml version=\"1.0\"?><!DOCTYPE l [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><torka-layout version=\"1\">&e;</torka-layout>",
         "outro gerador"},
        {"script element", withScript, "<script>"},
        {"element inside a box", inBox, "<sql>"},
        {"newer version", newer, "versão mais nova"},
        {"bad number", badNumber, "trinta"},
        {"cut short", good.left(good.size() / 2), "danificado"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            ReadStoredLayout(c.blob, QStringLiteral("NF CATEGORIA 7"));
            ADD_FAILURE() << "not refused";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("NF CATEGORIA 7"))) << e.what();
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.message))) << e.what();
        }
    }
    EXPECT_FALSE(IsStoredLayout(cases[0].blob));
    EXPECT_FALSE(IsStoredLayout(cases[2].blob));
}

TEST_F(StoredLayoutTest, PrintsOverThePipelinesItNames)
{
    InvoiceData data;
    Report report;
    BuildStoredLayout(ReadStoredLayout(WriteStoredLayout(invoiceLayout()), QStringLiteral("NOTA FORMULARIO")), report, data.pipelines());
    EXPECT_EQ(report.Data, &data.itens);
    EXPECT_EQ(report.Page.Size(), QSizeF(180, 180));
    const PreparedReport pages = report.Prepare();
    ASSERT_EQ(pages.PageCount(), 1);
    const QString text = pages.PageTexts(0).join(u'|');
    for (const char* expected : {"NOTA FISCAL Nº", "4711", "Frigorífico Três Rios Ltda", "Boi gordo", "12.345,50", "Frete", "250,00",
                                 "Pedido 88", "Folha 1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << " in " << text.toStdString();

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("nota.pdf"));
    report.ExportPdf(pdf);
    const QString pdfText = torka::testing::PdfText(pdf);
    EXPECT_TRUE(pdfText.contains(QStringLiteral("Frigorífico Três Rios Ltda"))) << pdfText.toStdString();
    EXPECT_NEAR(torka::testing::PdfPageSize(pdf, 1).width(), 180 / 25.4 * 72, 1.0);
}

TEST_F(StoredLayoutTest, APipelineTheCallerLacksIsNamedAndNothingIsBuilt)
{
    RecordPipeline itens{{QStringLiteral("DESCRICAO")}};
    Report report;
    try {
        BuildStoredLayout(invoiceLayout(), report, {{QStringLiteral("RBpp_ItemNota"), &itens}});
        ADD_FAILURE() << "not refused";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("\"RBpp_NotaFiscal\""))) << e.what();
    }
    EXPECT_TRUE(report.Bands().empty());
}

} // namespace
