#include "platform/report/ReportOutput.h"

#include "platform/report/PdfFile.h"
#include "platform/values/Exceptions.h"

#include <QDir>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <mutex>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace torka::report {

namespace {

// Paints the pages on a paged device; the layout of each page is set before it begins.
template <class Device>
void PaintPages(const std::vector<const PreparedReport*>& reports, Device& device, const QString& target)
{
    const PreparedPage* firstPage = nullptr;
    for (const PreparedReport* report : reports)
        if (report->PageCount() > 0) {
            firstPage = &report->Pages.front();
            break;
        }
    if (firstPage)
        device.setPageLayout(PageLayoutOf(*firstPage));
    QPainter painter;
    if (!painter.begin(&device))
        throw Exception(QStringLiteral("Não foi possível gravar o relatório em %1").arg(target));
    PagePainter pages(painter);
    bool first = true;
    for (const PreparedReport* report : reports)
        for (int page = 0; page < report->PageCount(); ++page) {
            if (!first) {
                device.setPageLayout(PageLayoutOf(report->Pages[static_cast<size_t>(page)]));
                device.newPage();
            }
            first = false;
            pages.Paint(*report, page, device.resolution() / 25.4);
        }
    painter.end();
}

// Qt's PDF writer compresses every page through two fresh 10 MB buffers. With glibc's sliding
// thresholds those come from the top of the heap and are handed back to the system at once, so
// every page pays for new memory again: page faults and trims cost more than the page itself.
// Keeping buffers of that size in the heap (and up to 64 MB of free heap before trimming) lets
// the next page reuse them.
void KeepPageBuffersInHeap()
{
#if defined(__GLIBC__)
    static std::once_flag once;
    std::call_once(once, [] {
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    });
#endif
}

} // namespace

void WritePdf(const PreparedReport& report, const QString& fileName)
{
    WritePdf(std::vector<const PreparedReport*>{&report}, fileName);
}

namespace {

// Through Qt's PDF writer: the reports have texts outside the standard fonts.
void writeQtPdf(const std::vector<const PreparedReport*>& reports, const QString& fileName)
{
    KeepPageBuffersInHeap();
    QPdfWriter writer(fileName);
    writer.setResolution(1200);
    writer.setCreator(QStringLiteral("TORKA - Sistemas Corporativos"));
    if (!reports.empty())
        writer.setTitle(reports.front()->Title);
    PaintPages(reports, writer, QDir::toNativeSeparators(fileName));
}

} // namespace

void WritePdf(const std::vector<const PreparedReport*>& reports, const QString& fileName)
{
    if (!WriteStandardPdf(reports, fileName))
        writeQtPdf(reports, fileName);
}

void WritePdfKeeping(const PreparedReport& report, const QString& fileName)
{
    if (!WriteStandardPdfKeeping(report, fileName))
        writeQtPdf({&report}, fileName);
}

void PrintPrepared(const PreparedReport& report, QPrinter& printer)
{
    printer.setFullPage(true);
    printer.setDocName(report.Title);
    PaintPages(std::vector<const PreparedReport*>{&report}, printer, printer.printerName());
}

void SpoolPrepared(const PreparedReport& report, const QString& printer, int copies)
{
    QTemporaryDir folder;
    if (!folder.isValid())
        throw Exception(QStringLiteral("Não foi possível preparar a impressão do relatório: %1").arg(folder.errorString()));
    const QString pdf = folder.filePath(QStringLiteral("relatorio.pdf"));
    WritePdf(report, pdf);
    SpoolPdfFile(pdf, printer, copies, report.Title);
}

void SpoolPdfFile(const QString& pdf, const QString& printer, int copies, const QString& title)
{
    const QString queue = printer.isEmpty() ? QStringLiteral("padrão") : printer;
    // Arguments are handed over one by one, never through a shell: a printer or a title
    // is taken as it stands.
    QStringList arguments;
    if (!printer.isEmpty())
        arguments << QStringLiteral("-d") << printer;
    arguments << QStringLiteral("-n") << QString::number(std::max(1, copies));
    if (!title.isEmpty())
        arguments << QStringLiteral("-t") << title;
    arguments << QStringLiteral("--") << pdf;
    QProcess lp;
    lp.setProcessChannelMode(QProcess::MergedChannels);
    lp.start(QStringLiteral("lp"), arguments);
    if (!lp.waitForStarted())
        throw Exception(QStringLiteral("Não foi possível enviar o relatório à impressora %1: o programa de impressão "
                                       "\"lp\" (CUPS) não está instalado.")
                            .arg(queue));
    lp.closeWriteChannel();
    // The spooler copies the file before lp ends, so the folder may go afterwards.
    const bool finished = lp.waitForFinished(120000);
    const QString answer = QString::fromLocal8Bit(lp.readAll()).trimmed();
    if (!finished || lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0)
        throw Exception(QStringLiteral("A impressora %1 não aceitou o relatório%2")
                            .arg(queue, answer.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + answer));
}

} // namespace torka::report
