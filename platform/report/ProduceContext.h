// What an item sees while the engine lays out its band: where the band stands on the page,
// the page number, the issue time, the data, and the style table of the prepared pages.
// Internal to the engine and its items.
#pragma once

#include "platform/report/ColorCompare.h"
#include "platform/report/LayoutDevice.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/ReportFrame.h"
#include "platform/report/ReportTypes.h"
#include "platform/values/DateTime.h"
#include "platform/values/FormatInto.h"
#include "platform/values/Variant.h"

#include <QFontMetricsF>
#include <QHash>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace torka::report {

class Report;

// FontSpec's equality, the numbers first and the family's name last, found equal at once when
// both hold the same string (a layout's boxes share one): comparing the names is the dear part.
// Inlined into the style check every text box makes.
[[gnu::always_inline]] inline bool SameFont(const FontSpec& a, const FontSpec& b)
{
    return a.Size == b.Size && a.Bold == b.Bold && a.Italic == b.Italic && a.Underline == b.Underline && SameColor(a.Color, b.Color) &&
           ((a.Family.constData() == b.Family.constData() && a.Family.size() == b.Family.size()) || a.Family == b.Family);
}

// The texts a run formats for its boxes (a listing's numbers, a cell each), written one after
// the other into blocks of characters instead of a string each. Every text is a whole QString
// that shares its block, as Qt's strings share their data: copying, keeping or changing one
// works as with any other string (a change copies it out first), and a block goes when its
// last text goes. A fresh string for each of a listing's 150,000 numbers cost more in the
// allocator, made and freed, than formatting them.
class BoxTexts {
public:
    // A string of the size characters at text.
    QString Copy(const char16_t* text, qsizetype size)
    {
        if (size + 1 > room_)
            newBlock(size);
        if (size + 1 > room_)
            return QString(reinterpret_cast<const QChar*>(text), size);
        char16_t* at = free_;
        std::memcpy(at, text, static_cast<size_t>(size) * sizeof(char16_t));
        at[size] = u'\0';  // a string's characters are followed by a null, as utf16() gives them
        free_ += size + 1;
        room_ -= size + 1;
        QArrayDataPointer<char16_t> shared(block_);  // one more holder of the block
        shared.setBegin(at);
        shared.size = size;
        return QString(std::move(shared));
    }

private:
    // Blocks grow from a small first one (a slip formats a few numbers) to a listing's size.
    static constexpr qsizetype FirstBlockChars = 256, BlockChars = 4096;
    void newBlock(qsizetype size);
    QArrayDataPointer<char16_t> block_;
    qsizetype blockChars_ = 0;
    char16_t* free_ = nullptr;
    qsizetype room_ = 0;
};

class ProduceContext {
public:
    ProduceContext(ReportFrame& report, PreparedReport& out, int generation);

    Report& TheReport;
    // What the items read of the report (its title).
    const ReportFrame& Frame;
    PreparedReport& Out;
    PreparedPage* Page = nullptr;
    double OriginX = 0, OriginY = 0;  // the band's top left corner, millimetres
    double BandWidthMm = 0;
    int PageNumber = 0;
    // The moment the report is issued, as its date and time boxes show it: read from the clock
    // at the first box that shows it, and the same for every box after. A report without such a
    // box never reads the clock (a look at the time zone file each time, and a run of slips
    // prepares a thousand reports a second).
    const DateTime& Issued()
    {
        if (!issuedRead_) {
            issued_ = DateTime::now();
            issuedRead_ = true;
        }
        return issued_;
    }

    // Tells one report run from the next (items re-resolve their fields and styles).
    int Generation() const { return generation_; }
    double Mm(double value) const { return ToMm(value, unit_); }
    double FromMillimeters(double mm) const { return FromMm(mm, unit_); }
    // The text style of an item (its font and background, invalid when transparent, with these
    // Qt flags), reused while the item's look stays the same: seen is the style the item had
    // last. Every text box asks: the check of that style is made here, in the caller; a changed
    // look finds or makes its style apart.
    [[gnu::always_inline]] int TextStyleFor(TextStyleSeen& seen, const FontSpec& font, const QColor& background, int flags,
                                            bool justify, bool clip)
    {
        const int key = flags | (justify << 30) | (clip << 29);
        if (seen.Generation == generation_) {
            const TextStyleKey& known = textStyles_[static_cast<size_t>(seen.Key)];
            if (known.flags == key && SameFont(known.font, font) && SameColor(known.background, background))
                return known.index;
        }
        return newTextStyle(seen, font, background, flags, justify, clip);
    }
    // A style of its own (check boxes, band fills).
    int AddStyle(PreparedStyle style);
    // The style of a line or frame, and of a picture: shared by the shapes (pictures) that look
    // alike, so a slip's hundred lines add a few styles instead of one each.
    int ShapeStyle(const QColor& color, double penWidth, LineStyle pen);
    int PictureStyle(bool smooth);
    void Emit(PreparedItem&& item) { Page->Items.push_back(std::move(item)); }
    // A new box at the end of the page, for the item to fill in.
    PreparedItem& NewBox() { return Page->Items.emplace_back(); }
    // The text of a value through a display mask, as FormatValue gives it; the texts it
    // formats itself (whole numbers, plain number masks) go into the run's blocks.
    QString ValueText(const Variant& value, const QString& mask);
    // The device texts are measured on (1200 dpi), a font's metrics there, and its millimetres.
    static constexpr double LayoutDpi = kLayoutDpi;
    static const QImage& LayoutDevice() { return MeasuringDevice(); }
    QFontMetricsF Metrics(const QFont& font) const;
    static double MmPerLayoutPixel() { return 25.4 / LayoutDpi; }
    static QFont FontOf(const FontSpec& spec);
    // The line height of a style's font, and the width of a line of text in it, millimetres.
    double LineHeightMm(int style)
    {
        const auto index = static_cast<size_t>(style);
        return index < lineHeights_.size() && lineHeights_[index] > 0 ? lineHeights_[index] : measureLineHeight(style);
    }
    // font: the font the style was made of.
    double TextWidthMm(int style, const FontSpec& font, const QString& text);
    // The height, layout pixels, of a text word-wrapped in a width, kept by font, width and text:
    // a stretching memo is measured for its band's height and again when produced, and a
    // document's rows repeat their texts (a DANFE's units, codes, descriptions).
    double WrappedHeightPx(const FontSpec& font, double widthPx, const QString& text);
    // Whether a text surely fits a width without shaping it: a text of Latin-1 letters whose
    // own widths, a tenth over, are within it (kerning moves letters by far less). False for
    // any other text, which is measured.
    bool SurelyFitsMm(int style, const FontSpec& font, const QString& text, double widthMm);

private:
    DateTime issued_;
    bool issuedRead_ = false;
    int newTextStyle(TextStyleSeen& seen, const FontSpec& font, const QColor& background, int flags, bool justify, bool clip);
    double measureLineHeight(int style);
    struct TextStyleKey {
        FontSpec font;
        int flags;
        QColor background;
        int index;
    };
    // The numbers of a look in one word (flags, size, bold, italic, underline, whether it has
    // a background), equal for looks that are the same: the search for an item's style passes
    // over the styles that differ in any of them with one comparison each (a slip looks up a
    // hundred boxes among a dozen styles, the same ones opaque and transparent).
    static quint64 ShapeOf(const FontSpec& font, int key, const QColor& background)
    {
        const double size = font.Size + 0.0;  // -0 as 0: the sizes are equal
        quint64 bits = 0;
        static_assert(sizeof bits == sizeof size);
        std::memcpy(&bits, &size, sizeof bits);
        const quint64 marks = quint64(font.Bold) | quint64(font.Italic) << 1 | quint64(font.Underline) << 2 |
                              quint64(background.isValid()) << 63;
        return bits ^ (quint64(quint32(key)) << 3) ^ marks;
    }
    std::vector<TextStyleKey> textStyles_;  // items that look alike share one style
    std::vector<quint64> textShapes_;       // by text style, its ShapeOf
    struct ShapeStyleKey {
        QColor color;
        double penWidth;
        LineStyle pen;
        int index;
    };
    std::vector<ShapeStyleKey> shapeStyles_;
    int pictureStyles_[2] = {-1, -1};       // by smoothing
    std::vector<double> lineHeights_;       // by style; 0: not measured yet
    // Widths measured, by style and text: a page header or footer measures its same caption
    // on every page, and shaping a text is the dear part of laying it out.
    std::vector<QHash<QString, double>> widths_;
    struct WrappedHeights {
        FontSpec font;
        double widthPx;
        QHash<QString, double> heights;
    };
    std::vector<WrappedHeights> wrappedHeights_;
    // By style, the widths of the 256 Latin-1 characters in millimetres (a negative one: not to
    // be added up); empty until asked.
    std::vector<std::vector<double>> latinWidths_;
    BoxTexts texts_;
    // The number masks of the run's boxes, read once each.
    const PlainFloatMask& plainMask(const QString& mask);
    std::vector<std::pair<QString, PlainFloatMask>> masks_;
    // The texts of the dates shown, by the date and the box's mask string (held, so that its
    // characters stay where they are): a listing's dates repeat row after row, and writing one
    // out cost several times finding it here.
    QString dateText(const Variant& value, const QString& mask);
    struct KeptDate {
        std::uint64_t Date = 0;
        QString Mask;
        QString Text;
        bool Used = false;
    };
    static constexpr int KeptDateBits = 10;
    std::vector<KeptDate> dates_;
    Unit unit_;
    int generation_;
};

// Whether the text is surely no wider than width (in the unit given) without shaping it: a
// text of Latin-1 letters whose own widths, a tenth over, are within it, as SurelyFitsMm asks.
// False says nothing: the text is to be measured (TextWidth).
bool SurelyNarrower(const FontSpec& font, const QString& text, double width, Unit unit);
// The width of a single line of text in a font, in the unit given, as the boxes measure it
// (ReportItems.h gives it to the layouts too).
double TextWidth(const FontSpec& font, const QString& text, Unit unit);

} // namespace torka::report
