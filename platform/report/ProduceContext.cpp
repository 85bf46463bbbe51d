// The context the report engine lays items out in: their text styles and blocks, value texts by
// mask, shape and picture styles, and the fonts and text widths measured on the layout device.
#include "platform/report/ProduceContext.h"

#include "platform/report/DataPipeline.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Format.h"
#include "platform/values/FormatInto.h"

#include <QHash>
#include <QImage>
#include <QPrinter>
#include <QVarLengthArray>
#include <algorithm>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cstring>
#include <limits>
#include <new>
#include <optional>

namespace torka::report {

// ---- the context of the items ----------------------------------------------------------------

ProduceContext::ProduceContext(ReportFrame& report, PreparedReport& out, int generation)
    : TheReport(report.TheReport()), Frame(report), Out(out), unit_(report.Units), generation_(generation)
{
    // Room for the styles of a slip or a listing at once, instead of growing style by style
    // (a slip makes some twenty, and a style is a font and three colours to move).
    constexpr size_t Styles = 32;
    Out.Styles.reserve(Styles);
    textStyles_.reserve(Styles);
    textShapes_.reserve(Styles);
}

int ProduceContext::newTextStyle(TextStyleSeen& seen, const FontSpec& font, const QColor& background, int flags, bool justify,
                                 bool clip)
{
    const int key = flags | (justify << 30) | (clip << 29);
    const quint64 shape = ShapeOf(font, key, background);
    size_t found = textStyles_.size();
    for (size_t k = 0, count = textShapes_.size(); k < count; ++k)
        if (textShapes_[k] == shape) {
            const TextStyleKey& known = textStyles_[k];
            if (known.flags == key && SameFont(known.font, font) && SameColor(known.background, background)) {
                found = k;
                break;
            }
        }
    if (found == textStyles_.size()) {
        PreparedStyle style;
        style.Font = FontOf(font);
        style.Color = font.Color;
        style.Flags = flags;
        style.Justify = justify;
        style.Clip = clip;
        style.Background = background;
        const int index = AddStyle(std::move(style));
        textStyles_.push_back({font, key, background, index});
        textShapes_.push_back(shape);
    }
    seen.Key = static_cast<int>(found);
    seen.Generation = generation_;
    return textStyles_[found].index;
}

void BoxTexts::newBlock(qsizetype size)
{
    // A text longer than a quarter of a block gets a string of its own.
    if (size + 1 > BlockChars / 4)
        return;
    blockChars_ = blockChars_ == 0 ? FirstBlockChars : std::min(BlockChars, 2 * blockChars_);
    block_ = QArrayDataPointer<char16_t>(QTypedArrayData<char16_t>::allocate(blockChars_));
    if (!block_.data())
        throw std::bad_alloc();
    free_ = block_.data();
    room_ = blockChars_;
}

QString ProduceContext::ValueText(const Variant& value, const QString& mask)
{
    char16_t text[std::max(PlainFloatRoom, IntRoom)];
    qsizetype size = -1;
    switch (value.type()) {
    case VarType::Integer:
    case VarType::Int64:
        size = mask.isEmpty() ? IntToChars(value.AsInt64(), text) : plainMask(mask).Format(value.AsFloat(), text);
        break;
    case VarType::Double:
    case VarType::Currency:
        if (!mask.isEmpty())
            size = plainMask(mask).Format(value.AsFloat(), text);
        break;
    case VarType::String:
        return value.AsString();  // a text shows as it stands, mask or not
    case VarType::DateTime:
        return dateText(value, mask);
    default:
        break;
    }
    return size >= 0 ? texts_.Copy(text, size) : FormatValue(value, mask);
}

QString ProduceContext::dateText(const Variant& value, const QString& mask)
{
    const double days = value.AsDateTime().days();
    std::uint64_t bits;
    std::memcpy(&bits, &days, sizeof bits);
    if (dates_.empty())
        dates_.resize(size_t{1} << KeptDateBits);
    KeptDate& kept = dates_[(bits * 0x9E3779B97F4A7C15ull) >> (64 - KeptDateBits)];
    if (!kept.Used || kept.Date != bits || kept.Mask.constData() != mask.constData() || kept.Mask.size() != mask.size()) {
        kept.Text = FormatValue(value, mask);
        kept.Date = bits;
        kept.Mask = mask;
        kept.Used = true;
    }
    return kept.Text;
}

const PlainFloatMask& ProduceContext::plainMask(const QString& mask)
{
    // The same string object every row (a box's display format): the very same characters are
    // the same mask. The string is held, so its characters stay where they are for the run.
    for (const auto& [text, read] : masks_)
        if (text.constData() == mask.constData() && text.size() == mask.size())
            return read;
    return masks_.emplace_back(mask, PlainFloatMask(mask)).second;
}

int ProduceContext::AddStyle(PreparedStyle style)
{
    Out.Styles.push_back(std::move(style));
    return static_cast<int>(Out.Styles.size()) - 1;
}

int ProduceContext::ShapeStyle(const QColor& color, double penWidth, LineStyle pen)
{
    for (const ShapeStyleKey& known : shapeStyles_)
        if (known.penWidth == penWidth && known.pen == pen && SameColor(known.color, color))
            return known.index;
    PreparedStyle style;
    style.Color = color;
    style.PenWidth = penWidth;
    style.Pen = pen;
    const int index = AddStyle(std::move(style));
    shapeStyles_.push_back({color, penWidth, pen, index});
    return index;
}

int ProduceContext::PictureStyle(bool smooth)
{
    int& index = pictureStyles_[smooth ? 1 : 0];
    if (index < 0) {
        PreparedStyle style;
        style.SmoothImage = smooth;
        index = AddStyle(std::move(style));
    }
    return index;
}

QFontMetricsF ProduceContext::Metrics(const QFont& font) const
{
    return QFontMetricsF(font, &LayoutDevice());
}

double ProduceContext::measureLineHeight(int style)
{
    if (lineHeights_.size() < Out.Styles.size())
        lineHeights_.resize(Out.Styles.size(), 0.0);
    double& height = lineHeights_[static_cast<size_t>(style)];
    if (height <= 0)
        height = Metrics(Out.Styles[static_cast<size_t>(style)].Font).height() * MmPerLayoutPixel();
    return height;
}

double ProduceContext::TextWidthMm(int style, const FontSpec& font, const QString& text)
{
    if (text.isEmpty())
        return 0.0;
    constexpr qsizetype KeptWidths = 4096;
    if (widths_.size() <= static_cast<size_t>(style))
        widths_.resize(static_cast<size_t>(style) + 1);
    QHash<QString, double>& known = widths_[static_cast<size_t>(style)];
    if (const auto it = known.constFind(text); it != known.constEnd())
        return *it;
    if (known.size() >= KeptWidths)
        known.clear();
    // The style's font is FontOf(font): TextWidth measures the same, and keeps what it measured
    // from run to run (every listing's footer shows "Página: 1", "Página: 2", ... again).
    const double width = TextWidth(font, text, Unit::Millimeters);
    known.insert(text, width);
    return width;
}

double ProduceContext::WrappedHeightPx(const FontSpec& font, double widthPx, const QString& text)
{
    constexpr qsizetype KeptHeights = 4096;
    constexpr size_t KeptColumns = 256;
    auto column = std::find_if(wrappedHeights_.begin(), wrappedHeights_.end(), [&](const WrappedHeights& w) {
        return w.widthPx == widthPx && SameFont(w.font, font);
    });
    if (column == wrappedHeights_.end()) {
        if (wrappedHeights_.size() >= KeptColumns)
            wrappedHeights_.clear();
        column = wrappedHeights_.insert(wrappedHeights_.end(), WrappedHeights{font, widthPx, {}});
    }
    QHash<QString, double>& known = column->heights;
    if (const auto it = known.constFind(text); it != known.constEnd())
        return *it;
    if (known.size() >= KeptHeights)
        known.clear();
    const QRectF needed = Metrics(FontOf(font)).boundingRect(QRectF(0, 0, widthPx, 1e9), Qt::TextWordWrap | Qt::AlignLeft, text);
    known.insert(text, needed.height());
    return needed.height();
}

namespace {

// The own widths of a font's Latin-1 letters, millimetres, and one more place for every
// character past them. Control characters (a tab goes to its stop), letters the font lacks
// (another font's) and the characters past Latin-1 are infinite: a text with one of them never
// surely fits.
constexpr double Unmeasured = std::numeric_limits<double>::infinity();
std::vector<double> latinWidthsMm(const FontSpec& font)
{
    const QFontMetricsF metrics(ProduceContext::FontOf(font), &ProduceContext::LayoutDevice());
    std::vector<double> widths(257, Unmeasured);
    for (char16_t c = 0x20; c <= 0xFF; ++c)
        if ((c < 0x7F || c >= 0xA0) && c != 0xAD && metrics.inFont(QChar(c))) {
            const double width = metrics.horizontalAdvance(QChar(c)) * ProduceContext::MmPerLayoutPixel();
            if (width >= 0)
                widths[c] = width;
        }
    return widths;
}

// The same, kept per thread and font as the fonts themselves are (FontOf): every slip of a run
// lays its texts out in the same dozen fonts. The reference holds until the next call.
const std::vector<double>& keptLatinWidthsMm(const FontSpec& font)
{
    constexpr size_t KeptFonts = 64;
    thread_local std::vector<std::pair<FontSpec, std::vector<double>>> kept;
    for (const auto& [known, widths] : kept)
        if (SameFont(known, font))
            return widths;
    if (kept.size() >= KeptFonts)
        kept.clear();
    kept.emplace_back(font, latinWidthsMm(font));
    return kept.back().second;
}

// Whether the text's letters, each at its own width and a tenth over, are within the width.
bool latinLettersFit(const std::vector<double>& widths, const QString& text, double widthMm)
{
    // The widths are not negative, so the sum passes the room where some part of the text
    // does: it is compared once, at the end (a listing's cells are checked by the million).
    const double room = widthMm / 1.1;
    const double* const width = widths.data();
    // Four letters a turn, added in the text's order all the same.
    const auto widthOf = [width](const QChar* c) { return width[std::min<unsigned>(c->unicode(), 256)]; };
    double sum = 0;
    const QChar* c = text.constData();
    const QChar* const end = c + text.size();
    for (; end - c >= 4; c += 4) {
        sum += widthOf(c);
        sum += widthOf(c + 1);
        sum += widthOf(c + 2);
        sum += widthOf(c + 3);
    }
    for (; c != end; ++c)
        sum += widthOf(c);
    return !(sum > room) && sum != Unmeasured;
}

} // namespace

bool ProduceContext::SurelyFitsMm(int style, const FontSpec& font, const QString& text, double widthMm)
{
    const auto index = static_cast<size_t>(style);
    if (latinWidths_.size() <= index)
        latinWidths_.resize(index + 1);
    std::vector<double>& widths = latinWidths_[index];
    if (widths.empty())
        widths = keptLatinWidthsMm(font);
    return latinLettersFit(widths, text, widthMm);
}

bool SurelyNarrower(const FontSpec& font, const QString& text, double width, Unit unit)
{
    return latinLettersFit(keptLatinWidthsMm(font), text, ToMm(width, unit));
}

double TextWidth(const FontSpec& font, const QString& text, Unit unit)
{
    // Shaping a text is the dear part of measuring it, and layouts measure the same captions
    // in the same fonts over and over (every slip of a run): widths are kept per thread, by
    // font and text, and the store starts over when it grows large.
    constexpr qsizetype KeptWidths = 8192;
    thread_local QHash<QString, double> widths;
    QString key;
    key.reserve(font.Family.size() + text.size() + 9);
    key += font.Family;
    key += u'\x1f';
    // The size's own bits, four characters of the key: writing the number out was most of
    // the look-up's cost.
    quint64 size = 0;
    static_assert(sizeof size == sizeof font.Size);
    std::memcpy(&size, &font.Size, sizeof size);
    for (int part = 0; part < 4; ++part)
        key += QChar(static_cast<char16_t>(size >> (16 * part)));
    key += font.Bold ? u'b' : u'-';
    key += font.Italic ? u'i' : u'-';
    key += font.Underline ? u'u' : u'-';
    key += u'\x1f';
    key += text;
    auto it = widths.constFind(key);
    if (it == widths.constEnd()) {
        if (widths.size() >= KeptWidths)
            widths.clear();
        it = widths.insert(key, QFontMetricsF(ProduceContext::FontOf(font), &ProduceContext::LayoutDevice()).horizontalAdvance(text));
    }
    return FromMm(*it * ProduceContext::MmPerLayoutPixel(), unit);
}

QFont ProduceContext::FontOf(const FontSpec& spec)
{
    // Every slip of a run makes the same dozen fonts again, and setting a font up is most of
    // making a style: the fonts made are kept per thread and shared (a QFont is a shared copy).
    // Sharing one also lets the metrics and the PDF writer find what they learnt of it.
    constexpr size_t KeptFonts = 64;
    thread_local std::vector<std::pair<FontSpec, QFont>> kept;
    for (const auto& [known, font] : kept)
        if (SameFont(known, spec))
            return font;
    if (kept.size() >= KeptFonts)
        kept.clear();
    QFont font(spec.Family);
    font.setPointSizeF(spec.Size > 0 ? spec.Size : 10.0);
    font.setBold(spec.Bold);
    font.setItalic(spec.Italic);
    font.setUnderline(spec.Underline);
    kept.emplace_back(spec, font);
    return font;
}

} // namespace torka::report
