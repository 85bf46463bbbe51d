// The boxes of the page a PDF file wrote last, kept for the page after it. A run's slips are
// one layout page after page: most of a slip's boxes write, byte for byte, what the same box of
// the slip before wrote, and writing them again (fonts looked up, texts encoded and measured,
// numbers spelt) was most of writing a page's operators.
#pragma once

#include "platform/report/PdfSyntax.h"
#include "platform/report/PreparedReport.h"

#include <QColor>
#include <cstddef>
#include <limits>
#include <vector>

namespace torka::report::pdf {

struct PageFont;

// What the operators of a page's next box depend on besides the box itself: the colours set,
// the font selected, the text object open and where its last line started, and the pen. A page
// starts from the state made with no arguments.
struct WriterState {
    QColor Fill = ColorBlack, Stroke = ColorBlack;
    const PageFont* Font = nullptr;
    bool InText = false;
    long long LineX = 0, LineY = 0;  // start of the last line, hundredths of a point
    double Baseline = std::numeric_limits<double>::quiet_NaN();  // of the last line
    long long BaselineHundredths = 0;
    double LineWidth = -1;
    LineStyle Dash = LineStyle::Solid;
    double DashWidth = 0;
};

// The boxes are asked for in the page's order, each index once: Find, then Reused when found,
// or Wrote when written anew.
class RepeatedBoxes {
public:
    struct Box {
        PreparedItem::Kind Kind = PreparedItem::Kind::Text;
        bool Reusable = false;  // pictures and texts waiting for the page count are written anew
        int Style = 0;
        QRectF Rect;
        QString Text;
        WriterState After;      // the state it left
        size_t From = 0, To = 0;  // the bytes it wrote, in the page's content
    };

    // Before the pages of another report (the styles of a report made where a freed one was
    // are its own).
    void NextReport() { report_ = nullptr; }
    // Before each page written box by box: its report and its height in points (the boxes'
    // places are counted from the top). False when the page keeps no boxes: one whose boxes
    // mostly differ from the page before (a listing's rows) keeps none, and a page some way on
    // tries again.
    bool BeginPage(const PreparedReport& report, double pageHeight);
    // A page written otherwise (from another file's bytes, or with its boxes' places kept)
    // leaves nothing for the next.
    void Forget();
    // The last page's box at this index when this page's box there is the same and is written
    // from the same state (now: the writer's, compared only when the box before was written
    // anew): it writes the same bytes and leaves the same state.
    const Box* Find(size_t index, const PreparedItem& item, const WriterState& now) const;
    // The box found at this index wrote its bytes again there.
    void Reused(size_t index, size_t from, size_t to);
    // The box at this index was written anew, leaving that state.
    void Wrote(size_t index, const PreparedItem& item, const WriterState& after, size_t from, size_t to);
    // Where a box found wrote its bytes.
    const char* LastContent() const { return lastContent_.data(); }
    // After the page (of count boxes): its content and boxes become the last page's; content
    // takes the last page's room.
    void EndPage(size_t count, ContentBuffer& content);

private:
    bool sameStyle(int style) const
    {
        return sameReport_ || (static_cast<size_t>(style) < styleKept_.size() && styleKept_[static_cast<size_t>(style)]);
    }

    const PreparedReport* report_ = nullptr;
    std::vector<PreparedStyle> lastStyles_;  // of the report the kept boxes came from
    std::vector<char> styleKept_;            // by style: this page's style looks as the kept box's
    bool sameReport_ = false;
    double pageHeight_ = -1, lastPageHeight_ = -2;
    // The last page's boxes, each replaced by this page's as it is written.
    std::vector<Box> boxes_;
    size_t lastCount_ = 0;   // boxes the last page had
    bool chained_ = true;    // the writer is in the state the last page's box before left
    WriterState oldAfter_;   // otherwise: the state the last page's box before left
    ContentBuffer lastContent_;
    bool keeping_ = true;
    size_t found_ = 0;       // boxes of this page found on the last
    int pagesNotKept_ = 0;   // since a page last tried
};

} // namespace torka::report::pdf
