// The paper devices, read back with poppler-utils: the PDF's pages, sizes and texts, the printer,
// the merge of several reports, and a print's device that is its own.
#include "PdfTools.h"
#include "ReportFixtures.h"

#include "platform/report/ReportOutput.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTimer>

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

namespace {

// A stand-in for CUPS's lp on the PATH: it records its arguments and keeps a copy of the file
// it was given, or refuses the job with the spooler's message and exit code 1.
class FakeSpooler {
public:
    explicit FakeSpooler(const QTemporaryDir& dir, bool refuse = false)
        : bin_(dir.filePath(QStringLiteral("bin"))), log_(dir.filePath(QStringLiteral("lp.args"))),
          copy_(dir.filePath(QStringLiteral("lp.pdf"))), path_(qgetenv("PATH"))
    {
        QDir().mkpath(bin_);
        QFile script(bin_ + QStringLiteral("/lp"));
        script.open(QIODevice::WriteOnly);
        if (refuse)
            script.write("#!/bin/sh\necho 'lp: The printer or class does not exist.' >&2\nexit 1\n");
        else
            script.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '%1'\n"
                                        "for a in \"$@\"; do last=\"$a\"; done\ncp \"$last\" '%2'\n"
                                        "echo 'request id is Fila-1 (1 file(s))'\n")
                             .arg(log_, copy_)
                             .toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", (bin_ + QStringLiteral(":")).toUtf8() + path_);
    }
    ~FakeSpooler() { qputenv("PATH", path_); }
    QStringList Arguments() const
    {
        QFile f(log_);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts) : QStringList{};
    }
    const QString& Copy() const { return copy_; }

private:
    QString bin_, log_, copy_;
    QByteArray path_;
};

} // namespace

TEST_F(ReportOutputTest, PrintToFileOfTheDialogWritesThatPdf)
{
    ui::ScriptedDialogs dialogs;
    ui::DialogServiceScope scope(dialogs);
    auto l = MakeListing(30);
    const QString pdf = File(QStringLiteral("impresso.pdf"));
    dialogs.ExpectPrintToFile(pdf);
    EXPECT_TRUE(l.report->Print());
    ASSERT_EQ(PdfPageCount(pdf), 2);
    EXPECT_TRUE(PdfText(pdf, 1).contains(QStringLiteral("Relatório de Teste")));
    EXPECT_TRUE(PdfText(pdf, 2).contains(QStringLiteral("Página: 2")));
    // Also when the caller handed a printer over: the user's choice of a file wins.
    QPrinter printer(QPrinter::HighResolution);
    PrintRequest request;
    request.Printer = &printer;
    const QString other = File(QStringLiteral("outro.pdf"));
    dialogs.ExpectPrintToFile(other);
    EXPECT_TRUE(l.report->Print(request));
    EXPECT_EQ(PdfPageCount(other), 2);
    EXPECT_TRUE(dialogs.Pending().isEmpty());
}

TEST_F(ReportOutputTest, APrintQueueGetsThePagesThroughTheSpooler)
{
    ui::ScriptedDialogs dialogs;
    ui::DialogServiceScope scope(dialogs);
    auto l = MakeListing(30);
    l.report->Title = QStringLiteral("Relatório; de teste");
    {
        FakeSpooler lp(dir);
        dialogs.ExpectPrint(true, 2, QStringLiteral("Fila"));
        EXPECT_TRUE(l.report->Print());
        EXPECT_EQ(lp.Arguments().mid(0, 7),
                  QStringList({"-d", "Fila", "-n", "2", "-t", QStringLiteral("Relatório; de teste"), "--"}));
        EXPECT_EQ(PdfPageCount(lp.Copy()), 2);
        EXPECT_TRUE(PdfText(lp.Copy(), 1).contains(QStringLiteral("Relatório de Teste")));
    }
    {
        // No dialog and no printer named: the system's default queue.
        FakeSpooler lp(dir);
        PrintRequest request;
        request.ShowPrintDialog = false;
        EXPECT_TRUE(l.report->Print(request));
        EXPECT_EQ(lp.Arguments().value(0), QStringLiteral("-n"));
    }
    {
        FakeSpooler lp(dir, true);
        PrintRequest request;
        request.ShowPrintDialog = false;
        request.PrinterName = QStringLiteral("Sumida");
        try {
            l.report->Print(request);
            ADD_FAILURE() << "a refused job raises";
        } catch (const torka::Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("A impressora Sumida não aceitou o relatório: lp: The printer or class does not exist."));
        }
    }
    {
        // Without a spooler at all.
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", dir.filePath(QStringLiteral("vazio")).toUtf8());
        PrintRequest request;
        request.ShowPrintDialog = false;
        EXPECT_THROW(l.report->Print(request), torka::Exception);
        qputenv("PATH", path);
    }
    EXPECT_TRUE(dialogs.Pending().isEmpty());
}

TEST_F(ReportOutputTest, TheReportsOwnDeviceStaysForItsLaterPrints)
{
    ui::ScriptedDialogs dialogs;
    ui::DialogServiceScope scope(dialogs);
    auto l = MakeListing(3);
    const QString pdf = File(QStringLiteral("dispositivo.pdf"));
    l.report->DeviceType = OutputDevice::PdfFile;
    l.report->TextFileName = pdf;
    l.report->ShowPrintDialog = false;
    EXPECT_TRUE(l.report->Print());
    EXPECT_EQ(PdfPageCount(pdf), 1);
    // The next plain print goes to the same file again, without a dialog.
    QFile::remove(pdf);
    EXPECT_TRUE(l.report->Print());
    EXPECT_EQ(PdfPageCount(pdf), 1);
    // A request still serves its own print alone.
    PrintRequest screen;
    screen.Device = OutputDevice::Screen;
    int previews = 0;
    const PreviewHandler previous = SetPreviewHandler([&](Report&) { ++previews; });
    EXPECT_TRUE(l.report->Print(screen));
    SetPreviewHandler(previous);
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(l.report->DeviceType, OutputDevice::PdfFile);
    EXPECT_TRUE(dialogs.Calls().empty());
}

TEST_F(ReportOutputTest, APdfPrinterAnswersWithAFileEvenWhenTheDialogLeftItUnnamed)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString());
    printer.setCopyCount(2);
    const ui::DialogAnswer unnamed = ui::PrintAnswerOf(printer);
    EXPECT_EQ(unnamed.outputFile, ui::DefaultPrintFile());
    EXPECT_TRUE(unnamed.value.isEmpty());
    EXPECT_EQ(unnamed.copies, 2);
    EXPECT_TRUE(ui::DefaultPrintFile().endsWith(QStringLiteral("/relatorio.pdf")));
    printer.setOutputFileName(File(QStringLiteral("escolhido.pdf")));
    EXPECT_EQ(ui::PrintAnswerOf(printer).outputFile, File(QStringLiteral("escolhido.pdf")));
}

TEST_F(ReportOutputTest, WithoutPrintersThePrintDialogPrintsToAPdfFile)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "this machine has print queues";
    // The real print dialog, confirmed as it opens: it offers only the file, already named.
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", dir.path().toUtf8());
    QString shownFile;
    QTimer confirm;
    confirm.setInterval(0);
    QObject::connect(&confirm, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
            confirm.stop();
            shownFile = dialog->printer()->outputFileName();
            dialog->accept();
        }
    });
    confirm.start();
    auto l = MakeListing(30);
    const bool printed = l.report->Print();
    qputenv("HOME", home);
    EXPECT_TRUE(printed);
    EXPECT_EQ(shownFile, File(QStringLiteral("relatorio.pdf")));
    EXPECT_EQ(PdfPageCount(File(QStringLiteral("relatorio.pdf"))), 2);
}
