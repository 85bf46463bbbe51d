// The pages of a prepared report: every box the engine laid out, at its place on its page in
// millimetres, with the text, picture or shape it shows. The viewer, the printer, the PDF file
// and the page pictures all paint these same pages through QPainter, and tests read what was
// laid out from them.
#pragma once

#include "platform/report/ReportTypes.h"

#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>
#include <memory>
#include <vector>

class QPainter;

namespace torka::report {

// How a box paints: font, colours, alignment and pen, shared by the boxes of one item.
struct PreparedStyle {
    QFont Font;
    QColor Color = ColorBlack;
    int Flags = 0;                 // Qt alignment and wrap flags
    bool Justify = false;
    bool Clip = true;
    QColor Background;             // invalid: transparent
    double PenWidth = 0.0;         // millimetres
    LineStyle Pen = LineStyle::Solid;
    bool SmoothImage = true;
};

struct PreparedItem {
    enum class Kind : unsigned char { Text, Image, Line, Frame, Fill };
    // A text that still needs the page count: Text holds what comes before it.
    enum class Count : unsigned char { None, PageCount };

    Kind ItemKind = Kind::Text;
    Count NeedsCount = Count::None;
    int Style = 0;
    QRectF Rect;                   // millimetres from the top left corner of the paper
    QString Text;
    QString Name;                  // the report item it came from
    std::shared_ptr<const QImage> Image;
};

struct PreparedPage {
    QSizeF Size;                   // millimetres, as the paper lies
    Orientation PageOrientation = Orientation::Portrait;
    PaperSize Paper = PaperSize::A4;
    std::vector<PreparedItem> Items;
};

class PreparedReport {
public:
    QString Title;
    std::vector<PreparedStyle> Styles;
    std::vector<PreparedPage> Pages;

    int PageCount() const { return static_cast<int>(Pages.size()); }
    // The text a box shows (the page count filled in).
    QString TextOf(const PreparedItem& item) const;
    // The boxes of a page that came from the named item.
    std::vector<const PreparedItem*> ItemsNamed(int page, const QString& name) const;
    // The texts of a page, top to bottom and left to right.
    QStringList PageTexts(int page) const;

    // Paints a page (0-based) with pxPerMm device pixels to the millimetre, the paper's top left
    // corner at origin (device pixels).
    void Paint(int page, QPainter& painter, double pxPerMm, QPointF origin = {}) const;
    // The page as a picture at dpi dots per inch, on white paper.
    QImage PageImage(int page, double dpi = 96.0) const;

    // What the PDF writer kept of these pages when it was asked to (WriteStandardPdfKeeping):
    // another PDF file of the same report is written from it. A copy of the report does not
    // carry it.
    class KeptPdf {
    public:
        KeptPdf() = default;
        KeptPdf(const KeptPdf&) {}
        KeptPdf(KeptPdf&&) noexcept = default;
        KeptPdf& operator=(const KeptPdf&)
        {
            Pages.reset();
            return *this;
        }
        KeptPdf& operator=(KeptPdf&&) noexcept = default;
        std::shared_ptr<const void> Pages;
    };
    mutable KeptPdf WrittenPdf;
};

// Paints pages of prepared reports on one painter, keeping what it learnt of the fonts on that
// device (glyphs, advances, metrics) from page to page and from report to report: a long
// listing or a thousand slips look their fonts up once instead of once a box.
class PagePainter {
public:
    explicit PagePainter(QPainter& painter);
    ~PagePainter();
    PagePainter(const PagePainter&) = delete;
    PagePainter& operator=(const PagePainter&) = delete;

    void Paint(const PreparedReport& report, int page, double pxPerMm, QPointF origin = {});

private:
    struct Fonts;
    QPainter& painter_;
    std::unique_ptr<Fonts> fonts_;
};

} // namespace torka::report
