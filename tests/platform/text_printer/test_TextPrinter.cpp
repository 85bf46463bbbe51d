// The text printers: the file output against a golden page, the spooler's raw bytes and
// arguments, the preview's pages, and the faults of a misplaced text.
#include "platform/text_printer/TextPrinters.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/values/Exceptions.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace torka;
using namespace torka::text_printer;

namespace {

// Two pages of a duplicata form, written through the interface only, as the exports do.
void PrintDuplicatas(TextPrinter& printer)
{
    const TextStyle normal;
    TextStyle bold;
    bold.Bold = true;
    TextStyle condensed;
    condensed.Condensed = true;
    condensed.CharacterPitch = Pitch::Cpi12;
    printer.Open(5, 52);
    printer.Print(1, 1, QStringLiteral("DUPLICATA MERCANTIL"), bold);
    printer.Print(1, 41, QStringLiteral("N. 001234/A"), normal);
    printer.Print(3, 1, QStringLiteral("SACADO: JOSÉ DA SILVA"), normal);
    printer.Print(3, 37, QStringLiteral("VENC. 15/01/2027 e o que passa da margem"), condensed);
    printer.Print(5, 7, QStringLiteral("VALOR: R$ 1.234,56"), normal);
    printer.NewPage();
    printer.Print(1, 1, QStringLiteral("DUPLICATA MERCANTIL"), bold);
    printer.Print(1, 41, QStringLiteral("N. 001235/A"), normal);
    printer.Close();
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(TextPrinter, FileOutputMatchesTheGoldenPages)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("duplicata.txt"));
    FileTextPrinter printer(path);
    PrintDuplicatas(printer);
    const QList<QByteArray> got = ReadFile(path).split('\n');
    const QList<QByteArray> want = ReadFile(QStringLiteral(TEXT_PRINTER_GOLDEN "/duplicata.txt")).split('\n');
    ASSERT_FALSE(want.isEmpty());
    for (qsizetype i = 0; i < std::max(got.size(), want.size()); ++i)
        EXPECT_EQ(got.value(i).toStdString(), want.value(i).toStdString()) << "line " << i + 1;
    EXPECT_EQ(printer.PageNumber(), 2);
}

// What a print dialog's "to file" writes: a real PDF of the pages for a ".pdf" name (its text
// read back), UTF-8 text for any other, every line as wide as the page and the pages apart.
TEST(TextPrinter, AFileChosenInThePrintDialogIsAPdfOrUtf8Text)
{
    ui::Application::Instance();  // the PDF's font comes from the application's font database
    PreviewTextPrinter printer;
    printer.ShowOnClose = false;
    PrintDuplicatas(printer);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("duplicatas.PDF"));
    WriteDocumentFile(printer.Document(), pdf);
    EXPECT_TRUE(ReadFile(pdf).startsWith("%PDF"));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(60000));
    const QString read = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(read.contains(QStringLiteral("SACADO: JOSÉ DA SILVA"))) << read.toStdString();
    EXPECT_EQ(read.count(u'\f'), 2) << "one PDF page per page";

    const QString txt = dir.filePath(QStringLiteral("duplicatas.txt"));
    WriteDocumentFile(printer.Document(), txt);
    const QByteArray bytes = ReadFile(txt);
    const QList<QByteArray> pages = bytes.split('\f');
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[0].split('\n').value(2), QStringLiteral("SACADO: JOSÉ DA SILVA").leftJustified(36, u' ').toUtf8() +
                                                    QByteArray("VENC. 15/01/2027"));
    EXPECT_EQ(pages[0].count('\n'), 5);
    EXPECT_THROW(WriteDocumentFile(printer.Document(), dir.filePath(QStringLiteral("nao/existe.pdf"))), Exception);
}

TEST(TextPrinter, SpoolerGetsRawEscPBytesThroughLp)
{
    QString program;
    QStringList arguments;
    QByteArray bytes;
    SpoolerTextPrinter printer(QStringLiteral("matricial; rm -rf /"), [&](const QString& p, const QStringList& a, const QByteArray& b) {
        program = p;
        arguments = a;
        bytes = b;
        return true;
    });
    PrintDuplicatas(printer);
    EXPECT_EQ(program, QStringLiteral("lp"));
    // The queue name stays one argument, whatever it holds.
    EXPECT_EQ(arguments, (QStringList{"-o", "raw", "-d", "matricial; rm -rf /"}));
    EXPECT_TRUE(bytes.startsWith("\x1b@\x1b" "EDUPLICATA MERCANTIL\x1b" "F"));
    EXPECT_TRUE(bytes.contains("\x1bM\x0fVENC. 15/01/2027"));
    EXPECT_TRUE(bytes.contains("SACADO: JOS\xc9 DA SILVA"));
    EXPECT_EQ(bytes.count('\f'), 2);  // between the pages and the eject at the end
    EXPECT_TRUE(bytes.endsWith("\x1bP\x12\f") || bytes.endsWith("\f"));

    SpoolerTextPrinter refused(QString(), [](const QString&, const QStringList& a, const QByteArray&) {
        EXPECT_EQ(a, (QStringList{"-o", "raw"}));
        return false;
    });
    refused.Open(1, 10);
    refused.Print(1, 1, QStringLiteral("x"), {});
    EXPECT_THROW(refused.Close(), torka::Exception);
}

// 8 lines per inch is ESC 0 after the reset; a new document is back at 6 (no code); other
// spacings are refused.
TEST(TextPrinter, LineSpacingOfEightLinesPerInchIsSelectedAfterTheReset)
{
    TextDocument d;
    d.Start(2, 10);
    d.SetLinesPerInch(8);
    d.Put(1, 1, QStringLiteral("A"), {});
    EXPECT_EQ(d.EscPBytes(), QByteArray("\x1b@\x1b" "0A\r\n\r\n\f"));
    d.Start(2, 10);
    EXPECT_EQ(d.LinesPerInch(), 6);
    d.Put(1, 1, QStringLiteral("A"), {});
    EXPECT_EQ(d.EscPBytes(), QByteArray("\x1b@A\r\n\r\n\f"));
    EXPECT_THROW(d.SetLinesPerInch(7), torka::Exception);
}

TEST(TextPrinter, PreviewShowsEachPageAsText)
{
    ui::Application::Instance();
    ui::ScriptedDialogs dialogs;
    ui::DialogServiceScope scope(dialogs);
    QString shown;
    dialogs.ExpectModal(QStringLiteral("F_TextPreview"), [&](ui::Form& form) {
        shown = form.Component<QObject>(QStringLiteral("M_Pagina"))->property("plainText").toString();
        form.Close();
    });
    PreviewTextPrinter printer;
    PrintDuplicatas(printer);
    ASSERT_EQ(printer.Pages().size(), 2);
    EXPECT_EQ(printer.Pages()[0].split(u'\n')[2], QStringLiteral("SACADO: JOSÉ DA SILVA               VENC. 15/01/2027"));
    EXPECT_EQ(shown, printer.Pages()[0]);
    EXPECT_TRUE(dialogs.Pending().isEmpty());
}

TEST(TextPrinter, MisplacedTextAndUnopenedPrinterRaise)
{
    PreviewTextPrinter printer;
    printer.ShowOnClose = false;
    EXPECT_THROW(printer.Print(1, 1, QStringLiteral("x"), {}), torka::Exception);
    EXPECT_THROW(printer.Open(0, 80), torka::Exception);
    printer.Open(3, 10);
    EXPECT_THROW(printer.Print(4, 1, QStringLiteral("x"), {}), torka::Exception);
    EXPECT_THROW(printer.Print(0, 1, QStringLiteral("x"), {}), torka::Exception);
    EXPECT_THROW(printer.Print(1, 0, QStringLiteral("x"), {}), torka::Exception);
    printer.Print(2, 8, QStringLiteral("abcdef"), {});  // cut at column 10
    printer.Close();
    EXPECT_EQ(printer.Pages()[0], QStringLiteral("\n       abc\n"));

    QTemporaryDir dir;
    FileTextPrinter unwritable(dir.filePath(QStringLiteral("nao/existe.txt")));
    unwritable.Open(1, 1);
    EXPECT_THROW(unwritable.Close(), torka::Exception);
}

TEST(TextPrinter, MemoryPrinterPagesCompareAsGridsCellByCell)
{
    MemoryTextPrinter printer;
    PrintDuplicatas(printer);
    ASSERT_EQ(printer.PageCount(), 2);
    const TextGrid page = printer.Page(0);
    EXPECT_EQ(page.Lines(), 5);
    EXPECT_EQ(page.Columns(), 52);
    EXPECT_EQ(page.Text(1, 41, 11), QStringLiteral("N. 001234/A"));
    EXPECT_EQ(page.Text(3, 37, 16), QStringLiteral("VENC. 15/01/2027"));  // cut at the last column
    EXPECT_EQ(page.At(5, 7), u'V');
    EXPECT_EQ(page.At(6, 1), u' ');  // outside the page

    // The grid a form's test expects, as it would be drawn on squared paper.
    const TextGrid expected({QStringLiteral("DUPLICATA MERCANTIL                     N. 001234/A"), QString(),
                             QStringLiteral("SACADO: JOSÉ DA SILVA               VENC. 15/01/2027"), QString(),
                             QStringLiteral("      VALOR: R$ 1.234,56")},
                            52);
    EXPECT_TRUE(page.Differences(expected).isEmpty()) << page.Differences(expected).join(u'\n').toStdString();
    EXPECT_EQ(page, expected);

    // A value one column off is named by its cells.
    TextGrid shifted({QStringLiteral("DUPLICATA MERCANTIL                     N. 001234/A"), QString(),
                      QStringLiteral("SACADO: JOSÉ DA SILVA               VENC. 15/01/2027"), QString(),
                      QStringLiteral("     VALOR: R$ 1.234,56")},
                     52);
    const QStringList differences = page.Differences(shifted, 2);
    ASSERT_EQ(differences.size(), 3);
    EXPECT_EQ(differences[0], QStringLiteral("linha 5, coluna 6: ' ' em vez de 'V'"));
    EXPECT_EQ(differences[2], QStringLiteral("..."));
    EXPECT_EQ(TextGrid({}, 52).Differences(expected).value(0), QStringLiteral("página de 0 x 52 em vez de 5 x 52"));
}
