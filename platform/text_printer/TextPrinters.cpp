#include "platform/text_printer/TextPrinters.h"

#include "platform/values/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSaveFile>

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
