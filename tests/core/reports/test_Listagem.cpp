// The report bases and the run-time listings, read from their prepared pages and their PDF.
#include "ReportsFixture.h"

#include "core/reports/MontaListagem.h"
#include "core/reports/U_Listagem.h"
#include "core/reports/U_Listagem5.h"
#include "platform/report/PdfTools.h"

#include "platform/db/DataSource.h"
#include "platform/ui/DBGrid.h"
#include "platform/values/Format.h"

#include <QFontMetricsF>
#include <QHeaderView>
#include <QImage>
#include <cmath>

using namespace torka;
using namespace torka::report;
using namespace torka::reports;
using namespace torka::testing;

namespace {

class ListagemTest : public ui::testing::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        FillTitulos(data, 60);
        grade.dados = &data;
        // TORKA_KEEP_TEST_FILES keeps the PDFs and pictures for a look.
        dir.setAutoRemove(qEnvironmentVariableIsEmpty("TORKA_KEEP_TEST_FILES"));
    }
    QString Pdf(Report& report, const QString& name)
    {
        const QString file = dir.filePath(name);
        report.ExportPdf(file);
        return file;
    }
    std::unique_ptr<QImage> Logo() const
    {
        auto logo = std::make_unique<QImage>(40, 20, QImage::Format_RGB32);
        logo->fill(Qt::blue);
        return logo;
    }

    db::MemoryDataset data;
    GradeFixa grade;
    QTemporaryDir dir;
};

const char* const Campos[] = {"CODIGO", "NOME", "VALOR", "QTDE", "SALDO", "VENCIMENTO", "EMISSAO"};

} // namespace

TEST_F(ListagemTest, TwelveColumnGridTurnsLandscapeAndTellsWhichColumnsWereLeftOut)
{
    for (int i = 0; i < 12; ++i)
        grade.colunas.push_back({QStringLiteral("Coluna %1").arg(i + 1), i == 11 ? 50.0 : 95.0, QString::fromLatin1(Campos[i % 7])});
    TF_Listagem5 listagem;
    listagem.Logotipo = [] { return nullptr; };
    listagem.QRLabel1->Caption = QStringLiteral("Listagem Títulos");
    // Columns 10 and 11 pass even the landscape band; the narrower 12th still fits.
    dialogs.ExpectMessage(MensagemColunasOmitidas({QStringLiteral("Coluna 10"), QStringLiteral("Coluna 11")}));
    const QStringList omitidas = listagem.CriaRelatorio(grade);
    EXPECT_EQ(omitidas, (QStringList{"Coluna 10", "Coluna 11"}));
    EXPECT_EQ(listagem.QuickRep.PageOrientation(), Orientation::Landscape);
    EXPECT_EQ(listagem.ColumnHeaderBand1->Items().size(), 10u);
    EXPECT_EQ(listagem.DetailBand1->Items().size(), 10u);
    // The 7th column (date and time) widens to hold its values, the narrow 12th to hold its title;
    // the 12th sits after the 9th.
    const double dataHora = std::ceil(TextWidth(FontSpec{}, DateTimeToStr(DateTime::fromDate(2000, 12, 28) + 0.5), Unit::Pixels));
    ASSERT_GT(dataHora, 95);
    EXPECT_NEAR(listagem.QuickRep.FindItem(QStringLiteral("Campo_EMISSAO"))->Width, dataHora, 1e-9);
    EXPECT_NEAR(listagem.ColumnHeaderBand1->Items().back()->Left, 8 * 105 + dataHora + 10, 1e-9);
    // The footer's issue and page items moved by the width the band gained.
    EXPECT_NEAR(listagem.QRLabel5->Left, 393 + 328, 1e-9);
    EXPECT_NEAR(listagem.QRSysData1->Left, 451 + 328, 1e-9);

    const QString pdf = Pdf(listagem.QuickRep, QStringLiteral("listagem.pdf"));
    EXPECT_EQ(PdfPageSize(pdf, 1).toSize(), QSize(842, 595));
    const QString first = PdfText(pdf, 1);
    EXPECT_TRUE(first.contains(QStringLiteral("Coluna 12")));
    EXPECT_FALSE(first.contains(QStringLiteral("Coluna 10")));
    EXPECT_TRUE(first.contains(QStringLiteral("Listagem Títulos")));
    EXPECT_TRUE(first.contains(QStringLiteral("TORKA - Sistemas Corporativos")));
    EXPECT_TRUE(first.contains(QStringLiteral("00001")));
    const int pages = PdfPageCount(pdf);
    EXPECT_GT(pages, 1);
    EXPECT_TRUE(PdfText(pdf, pages).contains(QStringLiteral("Página:")));
    EXPECT_TRUE(PdfText(pdf, pages).contains(QStringLiteral("Cliente 60")));
    PdfPagePicture(pdf, 1, dir.filePath(QStringLiteral("listagem")), 50);
}

// A name longer than its column is cut before the next column, in the PDF as pdftotext reads
// it and on the prepared page the preview paints; the title stays above the column heads.
TEST_F(ListagemTest, TextsLongerThanTheirColumnsStopBeforeTheNextOne)
{
    data.First();
    data.Edit();
    data.SetFieldValues(QStringLiteral("NOME"), Variant(QStringLiteral("Tecidos Ltda Comércio e Indústria de Confecções")));
    data.Post();
    grade.colunas = {{QStringLiteral("Código"), 40, QStringLiteral("CODIGO")},
                     {QStringLiteral("Nome"), 70, QStringLiteral("NOME")},
                     {QStringLiteral("Vencimento"), 40, QStringLiteral("VENCIMENTO")},
                     {QStringLiteral("Valor"), 60, QStringLiteral("VALOR")}};
    const auto check = [&](Report& relatorio, Label& titulo, const QString& nome) {
        SCOPED_TRACE(nome.toStdString());
        titulo.Caption = QStringLiteral("Listagem de Títulos a Receber");
        const PreparedReport pages = relatorio.Prepare();
        ASSERT_GT(pages.PageCount(), 0);
        const std::vector<const PreparedItem*> nomes = pages.ItemsNamed(0, QStringLiteral("Campo_NOME"));
        ASSERT_FALSE(nomes.empty());
        EXPECT_TRUE(nomes.front()->Text.startsWith(QStringLiteral("Tecidos"))) << nomes.front()->Text.toStdString();
        EXPECT_TRUE(nomes.front()->Text.endsWith(QChar(0x2026))) << nomes.front()->Text.toStdString();

        const std::vector<PdfWord> words = PdfWords(Pdf(relatorio, nome + QStringLiteral(".pdf")));
        EXPECT_EQ(PdfOverlappingWords(words), QStringList());
        const auto find = [&](const QString& text) {
            for (const PdfWord& w : words)
                if (w.Text == text || (text.endsWith(QChar(0x2026)) && w.Text.startsWith(text.chopped(1))))
                    return w;
            return PdfWord{};
        };
        EXPECT_FALSE(find(QStringLiteral("Tecidos…")).Text.isEmpty());
        EXPECT_EQ(find(QStringLiteral("01/01/2027")).Text, QStringLiteral("01/01/2027"));
        const PdfWord receber = find(QStringLiteral("Receber"));
        ASSERT_FALSE(receber.Text.isEmpty());
        for (const char* head : {"Código", "Nome", "Vencimento", "Valor"})
            EXPECT_GE(find(QString::fromUtf8(head)).Top, receber.Bottom) << head;
    };
    {
        TF_Listagem5 listagem;
        listagem.Logotipo = [] { return nullptr; };
        listagem.CriaRelatorio(grade);
        check(listagem.QuickRep, *listagem.QRLabel1, QStringLiteral("listagem5"));
    }
    {
        TF_Listagem listagem;
        listagem.Logotipo = [] { return nullptr; };
        listagem.CriaRelatorio(grade);
        check(listagem.QuickRep, *listagem.QRLabel1, QStringLiteral("listagem"));
    }
}

TEST_F(ListagemTest, GridThatFitsKeepsPortraitAndTheFooterInPlace)
{
    grade.colunas = {{QStringLiteral("Código"), 60, QStringLiteral("CODIGO")}, {QStringLiteral("Nome"), 200, QStringLiteral("NOME")}};
    TF_Listagem5 listagem;
    listagem.Logotipo = [] { return nullptr; };
    EXPECT_TRUE(listagem.CriaRelatorio(grade).isEmpty());
    EXPECT_EQ(listagem.QuickRep.PageOrientation(), Orientation::Portrait);
    EXPECT_NEAR(listagem.QRLabel5->Left, 393, 1e-9);
    EXPECT_EQ(PdfPageSize(Pdf(listagem.QuickRep, QStringLiteral("retrato.pdf")), 1).toSize(), QSize(595, 842));
}

TEST_F(ListagemTest, NumbersGoRightTextsAndDatesStayLeft)
{
    for (const char* campo : Campos)
        grade.colunas.push_back({QString::fromLatin1(campo), 80, QString::fromLatin1(campo), Alignment::Center, Alignment::Center});
    struct Case {
        const char* campo;
        Alignment listagem5;
    };
    const Case cases[] = {{"CODIGO", Alignment::Left},   {"NOME", Alignment::Left},       {"VALOR", Alignment::Right},
                          {"QTDE", Alignment::Right},    {"SALDO", Alignment::Right},     {"VENCIMENTO", Alignment::Left},
                          {"EMISSAO", Alignment::Left}};
    TF_Listagem5 novo;
    novo.Logotipo = [] { return nullptr; };
    novo.CriaRelatorio(grade);
    TF_Listagem antigo;
    antigo.Logotipo = [] { return nullptr; };
    antigo.CriaRelatorio(grade);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.campo);
        const QString campo = QString::fromLatin1(c.campo);
        Item* titulo = novo.QuickRep.FindItem(QStringLiteral("Titulo_") + campo);
        Item* valor = novo.QuickRep.FindItem(QStringLiteral("Campo_") + campo);
        ASSERT_NE(titulo, nullptr);
        EXPECT_EQ(titulo->TextAlignment, c.listagem5);
        EXPECT_EQ(valor->TextAlignment, c.listagem5);
        EXPECT_TRUE(titulo->Font.Bold);
        // The older listing keeps the grid's own alignments.
        if (Item* velho = antigo.QuickRep.FindItem(QStringLiteral("Campo_") + campo))
            EXPECT_EQ(velho->TextAlignment, Alignment::Center);
    }
}

TEST_F(ListagemTest, BandedViewListsOnlyVisibleColumnsAndMissingFieldRaises)
{
    grade.colunas = {{QStringLiteral("Código"), 60, QStringLiteral("CODIGO")},
                     {QStringLiteral("Oculta"), 60, QStringLiteral("NOME"), Alignment::Left, Alignment::Left, false}};
    TF_Listagem5 bandas;
    bandas.CriaRelatorio(grade, ColunasDaListagem::Visiveis);
    EXPECT_EQ(bandas.DetailBand1->Items().size(), 1u);
    TF_Listagem5 todas;
    todas.CriaRelatorio(grade);
    EXPECT_EQ(todas.DetailBand1->Items().size(), 2u);

    grade.colunas = {{QStringLiteral("Falta"), 60, QStringLiteral("NAO_EXISTE")}};
    TF_Listagem5 falha;
    EXPECT_THROW(falha.CriaRelatorio(grade), torka::Exception);

    GradeFixa vazia;
    TF_Listagem5 nada;
    EXPECT_TRUE(nada.CriaRelatorio(vazia).isEmpty());
    EXPECT_TRUE(nada.DetailBand1->Items().empty());
}

TEST_F(ListagemTest, LogoIsReadOncePerReportAndNeverStopsIt)
{
    grade.colunas = {{QStringLiteral("Nome"), 200, QStringLiteral("NOME")}};
    int leituras = 0;
    TF_Listagem5 comLogo;
    comLogo.Logotipo = [&] { ++leituras; return Logo(); };
    comLogo.CriaRelatorio(grade);
    const PreparedReport pages = comLogo.QuickRep.Prepare();
    ASSERT_GT(pages.PageCount(), 1);
    EXPECT_EQ(leituras, 1);
    EXPECT_EQ(pages.ItemsNamed(1, QStringLiteral("QRImage1")).size(), 1u);
    const QImage picture = pages.PageImage(0, 96);
    EXPECT_EQ(picture.pixelColor(38 + 20, 38 + 20), QColor(Qt::blue));
    comLogo.QuickRep.Prepare();
    EXPECT_EQ(leituras, 1);

    struct Case {
        const char* name;
        FonteLogotipo fonte;
    };
    const Case cases[] = {
        {"no logo", [] { return std::unique_ptr<QImage>(); }},
        {"unreadable logo", []() -> std::unique_ptr<QImage> { throw torka::Exception(QStringLiteral("ORA-01403")); }},
        {"empty picture", [] { return std::make_unique<QImage>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TF_Relatorio_Default base;
        base.Logotipo = c.fonte;
        base.QuickRep.AddBand(BandKind::Detail, QStringLiteral("Detalhe"), 14);
        const PreparedReport prepared = base.QuickRep.Prepare();
        ASSERT_EQ(prepared.PageCount(), 1);
        EXPECT_TRUE(prepared.ItemsNamed(0, QStringLiteral("QRImage1")).empty());
        EXPECT_EQ(prepared.ItemsNamed(0, QStringLiteral("QRLabel4")).size(), 1u);
    }

    // A disabled logo is not even read; without a database the company logo is simply absent.
    TF_Relatorio_Default5 semLogo;
    semLogo.QRImage1->Enabled = false;
    semLogo.Logotipo = [&] { ++leituras; return Logo(); };
    semLogo.QuickRep.Prepare();
    EXPECT_EQ(leituras, 1);
    TF_Relatorio_Default5 semBanco;
    EXPECT_EQ(semBanco.QuickRep.Prepare().PageCount(), 1);
    EXPECT_FALSE(semBanco.QRImage1->HasPicture());
}

TEST_F(ListagemTest, BasesPrintTheirFrameOnEveryPage)
{
    TF_Relatorio_Default5 novo;
    novo.Logotipo = [] { return nullptr; };
    novo.QRLabel1->Caption = QStringLiteral("Relação de Títulos");
    db::MemoryDataset vazio;
    vazio.AddField(QStringLiteral("X"), db::FieldType::String, 5);
    vazio.Open();
    DatasetPipeline nada(vazio);
    novo.QuickRep.Data = &nada;
    // The newer base prints an empty report; the older one prints nothing.
    const QString pdf = Pdf(novo.QuickRep, QStringLiteral("vazio.pdf"));
    const QString text = PdfText(pdf, 1);
    EXPECT_TRUE(text.contains(QStringLiteral("Relação de Títulos")));
    EXPECT_TRUE(text.contains(QStringLiteral("Emissão:")));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Página:\\s+1"))));
    TF_Relatorio_Default antigo;
    antigo.Logotipo = [] { return nullptr; };
    antigo.QuickRep.Data = &nada;
    EXPECT_EQ(antigo.QuickRep.Prepare().PageCount(), 0);
}

// Every text box of a listing's page holds its whole text, across and down: right-aligned titles
// wider than their grid column, dates and date-times, the footer's issue time.
TEST_F(ListagemTest, PreparedBoxesHoldTheirWholeText)
{
    // Columns wide enough for their texts and numbers, narrower than a title, a date and a
    // date and time.
    for (const char* campo : Campos)
        grade.colunas.push_back({QString::fromLatin1(campo), 80, QString::fromLatin1(campo)});
    grade.colunas[3].Titulo = QStringLiteral("Quantidade");
    grade.colunas[3].Largura = 40;
    grade.colunas[5].Largura = 40;
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(qRound(1200 / 0.0254));
    device.setDotsPerMeterY(qRound(1200 / 0.0254));
    const double mmPerPixel = 25.4 / 1200;
    auto check = [&](const PreparedReport& pages) {
        ASSERT_GT(pages.PageCount(), 0);
        int texts = 0;
        for (const PreparedItem& item : pages.Pages[0].Items) {
            if (item.ItemKind != PreparedItem::Kind::Text)
                continue;
            ++texts;
            const QString text = pages.TextOf(item);
            SCOPED_TRACE(item.Name.toStdString() + ": " + text.toStdString());
            const QFontMetricsF metrics(pages.Styles[static_cast<size_t>(item.Style)].Font, &device);
            EXPECT_LE(metrics.horizontalAdvance(text) * mmPerPixel, item.Rect.width() + 1e-6);
            EXPECT_LE(metrics.height() * mmPerPixel, item.Rect.height() + 1e-6);
        }
        EXPECT_GT(texts, 20);
    };
    {
        SCOPED_TRACE("TF_Listagem5");
        TF_Listagem5 listagem;
        listagem.Logotipo = [] { return nullptr; };
        listagem.CriaRelatorio(grade);
        listagem.QRLabel1->Caption = QStringLiteral("Listagem de Títulos a Receber");
        check(listagem.QuickRep.Prepare());
        // The right-aligned title keeps its right edge on its column's.
        const Item* quantidade = listagem.QuickRep.FindItem(QStringLiteral("Titulo_QTDE"));
        EXPECT_EQ(quantidade->TextAlignment, Alignment::Right);
        EXPECT_NEAR(quantidade->Right(), listagem.QuickRep.FindItem(QStringLiteral("Campo_QTDE"))->Right(), 1e-9);
    }
    {
        SCOPED_TRACE("TF_Listagem");
        TF_Listagem listagem;
        listagem.Logotipo = [] { return nullptr; };
        listagem.CriaRelatorio(grade);
        check(listagem.QuickRep.Prepare());
    }
}

// The listing of a data grid prints the grid's own columns as the screen shows them: in the
// order the user moved them to, at the width the user gave them, hidden ones included, with
// the grid's alignments in the older listing (numbers right where the column sets none).
TEST_F(ListagemTest, ListingOfAGridPrintsItsColumnsAsTheScreenShowsThem)
{
    db::DataSource fonte(&data);
    ui::DBGrid grid;
    grid.SetDataSource(&fonte);
    ui::GridColumn codigo;
    codigo.FieldName = QStringLiteral("CODIGO");
    codigo.Width = 70;
    codigo.Alignment = Qt::AlignHCenter;
    ui::GridColumn nome;
    nome.FieldName = QStringLiteral("NOME");
    nome.Caption = QStringLiteral("Cliente");
    nome.Width = 150;
    ui::GridColumn valor;
    valor.FieldName = QStringLiteral("VALOR");
    valor.Width = 90;
    grid.SetColumns({codigo, nome, valor});
    grid.resize(600, 300);
    grid.setColumnWidth(1, 200);                 // the user widened the name
    grid.horizontalHeader()->moveSection(2, 0);  // and moved the value first
    grid.SetColumnVisible(QStringLiteral("CODIGO"), false);

    TF_Listagem antigo;
    antigo.Logotipo = [] { return nullptr; };
    EXPECT_TRUE(antigo.CriaRelatorio(grid).isEmpty());
    struct Case {
        const char* campo;
        double left, width;
        Alignment alinhamento;
    };
    const Case cases[] = {{"VALOR", 0, 90, Alignment::Right}, {"CODIGO", 100, 70, Alignment::Center}, {"NOME", 180, 200, Alignment::Left}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.campo);
        const Item* item = antigo.QuickRep.FindItem(QStringLiteral("Campo_") + QString::fromLatin1(c.campo));
        ASSERT_NE(item, nullptr);
        EXPECT_NEAR(item->Left, c.left, 1e-9);
        EXPECT_NEAR(item->Width, c.width, 1e-9);
        EXPECT_EQ(item->TextAlignment, c.alinhamento);
    }
    EXPECT_EQ(antigo.QuickRep.FindItem<Label>(QStringLiteral("Titulo_NOME"))->Caption, QStringLiteral("Cliente"));
    EXPECT_EQ(antigo.QuickRep.FindItem<Label>(QStringLiteral("Titulo_CODIGO"))->Caption, QStringLiteral("Código"));

    // The newer listing aligns by type and prints the rows of the grid's dataset.
    TF_Listagem5 novo;
    novo.Logotipo = [] { return nullptr; };
    novo.CriaRelatorio(grid);
    EXPECT_EQ(novo.QuickRep.FindItem(QStringLiteral("Campo_CODIGO"))->TextAlignment, Alignment::Left);
    const QString pdf = Pdf(novo.QuickRep, QStringLiteral("grade.pdf"));
    EXPECT_TRUE(PdfText(pdf, 1).contains(QStringLiteral("Cliente 1")));
}
