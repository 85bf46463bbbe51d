#include "platform/values/Format.h"
#include "platform/values/FormatInto.h"

#include "platform/values/DecimalText.h"
#include "platform/values/Exceptions.h"

#include <QVarLengthArray>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace torka {

using detail::Decimal;

// ---------------------------------------------------------------------------
// FormatFloat / FormatCurr

namespace {

// One section of a number mask, as scanned before formatting.
struct NumberSection {
    QString text;
    int integerPlaceholders = 0;
    int firstZero = -1;        // index among the integer placeholders of the first '0'
    int decimalPlaceholders = 0;
    int lastDecimalZero = 0;   // 1-based index of the last '0' after the point
    bool hasPoint = false;
    bool thousands = false;
    bool scientific = false;
    // Digit placeholders, thousands commas and at most one point, nothing else ("#,##0.00"):
    // the number alone, written without reading the section again.
    bool plain = false;
};

bool isQuote(QChar c) { return c == u'\'' || c == u'"'; }

// Index past a quoted literal starting at i.
qsizetype skipQuoted(const QString& text, qsizetype i)
{
    const qsizetype close = text.indexOf(text[i], i + 1);
    return close < 0 ? text.size() : close + 1;
}

bool isExponentAt(const QString& text, qsizetype i)
{
    return (text[i] == u'E' || text[i] == u'e') && i + 1 < text.size() &&
           (text[i + 1] == u'+' || text[i + 1] == u'-');
}

QStringList splitSections(const QString& mask)
{
    QStringList sections;
    QString current;
    for (qsizetype i = 0; i < mask.size();) {
        if (isQuote(mask[i])) {
            const qsizetype end = skipQuoted(mask, i);
            current += mask.mid(i, end - i);
            i = end;
        } else if (mask[i] == u';') {
            sections << current;
            current.clear();
            ++i;
        } else {
            current += mask[i++];
        }
    }
    sections << current;
    return sections;
}

NumberSection scanSection(const QString& text)
{
    NumberSection s;
    s.text = text;
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text[i];
        if (isQuote(c)) {
            i = skipQuoted(text, i);
            continue;
        }
        if (c == u'0' || c == u'#') {
            if (s.hasPoint) {
                ++s.decimalPlaceholders;
                if (c == u'0')
                    s.lastDecimalZero = s.decimalPlaceholders;
            } else {
                if (c == u'0' && s.firstZero < 0)
                    s.firstZero = s.integerPlaceholders;
                ++s.integerPlaceholders;
            }
        } else if (c == u'.' && !s.hasPoint) {
            s.hasPoint = true;
        } else if (c == u',') {
            s.thousands = true;
        } else if (isExponentAt(text, i)) {
            s.scientific = true;
            break;
        }
        ++i;
    }
    s.plain = (s.integerPlaceholders > 0 || s.hasPoint) && text.count(u'.') <= 1 &&
              std::all_of(text.begin(), text.end(), [](QChar c) { return c == u'0' || c == u'#' || c == u',' || c == u'.'; });
    return s;
}

// The characters of a formatted number, gathered on the stack: a QString built a character
// at a time checks and grows its buffer on every one, the most of formatting a cell.
struct NumberText {
    QVarLengthArray<QChar, 48> chars;
    NumberText& operator+=(QChar c)
    {
        chars.append(c);
        return *this;
    }
    NumberText& operator+=(char16_t c) { return *this += QChar(c); }
    NumberText& operator+=(const QString& text)
    {
        chars.append(text.constData(), text.size());
        return *this;
    }
    QString Text() const { return QString(chars.constData(), chars.size()); }
};

// How many integer digits a section shows of a value rounded to it: all of the value's, at least
// down to the first '0'; and how many decimals: up to the last '0', and up to the last
// significant digit.
int shownDigits(const NumberSection& s, const Decimal& value)
{
    const int valueDigits = std::max(0, value.exp10);
    const int mandatory = s.firstZero < 0 ? 0 : s.integerPlaceholders - s.firstZero;
    // A mantissa always shows its integer digits ("#.###E-0" gives "5E-1", "0E0").
    return s.scientific ? std::max(1, s.integerPlaceholders) : std::max(valueDigits, mandatory);
}

int shownDecimals(const NumberSection& s, const Decimal& value)
{
    for (int k = s.decimalPlaceholders; k > s.lastDecimalZero; --k)
        if (value.digitAt(-k) != '0')
            return k;
    return s.lastDecimalZero;
}

// A plain section's text of a value already rounded to its decimals: the sign, the integer
// digits grouped by thousands when the mask says so, the decimals. This is what walking the
// section gives (see formatSection), written in one string of its final size: a listing
// formats every value of its columns through one such mask.
QString formatPlain(const NumberSection& s, const Decimal& value, bool minus)
{
    const FormatSettings& settings = formatSettings();
    const int shown = shownDigits(s, value);
    const int decimals = shownDecimals(s, value);
    const int separators = s.thousands && shown > 0 ? (shown - 1) / 3 : 0;
    QString out(qsizetype{minus} + shown + separators + (decimals > 0 ? 1 + decimals : 0), Qt::Uninitialized);
    QChar* at = out.data();
    if (minus)
        *at++ = u'-';
    for (int place = shown - 1; place >= 0; --place) {
        *at++ = QChar(value.digitAt(place));
        if (s.thousands && place > 0 && place % 3 == 0)
            *at++ = settings.thousandSeparator;
    }
    if (decimals > 0) {
        *at++ = settings.decimalSeparator;
        for (int k = 1; k <= decimals; ++k)
            *at++ = QChar(value.digitAt(-k));
    }
    return out;
}

QString formatSection(const NumberSection& s, Decimal value, bool minus)
{
    const FormatSettings& settings = formatSettings();
    int exponent = 0;
    if (s.scientific) {
        const int integerDigits = std::max(1, s.integerPlaceholders);
        value = value.roundedSignificant(integerDigits + s.decimalPlaceholders);
        if (!value.isZero()) {
            exponent = value.exp10 - integerDigits;
            value.exp10 = integerDigits;
        }
    } else {
        value = value.roundedAt(s.decimalPlaceholders);
    }

    const int shown = shownDigits(s, value);
    const int decimals = shownDecimals(s, value);

    NumberText out;
    if (minus)
        out += u'-';
    auto writeDigit = [&](int place) {
        out += QChar(value.digitAt(place));
        if (s.thousands && place > 0 && place % 3 == 0)
            out += settings.thousandSeparator;
    };
    auto writeLeadingDigits = [&]() {  // digits beyond the placeholders
        for (int place = shown - 1; place >= s.integerPlaceholders; --place)
            writeDigit(place);
    };

    int place = s.integerPlaceholders - 1;  // place of the next integer placeholder
    int decimal = 0;                        // decimal placeholders written
    bool inDecimals = false;
    bool leadingWritten = false;
    const QString& text = s.text;
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text[i];
        if (isQuote(c)) {
            const qsizetype close = text.indexOf(c, i + 1);
            out += text.mid(i + 1, close < 0 ? -1 : close - i - 1);
            i = close < 0 ? text.size() : close + 1;
            continue;
        }
        if (c == u'0' || c == u'#') {
            if (inDecimals) {
                ++decimal;
                if (decimal <= decimals)
                    out += QChar(value.digitAt(-decimal));
            } else {
                if (!leadingWritten) {
                    writeLeadingDigits();
                    leadingWritten = true;
                }
                if (place < shown)
                    writeDigit(place);
                --place;
            }
        } else if (c == u'.' && !inDecimals) {
            if (!leadingWritten) {
                writeLeadingDigits();
                leadingWritten = true;
            }
            inDecimals = true;
            if (decimals > 0)
                out += settings.decimalSeparator;
        } else if (c == u',') {
            // thousands flag: the separators go where the digits call for them
        } else if (s.scientific && isExponentAt(text, i)) {
            out += c;
            const bool alwaysSign = text[i + 1] == u'+';
            if (exponent < 0)
                out += u'-';
            else if (alwaysSign)
                out += u'+';
            i += 2;
            int width = 0;
            while (i < text.size() && text[i] == u'0') {
                ++width;
                ++i;
            }
            out += QString::number(std::abs(exponent)).rightJustified(width, u'0');
            // What follows the exponent is copied as it stands.
            for (; i < text.size(); ++i)
                if (!isQuote(text[i]))
                    out += text[i];
            break;
        } else {
            out += c;
        }
        ++i;
    }
    // A section without digit placeholders ("'zero'", "-") shows its literals alone.
    if (!leadingWritten && !inDecimals && s.integerPlaceholders + s.decimalPlaceholders > 0)
        writeLeadingDigits();
    return out.Text();
}

// A mask split into its sections and scanned. A listing formats every cell of a column with
// one mask, so the masks last read are kept per thread instead of being read again per value.
struct ScannedMask {
    QString mask;
    QStringList sections;
    std::vector<NumberSection> scanned;  // by section
};

// Held by a shared pointer: a PlainFloatMask keeps the mask it read after the thread's store
// lets it go.
const std::shared_ptr<const ScannedMask>& sharedScannedMask(const QString& mask)
{
    constexpr size_t KeptMasks = 16;
    thread_local std::vector<std::shared_ptr<const ScannedMask>> kept;
    // The characters compared in place: the library's comparison of two strings was most of
    // finding a mask that is there.
    const auto size = mask.size();
    for (const auto& known : kept)
        if (known->mask.size() == size && std::memcmp(known->mask.constData(), mask.constData(), static_cast<size_t>(size) * sizeof(QChar)) == 0)
            return known;
    if (kept.size() >= KeptMasks)
        kept.clear();
    // The mask is copied, not shared: a literal's text lives in the library that wrote it,
    // which may be unloaded while the copy is kept.
    ScannedMask read{QString(mask.constData(), mask.size()), splitSections(mask), {}};
    for (const QString& section : read.sections)
        read.scanned.push_back(scanSection(section));
    kept.push_back(std::make_shared<const ScannedMask>(std::move(read)));
    return kept.back();
}

const ScannedMask& scannedMask(const QString& mask)
{
    return *sharedScannedMask(mask);
}

// formatDecimal for a double of the common range (see scaledDigits) whose section is plain:
// the rounding at the section's decimals and the digits worked out on the whole number of its
// 15 digits, without their text. The pieces are gathered first and written afterwards, so the
// text can go into a string of its size or into room of the caller's (FormatPlainFloat).
struct PlainDouble {
    const NumberSection* section = nullptr;
    bool minus = false;
    int wholeDigits = 0, shown = 0, fractionDigits = 0, decimals = 0, separators = 0;
    std::uint64_t whole = 0;
    std::uint64_t fraction = 0;  // of fractionDigits digits, zeros on the left

    qsizetype Size() const { return qsizetype{minus} + shown + separators + (decimals > 0 ? 1 + decimals : 0); }
    // The digits are written from the last one back, straight from the numbers: no text of
    // them is made first, and no division tells where a separator goes.
    void Write(char16_t* at) const
    {
        const FormatSettings& settings = formatSettings();
        if (minus)
            *at++ = u'-';
        // The whole part: its digits, then the mandatory zeros (a whole number run out gives
        // zeros); with thousands, a separator between every three places.
        const bool grouped = section->thousands;
        const char16_t thousands = settings.thousandSeparator.unicode();
        char16_t* digit = at + shown + separators;
        at = digit;
        std::uint64_t rest = whole;
        int inGroup = 0;
        for (int place = 0; place < shown; ++place) {
            if (inGroup == 3) {
                if (grouped)
                    *--digit = thousands;
                inGroup = 0;
            }
            *--digit = char16_t(u'0' + rest % 10);
            rest /= 10;
            ++inGroup;
        }
        if (decimals > 0) {
            *at++ = settings.decimalSeparator.unicode();
            std::uint64_t decimal = fraction;
            for (int k = fractionDigits - 1; k >= 0; --k) {
                at[k] = char16_t(u'0' + decimal % 10);
                decimal /= 10;
            }
            at += fractionDigits;
            for (int k = fractionDigits; k < decimals; ++k)
                *at++ = u'0';
        }
    }
};

// False for what it leaves to formatDecimal: other sections, the zero section, and scales
// beyond what 64 bits hold.
bool formatPlainDouble(const ScannedMask& scanned, double value, PlainDouble& out)
{
    static constexpr std::uint64_t Powers[] = {1ull,
                                               10ull,
                                               100ull,
                                               1000ull,
                                               10000ull,
                                               100000ull,
                                               1000000ull,
                                               10000000ull,
                                               100000000ull,
                                               1000000000ull,
                                               10000000000ull,
                                               100000000000ull,
                                               1000000000000ull,
                                               10000000000000ull,
                                               100000000000000ull,
                                               1000000000000000ull,
                                               10000000000000000ull,
                                               100000000000000000ull,
                                               1000000000000000000ull,
                                               10000000000000000000ull};
    constexpr int MostPower = 19;
    const bool negative = value < 0;
    const bool negativeSection = negative && scanned.sections.size() > 1 && !scanned.sections[1].isEmpty();
    const NumberSection& s = negativeSection ? scanned.scanned[1] : scanned.scanned[0];
    std::uint64_t n = 0;
    int scale = 0;
    if (!s.plain || !detail::scaledDigits(std::fabs(value), n, scale))
        return false;
    // Halves away from zero at the section's last decimal: the first digit cut off decides.
    if (scale > s.decimalPlaceholders) {
        const int cut = scale - s.decimalPlaceholders;
        if (cut > MostPower) {
            n = 0;
        } else {
            const std::uint64_t power = Powers[cut];
            const bool up = n % power >= power / 2;
            n = n / power + (up ? 1 : 0);
        }
        scale = s.decimalPlaceholders;
    }
    if (n == 0 || scale > MostPower)
        return false;
    // The whole part and the decimals; a negative scale is a whole number of that many zeros more.
    std::uint64_t whole = 0, fraction = 0;
    int fractionDigits = 0;  // of fraction, zeros on the left included
    if (scale <= 0) {
        if (-scale > MostPower || n > Powers[MostPower] / Powers[-scale])
            return false;
        whole = n * Powers[-scale];
    } else {
        whole = n / Powers[scale];
        fraction = n % Powers[scale];
        fractionDigits = scale;
        while (fractionDigits > 0 && fraction % 10 == 0) {
            fraction /= 10;
            --fractionDigits;
        }
    }
    out.section = &s;
    int wholeDigits = 0;
    if (whole != 0)
        for (wholeDigits = 1; wholeDigits <= MostPower && whole >= Powers[wholeDigits]; ++wholeDigits) {
        }
    out.wholeDigits = wholeDigits;
    out.whole = whole;
    out.fraction = fraction;
    out.fractionDigits = fractionDigits;
    out.minus = negative && !negativeSection;
    const int mandatory = s.firstZero < 0 ? 0 : s.integerPlaceholders - s.firstZero;
    out.shown = std::max(out.wholeDigits, mandatory);
    out.decimals = std::max(s.lastDecimalZero, fractionDigits);
    out.separators = s.thousands && out.shown > 0 ? (out.shown - 1) / 3 : 0;
    return true;
}

QString formatDecimal(const QString& mask, const Decimal& value)
{
    const ScannedMask& scanned = scannedMask(mask);
    const QStringList& sections = scanned.sections;
    const NumberSection& positive = scanned.scanned[0];
    const bool negativeSection = value.negative && sections.size() > 1 && !sections[1].isEmpty();
    const NumberSection& chosen = negativeSection ? scanned.scanned[1] : positive;

    Decimal rounded = chosen.scientific ? value.roundedSignificant(
                                              std::max(1, chosen.integerPlaceholders) +
                                              chosen.decimalPlaceholders)
                                        : value.roundedAt(chosen.decimalPlaceholders);
    if (rounded.isZero()) {
        const NumberSection& zero = sections.size() > 2 && !sections[2].isEmpty() ? scanned.scanned[2] : positive;
        return zero.plain ? formatPlain(zero, Decimal(), false) : formatSection(zero, Decimal(), false);
    }
    const bool minus = value.negative && !negativeSection;
    if (chosen.plain) {
        rounded.negative = false;
        return formatPlain(chosen, rounded, minus);
    }
    Decimal magnitude = value;
    magnitude.negative = false;
    return formatSection(chosen, magnitude, minus);
}

} // namespace

QString FormatFloat(const QString& mask, double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (mask.isEmpty() || std::fabs(value) >= 1e18)
        return FloatToStr(value);
    if (PlainDouble plain; formatPlainDouble(scannedMask(mask), value, plain)) {
        QString out(plain.Size(), Qt::Uninitialized);
        plain.Write(reinterpret_cast<char16_t*>(out.data()));
        return out;
    }
    return formatDecimal(mask, detail::decimalFromDouble(value));
}

namespace {

qsizetype formatPlainInto(const ScannedMask& scanned, double value, char16_t* out)
{
    if (!std::isfinite(value) || std::fabs(value) >= 1e18)
        return -1;
    PlainDouble plain;
    if (!formatPlainDouble(scanned, value, plain) || plain.Size() > PlainFloatRoom)
        return -1;
    plain.Write(out);
    return plain.Size();
}

} // namespace

qsizetype FormatPlainFloat(const QString& mask, double value, char16_t* out)
{
    return mask.isEmpty() ? -1 : formatPlainInto(scannedMask(mask), value, out);
}

PlainFloatMask::PlainFloatMask(const QString& mask)
    : read_(mask.isEmpty() ? nullptr : sharedScannedMask(mask))
{
}

qsizetype PlainFloatMask::Format(double value, char16_t* out) const
{
    return read_ ? formatPlainInto(*static_cast<const ScannedMask*>(read_.get()), value, out) : -1;
}

namespace {

QString numberMask(NumberKind kind)
{
    switch (kind) {
    case NumberKind::Amount: return QStringLiteral("#,##0.00");
    case NumberKind::Quantity: return QStringLiteral("#,##0.####");
    case NumberKind::Code: break;
    }
    return QStringLiteral("0");
}

} // namespace

QString FormatNumber(NumberKind kind, double value)
{
    if (kind == NumberKind::Code && std::isfinite(value))
        return IntToStr(static_cast<std::int64_t>(std::trunc(value)));
    return FormatFloat(numberMask(kind), value);
}

QString FormatNumber(NumberKind kind, Currency value)
{
    if (kind == NumberKind::Code)
        return FormatNumber(kind, value.toDouble());
    return FormatCurr(numberMask(kind), value);
}

QString FormatCurr(const QString& mask, Currency value)
{
    if (mask.isEmpty())
        return CurrToStr(value);
    return formatDecimal(mask, detail::decimalFromScaled(value.raw(), 4));
}

// ---------------------------------------------------------------------------
// Rounding

namespace {

// A whole double to a 64-bit integer; out of range raises.
std::int64_t wholeToInt64(double whole, double original)
{
    if (!std::isfinite(whole) || whole < -9.2233720368547758e18 || whole >= 9.2233720368547758e18)
        throw EConvertError(QStringLiteral("Valor fora da faixa de um inteiro: %1")
                                .arg(FloatToStr(original)));
    return static_cast<std::int64_t>(whole);
}

} // namespace

std::int64_t Round(double value) { return wholeToInt64(std::nearbyint(value), value); }

double RoundHalfUp(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    return detail::decimalToDouble(detail::decimalFromDouble(value).roundedAt(decimals));
}

std::int64_t Trunc(double value) { return wholeToInt64(std::trunc(value), value); }

// ---------------------------------------------------------------------------
// To text

QString IntToStr(std::int64_t value)
{
    // The digits straight into a string of their size: QString::number goes through the
    // locale's general conversion, and a listing writes a number for every row.
    char16_t digits[IntRoom];
    const qsizetype size = IntToChars(value, digits);
    return QString(reinterpret_cast<const QChar*>(digits), size);
}

qsizetype IntToChars(std::int64_t value, char16_t* out)
{
    // The digits written from the last, straight in their characters (a listing's codes).
    std::uint64_t rest = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    char16_t digits[IntRoom];
    char16_t* const end = digits + IntRoom;
    char16_t* first = end;
    do {
        *--first = char16_t(u'0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    if (value < 0)
        *--first = u'-';
    const qsizetype size = end - first;
    std::memcpy(out, first, static_cast<size_t>(size) * sizeof(char16_t));
    return size;
}

namespace {

// General format: the significant digits, without trailing zeros.
QString generalText(const Decimal& d, int maxIntegerDigits)
{
    if (d.isZero())
        return QStringLiteral("0");
    const QChar point = formatSettings().decimalSeparator;
    QString out = d.negative ? QStringLiteral("-") : QString();
    const QString digits = QString::fromStdString(d.digits);
    if (d.exp10 > maxIntegerDigits || d.exp10 < -4) {
        out += digits[0];
        if (digits.size() > 1)
            out += point + digits.mid(1);
        out += u'E' + QString::number(d.exp10 - 1);
        return out;
    }
    if (d.exp10 <= 0) {
        out += u'0' + QString(point) + QString(-d.exp10, u'0') + digits;
    } else if (d.exp10 >= digits.size()) {
        out += digits + QString(d.exp10 - digits.size(), u'0');
    } else {
        out += digits.left(d.exp10) + point + digits.mid(d.exp10);
    }
    return out;
}

} // namespace

QString FloatToStr(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    return generalText(detail::decimalFromDouble(value), 15);
}

QString CurrToStr(Currency value)
{
    return generalText(detail::decimalFromScaled(value.raw(), 4), 19);
}

} // namespace torka
