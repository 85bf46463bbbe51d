#include "platform/text_printer/TextPrinters.h"

#include "platform/values/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QSaveFile>

#include <algorithm>

namespace torka::text_printer {

void BufferedTextPrinter::Open(int lines, int columns)
{
    document_.Start(lines, columns);
    open_ = true;
}

void BufferedTextPrinter::Print(int line, int column, const QString& text, const TextStyle& style)
{
    if (!open_)
        throw Exception(QStringLiteral("A impressora de texto não foi aberta"));
    document_.Put(line, column, text, style);
}

void BufferedTextPrinter::NewPage()
{
    if (!open_)
        throw Exception(QStringLiteral("A impressora de texto não foi aberta"));
    document_.NewPage();
}

void BufferedTextPrinter::Close()
{
    if (!open_)
        return;
    open_ = false;
    Deliver(document_);
}

namespace {

void WritePdfPages(const TextDocument& document, const QString& fileName)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo %1").arg(QDir::toNativeSeparators(fileName)));
    {
        QPdfWriter writer(&file);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        writer.setResolution(300);
        writer.setCreator(QStringLiteral("TORKA - Sistemas Corporativos"));
        QPainter painter;
        if (!painter.begin(&writer))
            throw Exception(QStringLiteral("Não foi possível gravar o arquivo %1").arg(QDir::toNativeSeparators(fileName)));
        const QRect area = writer.pageLayout().paintRectPixels(writer.resolution());
        QFont font(QStringLiteral("Courier"));
        font.setStyleHint(QFont::TypeWriter);
        font.setFixedPitch(true);
        font.setPixelSize(100);
        const QFontMetricsF sample(font, &writer);
        const int columns = std::max(document.Columns(), 1);
        const int lines = std::max(document.Lines(), 1);
        // As large as the page holds every column across and every line down, at most 10 points.
        const double byWidth = 100 * area.width() / (columns * sample.horizontalAdvance(u'M'));
        const double byHeight = 100 * area.height() / (lines * sample.lineSpacing());
        font.setPixelSize(std::max(1, int(std::min({byWidth, byHeight, 10.0 * writer.resolution() / 72}))));
        painter.setFont(font);
        const QFontMetricsF metrics(font, &writer);
        for (int page = 0; page < document.PageCount(); ++page) {
            if (page > 0)
                writer.newPage();
            double y = metrics.ascent();
            for (const QString& line : document.PageLines(page)) {
                painter.drawText(QPointF(0, y), line);
                y += metrics.lineSpacing();
            }
        }
        painter.end();
    }
    if (!file.commit())
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo %1").arg(QDir::toNativeSeparators(fileName)));
}

} // namespace

void WriteDocumentFile(const TextDocument& document, const QString& fileName)
{
    if (fileName.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
        WritePdfPages(document, fileName);
        return;
    }
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(document.Utf8Text()) < 0 || !file.commit())
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo %1").arg(QDir::toNativeSeparators(fileName)));
}

void FileTextPrinter::Deliver(const TextDocument& document)
{
    QSaveFile file(fileName_);
    if (!file.open(QIODevice::WriteOnly) || file.write(document.PlainText()) < 0 || !file.commit())
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo %1").arg(QDir::toNativeSeparators(fileName_)));
}

SpoolerTextPrinter::SpoolerTextPrinter(QString printer, Runner runner)
    : printer_(std::move(printer)), runner_(runner ? std::move(runner) : Runner(&SpoolerTextPrinter::RunProgram))
{
}

bool SpoolerTextPrinter::RunProgram(const QString& program, const QStringList& arguments, const QByteArray& input)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(10000))
        return false;
    process.write(input);
    process.closeWriteChannel();
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

void SpoolerTextPrinter::Deliver(const TextDocument& document)
{
    SendToQueue(printer_, document, runner_);
}

void SpoolerTextPrinter::SendToQueue(const QString& printer, const TextDocument& document, const Runner& runner)
{
    // The queue name is one argument of its own: no shell sees it.
    QStringList arguments{QStringLiteral("-o"), QStringLiteral("raw")};
    if (!printer.isEmpty())
        arguments << QStringLiteral("-d") << printer;
    const Runner run = runner ? runner : Runner(&SpoolerTextPrinter::RunProgram);
    if (!run(QStringLiteral("lp"), arguments, document.EscPBytes()))
        throw Exception(QStringLiteral("A impressora %1 não aceitou a impressão")
                            .arg(printer.isEmpty() ? QStringLiteral("padrão") : printer));
}

void PreviewTextPrinter::Deliver(const TextDocument& document)
{
    pages_.clear();
    for (int page = 0; page < document.PageCount(); ++page)
        pages_ << document.PageText(page);
    if (ShowOnClose)
        ShowTextPreview(pages_);
}

} // namespace torka::text_printer
