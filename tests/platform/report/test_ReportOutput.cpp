// The paper devices, read back with poppler-utils: the PDF's pages, sizes and texts, the printer,
// the merge of several reports, and a print's device that is its own.
#include "PdfTools.h"
#include "ReportFixtures.h"

#include "platform/report/ReportOutput.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QFileInfo>
#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>

using namespace torka;
using namespace torka::report;
using namespace torka::testing;

namespace {

class ReportOutputTest : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        // TORKA_KEEP_TEST_FILES keeps the PDFs and pictures for a look.
        dir.setAutoRemove(qEnvironmentVariableIsEmpty("TORKA_KEEP_TEST_FILES"));
    }
    QString File(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

} // namespace

TEST_F(ReportOutputTest, PdfHasThePagesAndRealTextOfTheListing)
{
    auto l = MakeListing(50);
    const QString pdf = File(QStringLiteral("listagem.pdf"));
    l.report->ExportPdf(pdf);
    ASSERT_EQ(PdfPageCount(pdf), 3);
    EXPECT_EQ(PdfPageSize(pdf, 1).toSize(), QSize(595, 842));
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        const QString text = PdfText(pdf, page);
        EXPECT_TRUE(text.contains(QStringLiteral("Relatório de Teste"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Página: %1").arg(page)));
        EXPECT_TRUE(text.contains(QStringLiteral("de 3")));
    }
    // Rows in order, code and name on one line.
    const QString first = PdfText(pdf, 1);
    EXPECT_LT(first.indexOf(QStringLiteral("Linha 1\n")), first.indexOf(QStringLiteral("Linha 2\n")));
    EXPECT_TRUE(first.contains(QRegularExpression(QStringLiteral("001\\s+Linha 1\\n"))));
    EXPECT_TRUE(PdfText(pdf, 3).contains(QStringLiteral("Linha 50")));
    EXPECT_FALSE(PdfText(pdf, 3).contains(QStringLiteral("Linha 46\n")));
}

TEST_F(ReportOutputTest, LandscapeSwitchTurnsThePdfPages)
{
    auto l = MakeListing(20);
    l.report->SetOrientation(Orientation::Landscape);
    auto* wide = l.detail->Add<Label>(QStringLiteral("Larga"), 250, 1, 27, 6);
    wide->Caption = QStringLiteral("FIM");
    const QString pdf = File(QStringLiteral("paisagem.pdf"));
    l.report->ExportPdf(pdf);
    EXPECT_EQ(PdfPageCount(pdf), 2);
    EXPECT_EQ(PdfPageSize(pdf, 1).toSize(), QSize(842, 595));
    EXPECT_TRUE(PdfText(pdf, 1).contains(QRegularExpression(QStringLiteral("Linha 1\\s+FIM"))));

    // Back to portrait for the next print.
    l.report->SetOrientation(Orientation::Portrait);
    l.detail->Remove(wide);
    l.report->ExportPdf(pdf);
    EXPECT_EQ(PdfPageSize(pdf, 1).toSize(), QSize(595, 842));
}

TEST_F(ReportOutputTest, BandMovedToTheNextPageShowsThereOnly)
{
    auto l = MakeListing(22);
    Band* summary = l.report->AddBand(BandKind::Summary, QStringLiteral("Resumo"), 25);
    summary->Add<Label>(QStringLiteral("Total"), 0, 0, 80, 6)->Caption = QStringLiteral("Total de linhas: 22");
    const QString pdf = File(QStringLiteral("resumo.pdf"));
    l.report->ExportPdf(pdf);
    ASSERT_EQ(PdfPageCount(pdf), 2);
    EXPECT_FALSE(PdfText(pdf, 1).contains(QStringLiteral("Total de linhas")));
    const QString second = PdfText(pdf, 2);
    EXPECT_TRUE(second.contains(QStringLiteral("Total de linhas: 22")));
    EXPECT_TRUE(second.contains(QStringLiteral("Relatório de Teste")));
    EXPECT_TRUE(second.contains(QStringLiteral("de 2")));
}

TEST_F(ReportOutputTest, PdfPagePictureShowsTheHeader)
{
    auto l = MakeListing(5);
    Band* header = l.header;
    auto* frame = header->Add<Shape>(QStringLiteral("Moldura"), 0, 0, 190, 20);
    frame->PenWidth = 0.5;
    const QString pdf = File(QStringLiteral("figura.pdf"));
    l.report->ExportPdf(pdf);
    const QImage page(PdfPagePicture(pdf, 1, File(QStringLiteral("pagina")), 60));
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(page.size(), QSize(496, 702));
    // The frame's top line crosses the page at 10 mm, the title's ink lies inside it.
    const int frameTop = qRound(10 / 25.4 * 60);
    int dark = 0;
    for (int x = 40; x < 440; ++x) {
        int darkest = 255;
        for (int y = frameTop - 2; y <= frameTop + 2; ++y)
            darkest = std::min(darkest, qGray(page.pixel(x, y)));
        dark += darkest < 160;
    }
    EXPECT_GT(dark, 350);
    int ink = 0;
    for (int y = frameTop + 4; y < qRound(30 / 25.4 * 60) - 2; ++y)
        for (int x = 30; x < 250; ++x)
            ink += qGray(page.pixel(x, y)) < 128;
    EXPECT_GT(ink, 50);
}

TEST_F(ReportOutputTest, MergedPdfKeepsEachReportsPagesAndOrientation)
{
    auto portrait = MakeListing(30);
    auto landscape = MakeListing(3);
    landscape.report->Title = QStringLiteral("Segundo");
    landscape.header->Find<Label>(QStringLiteral("Titulo"))->Caption = QStringLiteral("Segundo relatório");
    landscape.report->SetOrientation(Orientation::Landscape);
    const QString pdf = File(QStringLiteral("juntos.pdf"));
    MergeReportsToPdf({portrait.report.get(), landscape.report.get()}, pdf);
    ASSERT_EQ(PdfPageCount(pdf), 3);
    EXPECT_EQ(PdfPageSize(pdf, 2).toSize(), QSize(595, 842));
    EXPECT_EQ(PdfPageSize(pdf, 3).toSize(), QSize(842, 595));
    EXPECT_TRUE(PdfText(pdf, 3).contains(QStringLiteral("Segundo relatório")));
    EXPECT_TRUE(PdfText(pdf, 3).contains(QStringLiteral("de 1")));  // its own page count
}

TEST_F(ReportOutputTest, PrinterGetsThePagesAndTheCopiesOfTheDialog)
{
    ui::ScriptedDialogs dialogs;
    ui::DialogServiceScope scope(dialogs);
    auto l = MakeListing(30);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = File(QStringLiteral("impressora.pdf"));
    printer.setOutputFileName(pdf);
    PrintRequest request;
    request.Printer = &printer;
    dialogs.ExpectPrint(false);
    EXPECT_FALSE(l.report->Print(request));
    EXPECT_FALSE(QFileInfo::exists(pdf));

    dialogs.ExpectPrint(true, 2);
    EXPECT_TRUE(l.report->Print(request));
    EXPECT_EQ(printer.copyCount(), 2);
    EXPECT_EQ(PdfPageCount(pdf), 2);
    EXPECT_TRUE(PdfText(pdf, 2).contains(QStringLiteral("Página: 2")));
    EXPECT_TRUE(dialogs.Pending().isEmpty());
}

TEST_F(ReportOutputTest, PdfExportLeavesNoDeviceForTheNextPrint)
{
    ui::ScriptedDialogs dialogs;
    ui::DialogServiceScope scope(dialogs);
    auto l = MakeListing(3);
    const QString pdf = File(QStringLiteral("exportado.pdf"));
    l.report->ExportPdf(pdf);
    const QDateTime written = QFileInfo(pdf).lastModified();
    ASSERT_EQ(PdfPageCount(pdf), 1);

    // The next plain print asks for a printer, and the exported file stays as it was.
    dialogs.ExpectPrint(false);
    EXPECT_FALSE(l.report->Print());
    EXPECT_EQ(QFileInfo(pdf).lastModified(), written);
    EXPECT_TRUE(dialogs.Pending().isEmpty());

    // The screen device goes to the preview, not to the file either.
    int previews = 0;
    const PreviewHandler previous = SetPreviewHandler([&](Report&) { ++previews; });
    PrintRequest screen;
    screen.Device = OutputDevice::Screen;
    EXPECT_TRUE(l.report->Print(screen));
    SetPreviewHandler(previous);
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(QFileInfo(pdf).lastModified(), written);
}

TEST_F(ReportOutputTest, UnwritablePdfRaises)
{
    auto l = MakeListing(1);
    EXPECT_THROW(l.report->ExportPdf(File(QStringLiteral("nao/existe/x.pdf"))), torka::Exception);
    PrintRequest noName;
    noName.Device = OutputDevice::PdfFile;
    EXPECT_THROW(l.report->Print(noName), torka::Exception);
}
