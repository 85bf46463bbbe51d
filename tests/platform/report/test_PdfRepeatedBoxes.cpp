// Pages much like the page before (a run's slips) write a box again from the bytes it wrote on
// the last page only where those are its bytes: every file here is compared with the same
// reports written from what files of their own kept of them, where no box is ever taken from
// another page.
#include "PdfTools.h"
#include "ReportFixtures.h"

#include "platform/report/PdfFile.h"

#include <QImage>
#include <QTemporaryDir>

using namespace torka;
using namespace torka::report;
using namespace torka::testing;

namespace {

// What one slip changes against the slip before it.
struct Change {
    const char* what;
    QString middle = QStringLiteral("Cliente fixo");  // a left-aligned text amid the page
    QString rightAligned = QStringLiteral("1.234,56");    // its width moves where the text starts
    double titleSize = 9;                                 // the same style number, another font
    QColor boxColor = ColorWhite;                         // a filled box behind a text
    bool longText = false;                                // wider than its box: clipped
    bool bold = false;
    double penWidth = 0.3;
    LineStyle pen = LineStyle::Solid;
    bool picture = true;
    bool landscape = false;
    int pages = 1;
    double amountTop = 26;                                // the same amount in another place
    bool frameFilled = false;                             // the frame's place filled instead
    int dueStyle = 1;                                     // the same text in another style
    bool counted = true;                                  // the page count's text waits for it
};

const std::vector<Change>& Changes()
{
    static const std::vector<Change> changes = [] {
        std::vector<Change> c(20);
        c[0].what = "first";
        c[1].what = "the same again";
        c[2].what = "a new middle text";
        c[2].middle = QStringLiteral("Outro cliente");
        c[3].what = "a wider amount";
        c[3].rightAligned = QStringLiteral("98.765.432,10");
        c[4].what = "the title in another size";
        c[4].titleSize = 12;
        c[5].what = "a grey box";
        c[5].boxColor = QColor(200, 200, 200);
        c[6].what = "a text wider than its box";
        c[6].longText = true;
        c[7].what = "bold";
        c[7].bold = true;
        c[8].what = "a dashed, thicker pen";
        c[8].pen = LineStyle::Dash;
        c[8].penWidth = 0.6;
        c[9].what = "no picture";
        c[9].picture = false;
        c[10].what = "landscape";
        c[10].landscape = true;
        c[11].what = "back to the first";
        c[12].what = "three pages, the count on each";
        c[12].pages = 3;
        c[13].what = "the first again";
        c[14].what = "the first again";
        c[14].middle = QString();
        c[15].what = "an empty middle, then the first";
        c[16].what = "the amount lower";
        c[16].amountTop = 27;
        c[17].what = "a fill where the frame was";
        c[17].frameFilled = true;
        c[18].what = "a caption underlined";
        c[18].dueStyle = 5;
        c[19].what = "the count's text as it stands";
        c[19].counted = false;
        return c;
    }();
    return changes;
}

PreparedStyle Style(double size, bool bold = false, int flags = Qt::AlignLeft)
{
    PreparedStyle s;
    s.Font = QFont(QStringLiteral("Arial"));
    s.Font.setPointSizeF(size);
    s.Font.setBold(bold);
    s.Flags = flags;
    return s;
}

PreparedItem Box(PreparedItem::Kind kind, int style, QRectF rect, QString text = {})
{
    PreparedItem item;
    item.ItemKind = kind;
    item.Style = style;
    item.Rect = rect;
    item.Text = std::move(text);
    return item;
}

// A slip: texts in one text object, a filled box under a text, lines, a frame, a picture and a
// page count, each box's bytes depending on what the boxes before it left.
PreparedReport Slip(const Change& c, const QImage& logo)
{
    PreparedReport r;
    r.Title = QStringLiteral("Boletos");
    r.Styles.push_back(Style(c.titleSize, c.bold));                               // 0: title
    r.Styles.push_back(Style(8));                                                 // 1: texts
    r.Styles.push_back(Style(8, false, Qt::AlignRight));                          // 2: amounts
    PreparedStyle box = Style(8);
    box.Background = c.boxColor;
    r.Styles.push_back(box);                                                      // 3: text on a box
    PreparedStyle line;
    line.PenWidth = c.penWidth;
    line.Pen = c.pen;
    r.Styles.push_back(line);                                                     // 4: lines
    PreparedStyle underlined = Style(7);
    underlined.Font.setUnderline(true);
    r.Styles.push_back(underlined);                                               // 5
    r.Styles.push_back(Style(7, false, Qt::AlignHCenter | Qt::TextWordWrap));     // 6: wrapped
    for (int p = 0; p < c.pages; ++p) {
        PreparedPage page;
        page.Size = c.landscape ? QSizeF(297, 210) : QSizeF(210, 297);
        page.PageOrientation = c.landscape ? Orientation::Landscape : Orientation::Portrait;
        auto& items = page.Items;
        if (c.picture) {
            PreparedItem picture = Box(PreparedItem::Kind::Image, 1, {10, 8, 30, 8});
            picture.Image = std::make_shared<const QImage>(logo);
            items.push_back(picture);
        }
        items.push_back(Box(PreparedItem::Kind::Text, 0, {45, 8, 100, 6}, QStringLiteral("Banco Exemplo S.A. | 341-7")));
        items.push_back(Box(PreparedItem::Kind::Text, 1, {10, 20, 60, 5}, QStringLiteral("Local de pagamento")));
        items.push_back(Box(PreparedItem::Kind::Text, 1, {10, 26, 60, 5}, c.middle));
        items.push_back(Box(PreparedItem::Kind::Text, 2, {140, c.amountTop, 50, 5}, c.rightAligned));
        items.push_back(Box(PreparedItem::Kind::Text, c.dueStyle, {10, 32, 60, 5}, QStringLiteral("Vencimento")));
        items.push_back(Box(PreparedItem::Kind::Text, 3, {140, 32, 50, 5}, QStringLiteral("26/12/2026")));
        items.push_back(Box(PreparedItem::Kind::Text, 1, {10, 38, 30, 5},
                            c.longText ? QStringLiteral("Uma observação longa demais para a sua caixa") : QStringLiteral("Curta")));
        items.push_back(Box(PreparedItem::Kind::Line, 4, {10, 44, 180, 0}));
        items.push_back(Box(PreparedItem::Kind::Text, 5, {10, 46, 60, 5}, QStringLiteral("Sublinhado")));
        items.push_back(Box(c.frameFilled ? PreparedItem::Kind::Fill : PreparedItem::Kind::Frame, 3, {10, 52, 180, 30}));
        items.push_back(Box(PreparedItem::Kind::Fill, 3, {12, 54, 20, 4}));
        items.push_back(Box(PreparedItem::Kind::Text, 6, {40, 54, 40, 20},
                            QStringLiteral("Instruções de responsabilidade do beneficiário, em várias linhas")));
        PreparedItem count = Box(PreparedItem::Kind::Text, 1, {150, 85, 40, 5}, QStringLiteral("Página %1 de ").arg(p + 1));
        if (c.counted)
            count.NeedsCount = PreparedItem::Count::PageCount;
        items.push_back(count);
        items.push_back(Box(PreparedItem::Kind::Text, 1, {10, 85, 60, 5}, QStringLiteral("Autenticação mecânica")));
        r.Pages.push_back(std::move(page));
    }
    return r;
}

class PdfRepeatedBoxesTest : public ReportTest {
protected:
    // The reports written from what a file of each kept: no box written from another page's.
    QByteArray FromKept(const std::vector<PreparedReport>& reports)
    {
        const QString merged = dir.filePath(QStringLiteral("from-kept.pdf"));
        StandardPdfWriter writer(merged);
        for (size_t i = 0; i < reports.size(); ++i) {
            const PreparedReport own = reports[i];
            EXPECT_TRUE(WriteStandardPdfKeeping(own, dir.filePath(QStringLiteral("own-%1.pdf").arg(i))));
            EXPECT_TRUE(writer.Add(own));
        }
        writer.Finish();
        return PdfBytesWithoutDate(merged);
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(PdfRepeatedBoxesTest, SlipsThatChangeHereAndThereWriteEachBoxAsWrittenAnew)
{
    QImage logo(32, 8, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    std::vector<PreparedReport> reports;
    for (const Change& c : Changes())
        reports.push_back(Slip(c, logo));
    const QByteArray expected = FromKept(reports);

    std::vector<const PreparedReport*> all;
    for (const PreparedReport& r : reports)
        all.push_back(&r);
    const QString whole = dir.filePath(QStringLiteral("whole.pdf"));
    ASSERT_TRUE(WriteStandardPdf(all, whole));
    EXPECT_EQ(PdfBytesWithoutDate(whole), expected);

    // Each slip made where the one before was freed, as a run merges them: the styles of the
    // same place are each report's own.
    const QString inOnePlace = dir.filePath(QStringLiteral("one-place.pdf"));
    WriteEachInOnePlace(reports, inOnePlace);
    EXPECT_EQ(PdfBytesWithoutDate(inOnePlace), expected);

    // Each change alone after the first slip: the box it changes, and every box after it, come
    // out as written anew.
    for (size_t k = 1; k < Changes().size(); ++k) {
        const std::vector<PreparedReport> pair{Slip(Changes()[0], logo), Slip(Changes()[k], logo), Slip(Changes()[0], logo)};
        const QString file = dir.filePath(QStringLiteral("pair-%1.pdf").arg(k));
        ASSERT_TRUE(WriteStandardPdf({&pair[0], &pair[1], &pair[2]}, file));
        EXPECT_EQ(PdfBytesWithoutDate(file), FromKept(pair)) << Changes()[k].what;
    }
}

// A listing's pages share few boxes: they stop keeping theirs, and a run of alike pages after
// them starts again; every page is still the bytes written anew.
TEST_F(PdfRepeatedBoxesTest, PagesThatShareFewBoxesAndThenManyAreWrittenAsAnew)
{
    PreparedReport r;
    r.Styles.push_back(Style(8));
    r.Styles.push_back(Style(8, false, Qt::AlignRight));
    // Longer runs than a page that keeps none waits before trying again.
    for (int p = 0; p < 600; ++p) {
        PreparedPage page;
        page.Size = QSizeF(210, 297);
        const bool alike = p >= 300;
        for (int row = 0; row < 40; ++row) {
            const int n = alike ? row : p * 40 + row;
            page.Items.push_back(Box(PreparedItem::Kind::Text, 0, {10, 10 + 6.0 * row, 80, 5}, QStringLiteral("Linha %1").arg(n)));
            page.Items.push_back(Box(PreparedItem::Kind::Text, 1, {120, 10 + 6.0 * row, 70, 5}, QString::number(n * 7)));
        }
        page.Items.push_back(Box(PreparedItem::Kind::Text, 0, {10, 280, 80, 5}, QStringLiteral("Rodapé")));
        r.Pages.push_back(std::move(page));
    }
    const QString file = dir.filePath(QStringLiteral("listing.pdf"));
    ASSERT_TRUE(WriteStandardPdf({&r}, file));
    EXPECT_EQ(PdfBytesWithoutDate(file), FromKept({r}));
}

// A text that only points into characters of its own holder (a buffer read row after row)
// whose next report reuses the same characters: each page shows its own report's text.
TEST_F(PdfRepeatedBoxesTest, ATextPointingIntoABufferTheNextReportReusesIsItsOwn)
{
    std::u16string buffer(12, u' ');
    auto report = [&](const char16_t* text) {
        std::copy_n(text, buffer.size(), buffer.begin());
        PreparedReport r;
        r.Styles.push_back(Style(8));
        PreparedPage page;
        page.Size = QSizeF(210, 297);
        page.Items.push_back(Box(PreparedItem::Kind::Text, 0, {10, 10, 80, 5}, QStringLiteral("Fixo")));
        page.Items.push_back(Box(PreparedItem::Kind::Text, 0, {10, 20, 80, 5},
                                 QString::fromRawData(reinterpret_cast<const QChar*>(buffer.data()), static_cast<qsizetype>(buffer.size()))));
        r.Pages.push_back(std::move(page));
        return r;
    };
    const QString file = dir.filePath(QStringLiteral("buffer.pdf"));
    {
        StandardPdfWriter writer(file);
        for (const char16_t* text : {u"Primeiro    ", u"Segundo     ", u"Segundo     "}) {
            const PreparedReport r = report(text);
            ASSERT_TRUE(writer.Add(r));
        }
        writer.Finish();
    }
    std::vector<PreparedReport> copies;
    for (const char16_t* text : {u"Primeiro    ", u"Segundo     ", u"Segundo     "}) {
        copies.push_back(report(text));
        copies.back().Pages[0].Items[1].Text = QString::fromUtf16(text);  // characters of its own
    }
    EXPECT_EQ(PdfBytesWithoutDate(file), FromKept(copies));
}
