// Report layouts as data: per band, one row per box (name, place, font, alignment, a fixed
// caption or the number of the rule that fills it) and one row per frame line, read by one
// builder. A variant of a layout is a list of edits of its table (boxes added, replaced,
// moved, re-captioned or removed; band heights and frame lines changed), so the variant never
// copies the table it departs from. Places are in the report's unit (layouts drawn on screen:
// 96-dpi pixels), from the band's top left corner. The rows' texts are constant tables of the
// program: the names and captions built from them point at the tables' own characters.
#pragma once

#include "platform/report/ReportTypes.h"

#include <QString>
#include <span>
#include <vector>

namespace torka::report {

class Report;

// Sum and Count boxes name their field in Caption, optionally followed by ";" and the display
// mask ("VALOR;#,##0.00"); a CheckBox's Caption is the text beside its square.
enum class LayoutBoxKind : unsigned char { Text, Memo, Picture, BarCode, Sum, Count, CheckBox };
enum class LayoutLineKind : unsigned char { Horizontal, Vertical, Cut };

struct LayoutBoxRow {
    const char16_t* Name;
    LayoutBoxKind Kind;
    short Left, Top, Width, Height;
    signed char Size;  // points; 0 for pictures
    bool Bold;
    Alignment Align;
    const char16_t* Caption;  // a fixed caption, or nullptr
    signed char Rule;         // the content rule that fills the box (0: none)
};

// Horizontal: At is y, from x to x; vertical: At is x, from y to y; a cut line is dotted, at y.
struct LayoutLineRow {
    LayoutLineKind Kind;
    short At, From, To;
};

struct LayoutBandRow {
    const char16_t* Name;
    BandKind Kind;
    short Height;
    std::span<const LayoutBoxRow> Boxes;
    std::span<const LayoutLineRow> Lines;
};

enum class LayoutEditKind : unsigned char { Add, Replace, Remove, Move, Caption, Font, Height, Lines, AddLine, RemoveLine };

// One change of a table. Move takes the box's place and size, Caption its caption, Font its
// size, bold and alignment; Replace the whole row; Add appends the row (drawn last); AddLine and
// RemoveLine take Line (RemoveLine matches kind and At).
struct LayoutEdit {
    LayoutEditKind Kind;
    const char16_t* Band;
    LayoutBoxRow Box{};
    std::span<const LayoutLineRow> Lines{};
    LayoutLineRow Line{};
    short BandHeight = 0;

    static constexpr LayoutEdit Add(const char16_t* band, LayoutBoxRow box) { return {LayoutEditKind::Add, band, box}; }
    static constexpr LayoutEdit Replace(const char16_t* band, LayoutBoxRow box) { return {LayoutEditKind::Replace, band, box}; }
    static constexpr LayoutEdit Remove(const char16_t* band, const char16_t* box)
    {
        return {LayoutEditKind::Remove, band, {box, LayoutBoxKind::Text, 0, 0, 0, 0, 0, false, Alignment::Left, nullptr, 0}};
    }
    static constexpr LayoutEdit Move(const char16_t* band, const char16_t* box, short left, short top, short width, short height)
    {
        return {LayoutEditKind::Move, band, {box, LayoutBoxKind::Text, left, top, width, height, 0, false, Alignment::Left, nullptr, 0}};
    }
    static constexpr LayoutEdit Caption(const char16_t* band, const char16_t* box, const char16_t* caption)
    {
        return {LayoutEditKind::Caption, band, {box, LayoutBoxKind::Text, 0, 0, 0, 0, 0, false, Alignment::Left, caption, 0}};
    }
    static constexpr LayoutEdit Font(const char16_t* band, const char16_t* box, signed char size, bool bold, Alignment align)
    {
        return {LayoutEditKind::Font, band, {box, LayoutBoxKind::Text, 0, 0, 0, 0, size, bold, align, nullptr, 0}};
    }
    static constexpr LayoutEdit Height(const char16_t* band, short height)
    {
        LayoutEdit e{LayoutEditKind::Height, band};
        e.BandHeight = height;
        return e;
    }
    static constexpr LayoutEdit ReplaceLines(const char16_t* band, std::span<const LayoutLineRow> lines)
    {
        LayoutEdit e{LayoutEditKind::Lines, band};
        e.Lines = lines;
        return e;
    }
    static constexpr LayoutEdit AddLine(const char16_t* band, LayoutLineRow line)
    {
        LayoutEdit e{LayoutEditKind::AddLine, band};
        e.Line = line;
        return e;
    }
    static constexpr LayoutEdit RemoveLine(const char16_t* band, LayoutLineKind kind, short at)
    {
        LayoutEdit e{LayoutEditKind::RemoveLine, band};
        e.Line = {kind, at, 0, 0};
        return e;
    }
};

struct LayoutBox {
    QString Name;
    LayoutBoxKind Kind = LayoutBoxKind::Text;
    int Left = 0, Top = 0, Width = 0, Height = 0;
    int Size = 0;
    bool Bold = false;
    Alignment Align = Alignment::Left;
    QString Caption;
    int Rule = 0;
};

struct LayoutBand {
    QString Name;
    BandKind Kind = BandKind::Detail;
    int Height = 0;
    std::vector<LayoutBox> Boxes;
    std::vector<LayoutLineRow> Lines;

    const LayoutBox* Find(const QString& name) const;
};

class LayoutTable {
public:
    explicit LayoutTable(std::span<const LayoutBandRow> bands);
    // Applies the edits in order; an edit that names a band or box the table lacks raises.
    void Apply(std::span<const LayoutEdit> edits);

    std::vector<LayoutBand> Bands;
    const LayoutBand* FindBand(const QString& name) const;
    const LayoutBox* FindBox(const QString& band, const QString& box) const;

private:
    LayoutBand& band(const char16_t* name);
};

// Adds the table's bands to the report, in order, each with its boxes in table order (a later
// box drawn over an earlier one) and then its frame lines (1 unit thick; cut lines dotted,
// across the band). Text boxes are fixed-size, opaque white, word-wrapped, Arial; memos wrap;
// pictures stretch to their box; bar-code boxes draw their code without smoothing; sums and
// counts are DBCalc items over the report's data (reset by the group of the band they sit in).
void BuildReport(const LayoutTable& table, Report& report);

} // namespace torka::report
