// The report's own PDF writer, read back with poppler-utils: texts of the Western encoding and
// the others, lines broken and justified as laid out, shapes and decorations where the page
// puts them, a picture stored once for all its pages, and a file that cannot be written.
#include "PdfTools.h"
#include "ReportFixtures.h"

#include "platform/report/PdfDeflate.h"
#include "platform/report/PdfFile.h"
#include "platform/report/PdfFonts.h"
#include "platform/report/PdfSyntax.h"
#include "platform/report/ReportOutput.h"
#include "platform/values/Exceptions.h"

#include <QByteArray>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <cmath>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sys/stat.h>
#include <thread>

using namespace torka;
using namespace torka::report;
using namespace torka::testing;

namespace {

constexpr double PtPerMm = 72.0 / 25.4;

class PdfFileTest : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        dir.setAutoRemove(qEnvironmentVariableIsEmpty("TORKA_KEEP_TEST_FILES"));
        title = report.AddBand(BandKind::Title, QStringLiteral("Titulo"), 120);
    }
    QString Export(const QString& name)
    {
        const QString file = dir.filePath(name);
        report.ExportPdf(file);
        return file;
    }
    Label* AddLabel(const QString& caption, double left, double top, double width = 180, double height = 8)
    {
        auto* label = title->Add<Label>(QStringLiteral("L%1").arg(++labels), left, top, width, height);
        label->Caption = caption;
        return label;
    }
    // The fonts pdffonts lists: name and whether it is embedded.
    std::map<QString, bool> Fonts(const QString& file)
    {
        std::map<QString, bool> fonts;
        const QStringList lines = RunTool(QStringLiteral("pdffonts"), {file}).split(u'\n', Qt::SkipEmptyParts);
        for (qsizetype i = 2; i < lines.size(); ++i) {
            const QStringList columns = lines[i].split(u' ', Qt::SkipEmptyParts);
            if (columns.size() >= 6)
                fonts[columns[0]] = columns[columns.size() - 5] == QLatin1String("yes");
        }
        return fonts;
    }

    QTemporaryDir dir;
    Report report;
    Band* title = nullptr;
    int labels = 0;
};

// Page coordinates of the report's corner: the default margins.
constexpr double MarginMm = 10;

} // namespace

TEST_F(PdfFileTest, WesternTextsReadBackAsWrittenInTheStandardFonts)
{
    const QStringList texts{
        QStringLiteral("Ação à vista: R$ 1.234,56 – pagável até 05/03/2027"),
        QStringLiteral("(parênteses) e \\barras\\ e (um só"),
        QStringLiteral("“Aspas” ‘simples’ € 10 — fim…"),
        QStringLiteral("ÂÊÎÔÛ ãõ ç Ç ü ñ ß ø º ª ½"),
    };
    double top = 0;
    for (const QString& text : texts)
        AddLabel(text, 0, top += 10);
    AddLabel(QStringLiteral("Negrito"), 0, top += 10)->Font.Bold = true;
    const QString pdf = Export(QStringLiteral("textos.pdf"));

    const QString read = PdfText(pdf);
    for (const QString& text : texts)
        EXPECT_TRUE(read.contains(text)) << text.toStdString() << "\n" << read.toStdString();
    const auto fonts = Fonts(pdf);
    ASSERT_EQ(fonts.count(QStringLiteral("Helvetica")), 1u) << RunTool(QStringLiteral("pdffonts"), {pdf}).toStdString();
    EXPECT_FALSE(fonts.at(QStringLiteral("Helvetica")));
    EXPECT_EQ(fonts.count(QStringLiteral("Helvetica-Bold")), 1u);
}

// Texts of every length up to two of the writer's eight-code steps, each with a code the
// strings escape at its first, middle or last place or none, one after a longer one (whose codes
// are left in the room the next text is encoded in): each line reads back whole and alone.
TEST_F(PdfFileTest, ShortTextsAndTheirEscapedCodesReadBackWhole)
{
    QStringList texts;
    const QString letters = QStringLiteral("abcdefghijklmnopq");
    const QChar escaped[] = {u'(', u')', u'\\'};
    for (qsizetype length = 1; length <= 17; ++length)
        for (int place = 0; place < 4; ++place) {
            QString text = letters.left(length);
            if (place < 3) {
                const qsizetype at = place == 0 ? 0 : place == 1 ? length / 2 : length - 1;
                text[at] = escaped[(length + place) % 3];
            }
            texts << text;
        }
    texts << QStringLiteral("((((((((((((((((((((((((") << QStringLiteral("x") << QStringLiteral("yz)") << QStringLiteral("w");
    // Twenty rows of 5.5 mm a column, the columns 45 mm apart.
    ASSERT_LE(texts.size(), 80);
    for (qsizetype i = 0; i < texts.size(); ++i)
        title->Add<Label>(QStringLiteral("T%1").arg(i), static_cast<double>(i / 20) * 45, static_cast<double>(i % 20) * 5.5, 40, 5)->Caption =
            texts[i];
    const QString pdf = Export(QStringLiteral("curtos.pdf"));

    std::multiset<QString> read;
    for (const PdfWord& word : PdfWords(pdf))
        read.insert(word.Text);
    const std::multiset<QString> written(texts.begin(), texts.end());
    EXPECT_EQ(read, written) << PdfText(pdf).toStdString();
}

TEST_F(PdfFileTest, TextOutsideTheWesternEncodingKeepsItsLetters)
{
    AddLabel(QStringLiteral("Ωmega → São Paulo"), 0, 10);
    const QString pdf = Export(QStringLiteral("outros.pdf"));
    EXPECT_TRUE(PdfText(pdf).contains(QStringLiteral("Ωmega → São Paulo"))) << PdfText(pdf).toStdString();
    for (const auto& [name, embedded] : Fonts(pdf))
        EXPECT_TRUE(embedded) << name.toStdString();
}

TEST_F(PdfFileTest, MemoLinesBreakAndJustifyInsideTheirBox)
{
    const QString text = QStringLiteral(
        "O pagamento deste título após o vencimento está sujeito a multa de dois por cento e a juros "
        "de mora de um por cento ao mês, calculados dia a dia sobre o valor do documento, até a data "
        "do efetivo pagamento no banco.");
    struct Case {
        const char* name;
        bool justify;
    };
    for (const Case c : {Case{"justificado.pdf", true}, Case{"esquerda.pdf", false}}) {
        SCOPED_TRACE(c.name);
        Report memoReport;
        Band* band = memoReport.AddBand(BandKind::Title, QStringLiteral("Titulo"), 20);
        auto* memo = band->Add<Memo>(QStringLiteral("Texto"), 20, 5, 80, 10);
        memo->Lines = text;
        memo->Justify = c.justify;
        memo->Stretch = true;
        const QString pdf = dir.filePath(QString::fromLatin1(c.name));
        memoReport.ExportPdf(pdf);

        const std::vector<PdfWord> words = PdfWords(pdf);
        QStringList read;
        for (const PdfWord& word : words)
            read << word.Text;
        EXPECT_EQ(read.join(u' '), text);

        // Lines by their top, each with its first and last word.
        std::vector<std::pair<const PdfWord*, const PdfWord*>> lines;
        for (const PdfWord& word : words) {
            if (lines.empty() || std::abs(lines.back().first->Top - word.Top) > 1)
                lines.push_back({&word, &word});
            else
                lines.back().second = &word;
        }
        ASSERT_GE(lines.size(), 4u);
        const double left = (MarginMm + 20) * PtPerMm;
        const double right = (MarginMm + 100) * PtPerMm;
        double shortest = right;
        for (size_t i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(lines[i].first->Left, left, 1.0);
            EXPECT_LE(lines[i].second->Right, right + 1.0);
            if (i + 1 < lines.size()) {
                shortest = std::min(shortest, lines[i].second->Right);
                if (c.justify)
                    EXPECT_NEAR(lines[i].second->Right, right, 1.5);
            } else {
                EXPECT_LT(lines[i].second->Right, right - 10);  // the last line is never stretched
            }
        }
        if (!c.justify)
            EXPECT_LT(shortest, right - 3);
        // The stretched box holds every line: none below the memo's band.
        EXPECT_LT(lines.back().first->Bottom, (MarginMm + 5 + lines.size() * 5.5 + 2) * PtPerMm);
    }
}

// The same text written again into other files, in boxes of other widths and fonts, breaks by
// its own box each time: every line within the box, every word read back in order, its words
// as tall as its own font's size makes them (a file's fonts are measured once for the files
// after it, and must not take another size's measures); and the first file written again is
// the same file.
TEST_F(PdfFileTest, TheSameTextBreaksByItsOwnBoxInEveryFile)
{
    const QString text = QStringLiteral(
        "Conceder desconto de R$ 2,00 para pagamento até 25/12/2026. Cobrar juros de R$ 0,50 por dia "
        "de atraso para pagamento a partir de 02/01/2027. Não receber após trinta dias do vencimento.");
    struct Case {
        double width, size;
        bool bold;
    };
    const Case cases[] = {{80, 10, false}, {40, 10, false}, {80, 14, true}, {80, 10, false}, {120, 8, false}};
    std::map<size_t, size_t> linesOf;
    std::optional<double> heightPerPoint;
    QByteArray first;
    for (size_t k = 0; k < std::size(cases); ++k) {
        const Case& c = cases[k];
        SCOPED_TRACE(k);
        Report memoReport;
        Band* band = memoReport.AddBand(BandKind::Title, QStringLiteral("Titulo"), 20);
        auto* memo = band->Add<Memo>(QStringLiteral("Texto"), 20, 5, c.width, 10);
        memo->Lines = text;
        memo->Font.Size = c.size;
        memo->Font.Bold = c.bold;
        memo->Stretch = true;
        const QString pdf = dir.filePath(QStringLiteral("memo%1.pdf").arg(k));
        memoReport.ExportPdf(pdf);

        const std::vector<PdfWord> words = PdfWords(pdf);
        QStringList read;
        std::set<long> tops;
        for (const PdfWord& word : words) {
            read << word.Text;
            tops.insert(std::lround(word.Top));
            EXPECT_LE(word.Right, (MarginMm + 20 + c.width) * PtPerMm + 1.0) << word.Text.toStdString();
        }
        EXPECT_EQ(read.join(u' '), text);
        linesOf[k] = tops.size();
        ASSERT_FALSE(words.empty());
        const double perPoint = (words.front().Bottom - words.front().Top) / c.size;
        if (!heightPerPoint)
            heightPerPoint = perPoint;
        EXPECT_NEAR(perPoint, *heightPerPoint, *heightPerPoint * 0.02);
        QFile file(pdf);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray bytes = file.readAll();
        bytes.replace(bytes.indexOf("/CreationDate"), 33, "");
        if (k == 0)
            first = bytes;
        else if (k == 3)
            EXPECT_EQ(bytes, first);
    }
    EXPECT_GT(linesOf[1], linesOf[0]);  // the narrower box, more lines
    EXPECT_GT(linesOf[2], linesOf[0]);  // the larger font, more lines
    EXPECT_LT(linesOf[4], linesOf[0]);  // the wider box, fewer
}

TEST_F(PdfFileTest, AlignedTextsSitAtTheirBoxEdges)
{
    struct Case {
        Alignment alignment;
        double expectedLeft;   // mm from the box's left edge; <0: not checked
        double expectedRight;  // mm from the box's left edge
    };
    const Case cases[] = {{Alignment::Left, 0, -1}, {Alignment::Right, -1, 100}};
    double top = 0;
    for (const Case& c : cases) {
        Label* label = AddLabel(QStringLiteral("Valor 1.234,56"), 30, top += 12, 100, 8);
        label->TextAlignment = c.alignment;
        label->AutoSize = false;
    }
    Label* centred = AddLabel(QStringLiteral("Centro"), 30, top += 12, 100, 8);
    centred->TextAlignment = Alignment::Center;
    centred->AutoSize = false;
    const QString pdf = Export(QStringLiteral("alinhados.pdf"));

    const std::vector<PdfWord> words = PdfWords(pdf);
    ASSERT_EQ(words.size(), 5u);
    const double boxLeft = (MarginMm + 30) * PtPerMm;
    EXPECT_NEAR(words[0].Left, boxLeft, 0.6);
    EXPECT_NEAR(words[3].Right, boxLeft + 100 * PtPerMm, 0.6);
    EXPECT_NEAR((words[4].Left + words[4].Right) / 2, boxLeft + 50 * PtPerMm, 0.6);
    // Rows 12 mm apart, each word inside its box's line (how high a letter reaches depends on
    // the font the reader puts in place of the standard one).
    EXPECT_NEAR(words[3].Top - words[0].Top, 12 * PtPerMm, 0.2);
    EXPECT_NEAR(words[4].Top - words[3].Top, 12 * PtPerMm, 0.2);
    EXPECT_GE(words[0].Top, (MarginMm + 12) * PtPerMm - 0.2);
    EXPECT_LE(words[0].Bottom, (MarginMm + 20) * PtPerMm);
}

TEST_F(PdfFileTest, ShapesFillsAndUnderlinesShowWhereThePageHasThem)
{
    title->Color = QColor(255, 255, 0);
    Label* underlined = AddLabel(QStringLiteral("Sublinhado"), 10, 5, 80, 10);
    underlined->Font.Size = 16;
    underlined->Font.Underline = true;
    Label* filled = AddLabel(QStringLiteral("Fundo"), 100, 5, 40, 10);
    filled->Transparent = false;
    filled->Background = Qt::blue;
    filled->AutoSize = false;
    filled->Font.Color = Qt::white;
    auto* frame = title->Add<Shape>(QStringLiteral("Moldura"), 10, 30, 60, 30);
    frame->Kind = ShapeKind::Rectangle;
    frame->PenWidth = 1;
    auto* cut = title->Add<Shape>(QStringLiteral("Corte"), 0, 80, 190, 0);
    cut->Kind = ShapeKind::HorizontalLine;
    cut->Pen = LineStyle::Dot;
    cut->PenWidth = 0.5;
    const QString pdf = Export(QStringLiteral("formas.pdf"));

    constexpr int Dpi = 100;
    const QImage page(PdfPagePicture(pdf, 1, dir.filePath(QStringLiteral("formas")), Dpi));
    ASSERT_FALSE(page.isNull());
    auto at = [&](double xMm, double yMm) {
        return page.pixelColor(qRound((MarginMm + xMm) * Dpi / 25.4), qRound((MarginMm + yMm) * Dpi / 25.4));
    };
    auto dark = [](const QColor& c) { return c.lightness() < 80; };
    EXPECT_EQ(at(150, 70), QColor(255, 255, 0));       // the band's colour
    EXPECT_EQ(at(138, 14), QColor(0, 0, 255));         // the label's own background
    EXPECT_TRUE(dark(at(10, 45)));                     // the frame's left side
    EXPECT_TRUE(dark(at(40, 30)));                     // and its top
    EXPECT_EQ(at(40, 45), QColor(255, 255, 0));        // an empty frame
    // The dotted cut line: dark and light along it.
    int darkDots = 0, lightDots = 0;
    for (double x = 0; x < 60; x += 0.1)
        (dark(at(x, 80)) ? darkDots : lightDots)++;
    EXPECT_GT(darkDots, 50);
    EXPECT_GT(lightDots, 50);
    // The underline: one dark row under the whole word, a little below its baseline.
    bool underline = false;
    for (double y = 9; y < 13 && !underline; y += 0.1) {
        int run = 0;
        for (double x = 11; x < 35; x += 0.25)
            run += dark(at(x, y)) ? 1 : 0;
        underline = run >= 90;
    }
    EXPECT_TRUE(underline);
}

TEST_F(PdfFileTest, APictureOnEveryPageIsStoredOnce)
{
    auto l = MakeListing(50);
    QImage logo(40, 20, QImage::Format_ARGB32);
    logo.fill(QColor(0, 128, 0, 128));
    auto* image = l.header->Add<Image>(QStringLiteral("Logo"), 150, 0, 20, 10);
    image->SetPicture(logo);
    image->Stretch = true;
    const QString pdf = dir.filePath(QStringLiteral("logo.pdf"));
    l.report->ExportPdf(pdf);
    ASSERT_EQ(PdfPageCount(pdf), 3);

    // pdfimages -list: page, num, type, ..., object number; a transparent picture has its mask.
    std::map<QString, std::set<QString>> objectsByType;
    std::set<QString> pages;
    const QStringList lines = RunTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(u'\n', Qt::SkipEmptyParts);
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QStringList columns = lines[i].split(u' ', Qt::SkipEmptyParts);
        ASSERT_GE(columns.size(), 11);
        pages.insert(columns[0]);
        objectsByType[columns[2]].insert(columns[10]);
    }
    EXPECT_EQ(pages, (std::set<QString>{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(objectsByType[QStringLiteral("image")].size(), 1u);
    EXPECT_EQ(objectsByType[QStringLiteral("smask")].size(), 1u);
}

// One-bit pictures (slips' bar codes) are stored once for each picture, however many times
// it is loaded: an equal picture of its own data, on another page or in another report of the
// file, names the first one's object; a picture that differs in a bit, in its colours or in
// its bit order gets its own, whether its rows are all alike (kept as one) or not.
TEST_F(PdfFileTest, OneBitPicturesAreStoredOnceForEachPicture)
{
    const auto bars = [](QImage::Format format, bool alike, int changed, bool blackFirst) {
        QImage picture(64, 6, format);
        picture.setColorTable(blackFirst ? QList<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)}
                                         : QList<QRgb>{qRgb(255, 255, 255), qRgb(0, 0, 0)});
        for (int y = 0; y < picture.height(); ++y) {
            uchar* row = picture.scanLine(y);
            for (int x = 0; x < picture.bytesPerLine(); ++x)
                row[x] = static_cast<uchar>(0x5A ^ (alike ? 0 : y));
            if (changed >= 0)
                row[changed] ^= 0x01;
        }
        return picture;
    };
    const QImage shared = bars(QImage::Format_Mono, true, -1, true);
    struct Case {
        const char* what;
        QImage picture;
        int sameAsPage;  // 1-based; 0: an object of its own
    };
    const std::vector<Case> cases = {
        {"bars", shared, 0},
        {"the same bars, loaded again", bars(QImage::Format_Mono, true, -1, true), 1},
        {"a bit changed", bars(QImage::Format_Mono, true, 3, true), 0},
        {"the colours swapped", bars(QImage::Format_Mono, true, -1, false), 0},
        {"the other bit order", bars(QImage::Format_MonoLSB, true, -1, true), 0},
        {"rows that differ", bars(QImage::Format_Mono, false, -1, true), 0},
        {"the same rows, loaded again", bars(QImage::Format_Mono, false, -1, true), 6},
        {"the first picture itself", shared, 1},
        {"the first bars, loaded a third time", bars(QImage::Format_Mono, true, -1, true), 1},
    };
    // A report of a page for each case, the first three pages in one report.
    std::vector<PreparedReport> reports(cases.size() - 2);
    for (size_t i = 0; i < cases.size(); ++i) {
        PreparedReport& r = reports[i < 3 ? 0 : i - 2];
        if (r.Styles.empty())
            r.Styles.push_back(PreparedStyle{});
        PreparedPage page;
        page.Size = QSizeF(210, 297);
        PreparedItem item;
        item.ItemKind = PreparedItem::Kind::Image;
        item.Rect = QRectF(20, 20, 100, 15);
        item.Image = std::make_shared<const QImage>(cases[i].picture);
        page.Items.push_back(item);
        r.Pages.push_back(page);
    }
    std::vector<const PreparedReport*> all;
    for (const PreparedReport& r : reports)
        all.push_back(&r);
    const QString pdf = dir.filePath(QStringLiteral("barras.pdf"));
    ASSERT_TRUE(WriteStandardPdf(all, pdf));

    // pdfimages -list: page, ..., object number.
    std::map<int, QString> objectOfPage;
    const QStringList lines = RunTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(u'\n', Qt::SkipEmptyParts);
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QStringList columns = lines[i].split(u' ', Qt::SkipEmptyParts);
        ASSERT_GE(columns.size(), 11);
        objectOfPage[columns[0].toInt()] = columns[10];
    }
    ASSERT_EQ(objectOfPage.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        const int page = static_cast<int>(i) + 1;
        for (size_t j = 0; j < i; ++j) {
            const int before = static_cast<int>(j) + 1;
            const bool same = cases[i].sameAsPage == before || (cases[i].sameAsPage != 0 && cases[i].sameAsPage == cases[j].sameAsPage);
            EXPECT_EQ(objectOfPage[page] == objectOfPage[before], same) << cases[i].what << " against page " << before;
        }
    }
}

// A file of more pages than its page tree and cross-reference table hold in a block (a long
// run's merge) still reads back whole: every entry of the table finds its object where it
// says, the table is where the file says, and every page is there.
TEST_F(PdfFileTest, AFileOfMoreThanAHundredThousandPagesReadsBackWhole)
{
    constexpr int Paginas = 120000;
    PreparedReport pages;
    pages.Styles.push_back(PreparedStyle{});
    pages.Pages.resize(Paginas);
    for (PreparedPage& page : pages.Pages)
        page.Size = QSizeF(210, 297);
    const QString pdf = dir.filePath(QStringLiteral("longo.pdf"));
    ASSERT_TRUE(WriteStandardPdf({&pages}, pdf));

    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    const qsizetype start = b.lastIndexOf("startxref\n");
    ASSERT_GE(start, 0);
    const qsizetype xref = b.mid(start + 10, b.indexOf('\n', start + 10) - start - 10).toLongLong();
    ASSERT_TRUE(b.mid(xref, 7) == "xref\n0 ") << b.mid(xref, 20).toStdString();
    const qsizetype countEnd = b.indexOf('\n', xref + 7);
    const int count = b.mid(xref + 7, countEnd - xref - 7).toInt();
    ASSERT_GT(count, 2 * Paginas);
    const char* entries = b.constData() + countEnd + 1 + 20;  // after the free entry
    int wrong = 0;
    for (int number = 1; number < count; ++number) {
        const qsizetype offset = QByteArray(entries + static_cast<size_t>(number - 1) * 20, 10).toLongLong();
        if (!b.mid(offset, 40).startsWith(QByteArray::number(number) + " 0 obj\n"))
            ++wrong;
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(PdfPageCount(pdf), Paginas);
}

// Reports written one at a time as they come make the same file, byte for byte, as all of them
// written at once (a run's slips merged as each is stored), also when each report is made where
// the one before was and is gone before the next comes; one with a text the standard fonts
// lack is refused and leaves nothing; a writer given up leaves no file.
TEST_F(PdfFileTest, ReportsWrittenOneAtATimeMakeTheSameFile)
{
    std::vector<PreparedReport> reports;
    QImage logo(40, 20, QImage::Format_ARGB32);
    logo.fill(QColor(0, 128, 0, 128));
    for (int i = 1; i <= 3; ++i) {
        auto l = MakeListing(20 * i);
        // Each report's title in a size of its own: their styles differ. The second's is bold,
        // the first face its own file names; each has a one-bit picture of its own too.
        auto* heading = l.report->FindItem<Label>(QStringLiteral("Titulo"));
        heading->Font.Size = 10 + 4 * i;
        heading->Font.Bold = i == 2;
        auto* image = l.header->Add<Image>(QStringLiteral("Logo"), 150, 0, 20, 10);
        image->SetPicture(logo);
        QImage own(16, 2, QImage::Format_Mono);
        own.fill(0);
        own.setPixel(i, 1, 1);
        l.header->Add<Image>(QStringLiteral("Barras"), 120, 0, 16, 2)->SetPicture(own);
        reports.push_back(l.report->Prepare());
    }
    std::vector<const PreparedReport*> all;
    for (const PreparedReport& r : reports)
        all.push_back(&r);
    const QString whole = dir.filePath(QStringLiteral("whole.pdf"));
    ASSERT_TRUE(WriteStandardPdf(all, whole));
    const QString streamed = dir.filePath(QStringLiteral("streamed.pdf"));
    {
        StandardPdfWriter writer(streamed);
        for (const PreparedReport& r : reports)
            ASSERT_TRUE(writer.Add(r));
        writer.Finish();
    }
    // Byte for byte, but the moment each was made.
    const auto bytes = PdfBytesWithoutDate;
    EXPECT_EQ(bytes(whole), bytes(streamed));
    EXPECT_EQ(PdfPageCount(streamed), PdfPageCount(whole));
    const QString inOnePlace = dir.filePath(QStringLiteral("one-place.pdf"));
    WriteEachInOnePlace(reports, inOnePlace);
    EXPECT_EQ(bytes(whole), bytes(inOnePlace));
    // Each report first in a file of its own that keeps its pages, then merged from what was
    // kept (a run's slips): each file and the merge are the same bytes as written anew, the
    // fonts and pictures named as each file names them.
    const QString fromKept = dir.filePath(QStringLiteral("from-kept.pdf"));
    {
        StandardPdfWriter writer(fromKept);
        for (size_t i = 0; i < reports.size(); ++i) {
            const PreparedReport own = reports[i];
            const QString keeping = dir.filePath(QStringLiteral("keeping-%1.pdf").arg(i));
            const QString anew = dir.filePath(QStringLiteral("anew-%1.pdf").arg(i));
            ASSERT_TRUE(WriteStandardPdfKeeping(own, keeping));
            ASSERT_TRUE(own.WrittenPdf.Pages);
            ASSERT_TRUE(WriteStandardPdf({&reports[i]}, anew));
            EXPECT_EQ(bytes(keeping), bytes(anew)) << i;
            ASSERT_TRUE(writer.Add(own));
        }
        writer.Finish();
    }
    EXPECT_EQ(bytes(whole), bytes(fromKept));

    const QString refused = dir.filePath(QStringLiteral("refused.pdf"));
    {
        auto* label = title->Add<Label>(QStringLiteral("Grego"), 10, 10, 80, 8);
        label->Caption = QString::fromUtf8("Αθήνα");
        const PreparedReport grego = report.Prepare();
        StandardPdfWriter writer(refused);
        ASSERT_TRUE(writer.Add(reports[0]));
        EXPECT_FALSE(writer.Add(grego));
        writer.GiveUp();
    }
    EXPECT_FALSE(QFileInfo::exists(refused));
    {
        StandardPdfWriter unfinished(refused);
        ASSERT_TRUE(unfinished.Add(reports[1]));
    }
    EXPECT_FALSE(QFileInfo::exists(refused));
}

// Bars of black and white (a slip's bar code) are kept a bit a pixel, as they stand: read back
// they are the same bars at the same places, one bit deep; and texts written around filled
// boxes (one text object for texts that follow each other) each keep their own place.
TEST_F(PdfFileTest, BlackAndWhiteBarsAndTextsAroundFillsShowAsLaidOut)
{
    constexpr int Bars = 101;  // pixels, not a whole number of bytes; a millimetre each on the page
    QImage drawn(Bars, 10, QImage::Format_RGB32);
    for (int x = 0; x < Bars; ++x)
        for (int y = 0; y < drawn.height(); ++y)
            drawn.setPixel(x, y, (x / 4) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));  // four pixels a bar
    const QImage bars = drawn.convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::ThresholdDither);
    auto* code = title->Add<BarCode>(QStringLiteral("Barras"), 0, 40, Bars, 10);
    code->Code = QStringLiteral("1");
    code->Picture = [&](const QString&) { return bars; };
    const double tops[] = {0, 8, 16, 24};
    for (int i = 0; i < 4; ++i) {
        Label* label = AddLabel(QStringLiteral("Linha%1").arg(i), 20 + 10 * i, tops[i], 60, 6);
        label->AutoSize = false;
        if (i % 2) {
            label->Transparent = false;
            label->Background = Qt::white;
        }
    }
    const QString pdf = Export(QStringLiteral("barras.pdf"));

    const QStringList lines = RunTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    const QStringList columns = lines[2].split(u' ', Qt::SkipEmptyParts);
    EXPECT_EQ(columns[3], QString::number(Bars));  // width
    EXPECT_EQ(columns[7], QStringLiteral("1"));    // bits per component

    constexpr int Dpi = 254;  // 10 dots a millimetre: a bar's pixel is ten dots wide
    const QImage page(PdfPagePicture(pdf, 1, dir.filePath(QStringLiteral("barras")), Dpi));
    ASSERT_FALSE(page.isNull());
    for (int x = 0; x < Bars; ++x) {
        const int dotX = qRound((MarginMm + x + 0.5) * 10);
        const int dotY = qRound((MarginMm + 45) * 10);
        EXPECT_EQ(page.pixelColor(dotX, dotY).lightness() < 128, ((x / 4) % 2) == 0) << x;
    }

    const std::vector<PdfWord> words = PdfWords(pdf);
    ASSERT_EQ(words.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(words[static_cast<size_t>(i)].Text, QStringLiteral("Linha%1").arg(i));
        EXPECT_NEAR(words[static_cast<size_t>(i)].Left, (MarginMm + 20 + 10 * i) * PtPerMm, 0.6) << i;
    }
    for (int i = 1; i < 4; ++i)
        EXPECT_NEAR(words[static_cast<size_t>(i)].Top - words[static_cast<size_t>(i - 1)].Top, 8 * PtPerMm, 0.2) << i;
}

// A page's numbers are its coordinates to the hundredth, rounded half away from zero: the same
// text as the library's llround gives, halves, negatives and large values included.
TEST(PdfNumbers, HundredthsRoundHalfAwayFromZero)
{
    auto expected = [](double value) {
        long long n = std::llround(value * 100.0);
        std::string text = n < 0 ? "-" : "";
        n = n < 0 ? -n : n;
        text += std::to_string(n / 100);
        if (n % 100 != 0) {
            text += '.';
            text += static_cast<char>('0' + n % 100 / 10);
            if (n % 10 != 0)
                text += static_cast<char>('0' + n % 10);
        }
        return text;
    };
    std::vector<double> values{0, 0.004, 0.005, 0.015, -0.005, -0.015, 1.005, 2.675, 0.125, -0.125, 595.28, 841.89,
                               -347.99, 1e13 + 0.5, -1e13 - 0.25, 1e16, -2e15 - 0.5, 0.49999999999999994};
    std::mt19937_64 random(20261217);
    std::uniform_real_distribution<double> page(-1000, 1000);
    for (int i = 0; i < 20000; ++i)
        values.push_back(page(random));
    for (int half = -2000; half <= 2000; ++half)
        values.push_back(half / 200.0);  // every half hundredth near zero
    // The spellings a file keeps give the same text, found again or not.
    pdf::NumberSpellings spellings;
    for (int round = 0; round < 2; ++round)
        for (const double value : values) {
            std::string written;
            pdf::AppendNumber(written, value);
            EXPECT_EQ(written, expected(value)) << value;
            char kept[pdf::NumberChars + 16];
            EXPECT_EQ(std::string(kept, spellings.Number(kept, value)), written) << value;
            const long long hundredths = std::llround(value * 100.0);
            EXPECT_EQ(std::string(kept, spellings.Hundredths(kept, hundredths)), expected(value)) << value;
        }
    // Nothing a page could hold, still a number.
    for (const double value : {1e300, -1e300, std::nan(""), HUGE_VAL}) {
        std::string written;
        pdf::AppendNumber(written, value);
        EXPECT_FALSE(written.empty());
        EXPECT_LE(written.size(), 24u);
    }
}

// The page streams' compressor gives back, through zlib's reader, the bytes it was given: texts
// that repeat within and beyond its window, runs longer than a match, bytes it cannot pack
// (kept as they are, in more than one block), letters so unevenly common that their codes are
// cut to the format's longest, and inputs it saw on an earlier call.
// Whether a text fits the standard fonts, wherever its one odd character stands: in a run of
// eight checked at once, at either end of one, or in the last few after them.
TEST(PdfFonts, ATextFitsWhenEveryCharacterHasACodeWhereverTheOddOneStands)
{
    const std::pair<QChar, bool> odd[] = {{u'\n', true},   {QChar(0x00E9), true},  {QChar(0x20AC), true},
                                          {QChar(0x00AD), false}, {QChar(0x0391), false}, {u'\t', false},
                                          {QChar(0x007F), false}, {QChar(0x0080), false}};
    for (int size = 1; size <= 25; ++size)
        for (int at = 0; at < size; ++at)
            for (const auto& [c, fits] : odd) {
                QString text = QString(size, u'a');
                text[at] = c;
                std::string encoded;
                EXPECT_EQ(pdf::Fits(text), fits) << size << " " << at << " U+" << std::hex << int(c.unicode());
                EXPECT_EQ(pdf::Encode(text, encoded), fits) << size << " " << at;
                // The encoding that tells the line breaks writes the same codes.
                std::string told(static_cast<size_t>(size), '\0');
                bool lineBreaks = !(c == u'\n');
                EXPECT_EQ(pdf::EncodeAt(text, told.data(), lineBreaks), fits) << size << " " << at;
                EXPECT_EQ(lineBreaks, c == u'\n') << size << " " << at << " U+" << std::hex << int(c.unicode());
                if (fits)
                    EXPECT_EQ(told, encoded) << size << " " << at;
            }
    for (const QString& text : {QString(), QStringLiteral("abc"), QStringLiteral("abcdefgh"), QStringLiteral("abcdefghijklmnopq")}) {
        std::string told(static_cast<size_t>(text.size()), '\0');
        bool lineBreaks = true;
        EXPECT_TRUE(pdf::EncodeAt(text, told.data(), lineBreaks));
        EXPECT_FALSE(lineBreaks) << text.toStdString();
    }
    EXPECT_TRUE(pdf::Fits(QString()));
    EXPECT_TRUE(pdf::Fits(QString::fromUtf8("Não receber após 30 dias do vencimento.")));
}

TEST(PdfDeflate, PackedStreamsReadBackAsGiven)
{
    std::mt19937 random(20261217);
    std::string page;
    for (int row = 0; page.size() < 300000; ++row)
        page += std::to_string(row % 977 * 3.25) + " 0 Td\n(Cliente n\xFAmero " + std::to_string(row) + ") Tj\n";
    std::string noise(150000, '\0');
    for (char& c : noise)
        c = static_cast<char>(random());
    std::string uneven;
    for (int letter = 0, a = 1, b = 1; letter < 26; ++letter, b = a + b, a = b - a)
        uneven.append(static_cast<size_t>(a), static_cast<char>('A' + letter));
    std::shuffle(uneven.begin(), uneven.end(), random);
    const std::vector<std::string> inputs{"", "a", "2 J 2 j\n", std::string(70000, 'x'), page, noise, uneven, page.substr(1000, 50000), page};

    pdf::PageDeflater deflater;
    for (const std::string& input : inputs) {
        std::vector<char> packed(pdf::PageDeflater::Bound(input.size()));
        const size_t size = deflater.Pack(input.data(), input.size(), packed.data());
        ASSERT_LE(size, packed.size());
        // qUncompress takes the zlib stream after its expected size, four bytes, highest first.
        QByteArray stream(4, '\0');
        for (int i = 0; i < 4; ++i)
            stream[i] = static_cast<char>(input.size() >> (24 - 8 * i));
        stream.append(packed.data(), static_cast<qsizetype>(size));
        const QByteArray unpacked = qUncompress(stream);
        ASSERT_EQ(unpacked.size(), static_cast<qsizetype>(input.size())) << input.size();
        EXPECT_TRUE(std::equal(input.begin(), input.end(), unpacked.begin())) << input.size();
        if (input.size() > 1000 && &input != &inputs[5])
            EXPECT_LT(size, input.size() / 2) << input.size();  // texts pack well
        EXPECT_LE(size, input.size() + 5 * (input.size() / 65535 + 1) + 6);  // nothing grows past its stored size
    }
}

TEST_F(PdfFileTest, AFileThatCannotBeWrittenIsAnError)
{
    AddLabel(QStringLiteral("Sem espaço"), 0, 10);
    if (QFileInfo::exists(QStringLiteral("/dev/full"))) {
        // A full disk: the writer hears of it and says so; the device stays where it was.
        EXPECT_THROW(report.ExportPdf(QStringLiteral("/dev/full")), Exception);
        EXPECT_TRUE(QFileInfo::exists(QStringLiteral("/dev/full")));
    }
    EXPECT_THROW(report.ExportPdf(dir.filePath(QStringLiteral("falta/pasta.pdf"))), Exception);
}

// A device gets one PDF, opened once: a text outside the standard fonts sends the
// report to Qt's writer before anything reaches the device (a pipe cannot take back
// what it was sent, nor be written again once its reader has had its end).
TEST_F(PdfFileTest, ADeviceGetsOnePdfWhenATextLeavesTheStandardFonts)
{
    auto l = MakeListing(60);
    l.rows.AddRecord({Variant(61), Variant(QStringLiteral("Ωmega"))});
    const QString fifo = dir.filePath(QStringLiteral("saida"));
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    QByteArray received;
    int opens = 0;
    std::thread reader([&] {
        // A writer that gives up and opens the pipe again is read a second time, so the
        // fault shows as two opens instead of a writer waiting for a reader for ever.
        while (opens < 2 && !received.trimmed().endsWith("%%EOF")) {
            QFile device(fifo);
            if (!device.open(QIODevice::ReadOnly))
                break;
            ++opens;
            received += device.readAll();
        }
    });
    l.report->ExportPdf(fifo);
    reader.join();
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(received.count("%PDF-"), 1);
    QFile copy(dir.filePath(QStringLiteral("recebido.pdf")));
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.write(received);
    copy.close();
    EXPECT_TRUE(PdfText(copy.fileName()).contains(QStringLiteral("Ωmega")));
}
