// A PDF shown in the library's own preview: its pages read back from the file, shown page by
// page, and printed from the preview through the print dialog.
#include "ReportsFixture.h"

#include "core/ConfiguracaoInstalacao.h"
#include "core/reports/U_Preview.h"
#include "core/reports/VisualizaPdf.h"
#include "platform/report/PdfPages.h"
#include "platform/report/Report.h"
#include "platform/report/ReportItems.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportViewer.h"

#include <QApplication>
#include <QTemporaryDir>

using namespace torka;
using namespace torka::report;

namespace {

// The dark pixels of a page picture: what was drawn on the white paper.
int Escuros(const QImage& pagina)
{
    int n = 0;
    const QImage g = pagina.convertToFormat(QImage::Format_Grayscale8);
    for (int y = 0; y < g.height(); ++y)
        for (int x = 0; x < g.width(); ++x)
            n += g.constScanLine(y)[x] < 128 ? 1 : 0;
    return n;
}

class VisualizaPdfTest : public ui::testing::ScreenTest {
protected:
    // A PDF of two A4 pages, a line of text on each; the second in landscape.
    QString DuasPaginas()
    {
        PreparedReport r;
        r.Styles.push_back(PreparedStyle{});
        r.Styles[0].Font = QFont(QStringLiteral("Liberation Sans"), 14);
        for (int i = 0; i < 2; ++i) {
            PreparedPage p;
            p.PageOrientation = i == 0 ? Orientation::Portrait : Orientation::Landscape;
            p.Size = i == 0 ? QSizeF(210, 297) : QSizeF(297, 210);
            PreparedItem t;
            t.Rect = QRectF(20, 20, 150, 20);
            t.Text = QStringLiteral("Página de teste %1").arg(i + 1);
            p.Items.push_back(t);
            r.Pages.push_back(p);
        }
        const QString arquivo = dir.filePath(QStringLiteral("boleto.pdf"));
        WritePdf(r, arquivo);
        return arquivo;
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(VisualizaPdfTest, ThePagesOfTheFileAreShownAndPrintedThroughThePrintDialog)
{
    const QString arquivo = DuasPaginas();
    const QString impresso = dir.filePath(QStringLiteral("impresso.pdf"));
    dialogs.ExpectModal(QStringLiteral("F_Preview"), [&](ui::Form& form) {
        QApplication::processEvents();
        auto& f = static_cast<reports::TF_Preview&>(form);
        ASSERT_EQ(f.ppViewer1->PageCount(), 2);
        const PreparedPage& primeira = f.ppViewer1->Pages().Pages[0];
        EXPECT_NEAR(primeira.Size.width(), 210, 1);
        EXPECT_NEAR(primeira.Size.height(), 297, 1);
        EXPECT_EQ(primeira.Paper, PaperSize::A4);
        EXPECT_EQ(f.ppViewer1->Pages().Pages[1].PageOrientation, Orientation::Landscape);
        EXPECT_GT(Escuros(f.ppViewer1->Pages().PageImage(0)), 100);
        dialogs.ExpectPrintToFile(impresso);
        f.B_Imprime->Click();
        form.Close();
    });
    EXPECT_TRUE(reports::VisualizaPdf(arquivo));
    EXPECT_TRUE(dialogs.Failures().isEmpty()) << dialogs.Failures().join(u'\n').toStdString();
    // What reached the printer is the file itself, not the pictures the screen showed.
    const auto bytes = [](const QString& nome) {
        QFile f(nome);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    EXPECT_EQ(bytes(impresso), bytes(arquivo));
}

// Printed to a file and to a queue from a report of fixed pages, the source file goes as it
// stands; a report of its own bands is laid out as ever.
TEST_F(VisualizaPdfTest, AReportOfFixedPagesHandsItsFileOver)
{
    const QString arquivo = DuasPaginas();
    Report r;
    r.FixedPages = std::make_shared<const PreparedReport>(ReadPdfPages(arquivo, 50));
    r.FixedPagesFile = arquivo;
    const QString copia = dir.filePath(QStringLiteral("copia.pdf"));
    {
        QFile antiga(copia);
        ASSERT_TRUE(antiga.open(QIODevice::WriteOnly));
        antiga.write("um arquivo anterior");
    }
    r.ExportPdf(copia);
    QFile a(arquivo), c(copia);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && c.open(QIODevice::ReadOnly));
    EXPECT_EQ(c.readAll(), a.readAll());
    EXPECT_EQ(r.Prepare().PageCount(), 2);
}

TEST_F(VisualizaPdfTest, AMissingFileIsNotShownAndAFileThatIsNoPdfIsRefusedByName)
{
    EXPECT_FALSE(reports::VisualizaPdf(dir.filePath(QStringLiteral("falta.pdf"))));
    const QString texto = dir.filePath(QStringLiteral("texto.pdf"));
    QFile f(texto);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("não é um PDF");
    f.close();
    try {
        reports::VisualizaPdf(texto);
        ADD_FAILURE() << "a file that is no PDF was shown";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("O arquivo %1 não é um PDF que se possa abrir.").arg(texto));
    }
    EXPECT_TRUE(dialogs.Calls().empty());
}

TEST(VisualizadorPdf, TheDesktopViewerOnlyWhenTheInstallationAsks)
{
    QTemporaryDir dir;
    int n = 0;
    const struct {
        const char* conteudo;
        bool sistema;
    } casos[] = {{"", false}, {"[Boleto]\nVisualizadorDoSistema=0\n", false}, {"[Boleto]\nVisualizadorDoSistema=1\n", true},
                 {"[Boleto]\nVisualizadorDoSistema=sim\n", false}};
    for (const auto& c : casos) {
        const QString ini = dir.filePath(QStringLiteral("torka%1.ini").arg(++n));
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.conteudo);
        f.close();
        DefineArquivoConfiguracaoInstalacao(ini);
        EXPECT_EQ(VisualizadorPdfDoSistema(), c.sistema) << c.conteudo;
    }
    DefineArquivoConfiguracaoInstalacao(QString());
}
