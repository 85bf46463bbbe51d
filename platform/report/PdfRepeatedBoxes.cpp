#include "platform/report/PdfRepeatedBoxes.h"

#include <bit>
#include <cstdint>

namespace torka::report::pdf {

namespace {

bool sameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

// Qt compares rectangles within a tolerance; a box's place is written to the hundredth of a
// point from its exact numbers.
bool sameRect(const QRectF& a, const QRectF& b)
{
    return sameBits(a.x(), b.x()) && sameBits(a.y(), b.y()) && sameBits(a.width(), b.width()) &&
           sameBits(a.height(), b.height());
}

// Everything of a style the page's operators are written from.
bool sameLook(const PreparedStyle& a, const PreparedStyle& b)
{
    return (a.Font.isCopyOf(b.Font) || a.Font == b.Font) && a.Color == b.Color && a.Flags == b.Flags &&
           a.Justify == b.Justify && a.Clip == b.Clip && a.Background == b.Background && sameBits(a.PenWidth, b.PenWidth) &&
           a.Pen == b.Pen && a.SmoothImage == b.SmoothImage;
}

// A page whose boxes are found on the page before at least this often keeps its own for the
// next; one that is not keeps none for this many pages.
constexpr size_t FoundOneIn = 4;
constexpr int PagesBeforeTryingAgain = 256;

// The same state, its numbers compared by their bits (a baseline not yet set is NaN).
bool SameState(const WriterState& a, const WriterState& b)
{
    return a.Font == b.Font && a.InText == b.InText && a.LineX == b.LineX && a.LineY == b.LineY &&
           sameBits(a.Baseline, b.Baseline) && a.BaselineHundredths == b.BaselineHundredths && sameBits(a.LineWidth, b.LineWidth) &&
           a.Dash == b.Dash && sameBits(a.DashWidth, b.DashWidth) && a.Fill == b.Fill && a.Stroke == b.Stroke;
}

} // namespace


bool RepeatedBoxes::BeginPage(const PreparedReport& report, double pageHeight)
{
    if (report_ != &report) {
        // The kept boxes name the styles of their own report: this report's style of the
        // same index serves where it looks the same.
        styleKept_.assign(report.Styles.size(), 0);
        for (size_t s = 0; s < report.Styles.size() && s < lastStyles_.size(); ++s)
            styleKept_[s] = sameLook(report.Styles[s], lastStyles_[s]) ? 1 : 0;
        lastStyles_ = report.Styles;
        report_ = &report;
        sameReport_ = false;
    }
    pageHeight_ = pageHeight;
    if (!keeping_ && ++pagesNotKept_ >= PagesBeforeTryingAgain)
        keeping_ = true;
    if (!sameBits(pageHeight_, lastPageHeight_))
        lastCount_ = 0;  // a page of another size: its boxes stand elsewhere
    chained_ = true;
    found_ = 0;
    return keeping_;
}

void RepeatedBoxes::Forget()
{
    boxes_.clear();
    lastCount_ = 0;
    lastPageHeight_ = -2;
}

const RepeatedBoxes::Box* RepeatedBoxes::Find(size_t index, const PreparedItem& item, const WriterState& now) const
{
    if (index >= lastCount_)
        return nullptr;
    const Box& b = boxes_[index];
    if (!b.Reusable || b.Kind != item.ItemKind || b.Style != item.Style || item.NeedsCount != PreparedItem::Count::None)
        return nullptr;
    if (!sameRect(b.Rect, item.Rect) || b.Text.size() != item.Text.size())
        return nullptr;
    if (b.Text.constData() != item.Text.constData() && b.Text != item.Text)
        return nullptr;
    if (!sameStyle(item.Style))
        return nullptr;
    if (!chained_ && !SameState(now, oldAfter_))
        return nullptr;
    return &b;
}

void RepeatedBoxes::Reused(size_t index, size_t from, size_t to)
{
    boxes_[index].From = from;
    boxes_[index].To = to;
    chained_ = true;
    ++found_;
}

void RepeatedBoxes::Wrote(size_t index, const PreparedItem& item, const WriterState& after, size_t from, size_t to)
{
    if (index == boxes_.size())
        boxes_.emplace_back();
    Box& b = boxes_[index];
    oldAfter_ = b.After;  // what the next box of the last page was written from
    b.Kind = item.ItemKind;
    b.Reusable = item.ItemKind != PreparedItem::Kind::Image && item.NeedsCount == PreparedItem::Count::None;
    b.Style = item.Style;
    b.Rect = item.Rect;
    // A text without data of its own (no room allocated: a table's characters, or a buffer it
    // points into) is copied: the report it came from may be freed before the next page.
    b.Text = item.Text.capacity() > 0 || item.Text.isEmpty() ? item.Text : QString(item.Text.constData(), item.Text.size());
    b.After = after;
    b.From = from;
    b.To = to;
    chained_ = false;
}

void RepeatedBoxes::EndPage(size_t count, ContentBuffer& content)
{
    if (!keeping_)
        return;
    // Judged only where the page could find its boxes on the one before.
    const bool couldFind = lastCount_ > 0;
    boxes_.resize(count);
    lastCount_ = count;
    std::swap(lastContent_, content);
    lastPageHeight_ = pageHeight_;
    // From here on the boxes kept are of this page's report.
    sameReport_ = true;
    if (couldFind && found_ * FoundOneIn < count) {
        keeping_ = false;
        pagesNotKept_ = 0;
        Forget();
    }
}

} // namespace torka::report::pdf
