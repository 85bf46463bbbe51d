#include "platform/values/DecimalText.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>

namespace torka::detail {

void Decimal::normalize()
{
    std::size_t lead = 0;
    while (lead < digits.size() && digits[lead] == '0')
        ++lead;
    digits.erase(0, lead);
    exp10 -= static_cast<int>(lead);
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
    if (digits.empty()) {
        exp10 = 0;
        negative = false;
    }
}

Decimal Decimal::roundedSignificant(int count) const
{
    if (count >= static_cast<int>(digits.size()))
        return *this;
    Decimal result = *this;
    if (count < 0) {
        result.digits.clear();
        result.normalize();
        return result;
    }
    const bool up = digits[static_cast<std::size_t>(count)] >= '5';
    result.digits.resize(static_cast<std::size_t>(count));
    if (up) {
        int i = count - 1;
        while (i >= 0 && result.digits[static_cast<std::size_t>(i)] == '9') {
            result.digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++result.digits[static_cast<std::size_t>(i)];
        } else {
            result.digits.insert(result.digits.begin(), '1');
            ++result.exp10;
        }
    }
    result.normalize();
    return result;
}

namespace {

// The digits and the exponent of a number written as d.ddd...e[+-]xx.
void readScientific(const char* begin, const char* end, Decimal& result)
{
    const char* e = begin;
    while (e != end && *e != 'e')
        ++e;
    result.digits.assign(begin, 1);
    if (e - begin > 2)
        result.digits.append(begin + 2, static_cast<std::size_t>(e - begin - 2));
    int exponent = 0;
    std::from_chars(e + 1 + (e + 1 != end && e[1] == '+'), end, exponent);
    result.exp10 = exponent + 1;
}

} // namespace

bool scaledDigits(double magnitude, std::uint64_t& digits, int& scale)
{
    // The 15-digit rounding worked out exactly in whole numbers. The magnitude is m / 2^s (m its
    // 53 bits, s from 3 to 76); with p the digits of its whole part (p <= 0: minus the zeros
    // right after the point), m x 10^(15 - p) / 2^s rounded half to even is its 15 significant
    // digits, as the text of decimalFromDouble's other roads rounds them. The product stays
    // under 2^127.
    if (!(magnitude >= 1e-7 && magnitude < 1e15))
        return false;
    static constexpr double Powers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14};
    static constexpr double Fractions[] = {1e0, 1e-1, 1e-2, 1e-3, 1e-4, 1e-5, 1e-6, 1e-7};
    int whole = 0;  // p
    if (magnitude >= 1.0) {
        while (whole < 15 && magnitude >= Powers[whole])
            ++whole;
    } else {
        while (whole > -6 && magnitude < Fractions[1 - whole])
            --whole;
    }
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int shift = 1075 - static_cast<int>(bits >> 52);
    using Wide = unsigned __int128;
    static constexpr auto Scales = [] {
        std::array<Wide, 23> scales{};
        scales[0] = 1;
        for (size_t k = 1; k < scales.size(); ++k)
            scales[k] = scales[k - 1] * 10;
        return scales;
    }();
    constexpr std::uint64_t Least = 100000000000000, Most = 1000000000000000;  // 10^14, 10^15
    auto digitsAt = [&](int decimals) {
        const Wide scaled = static_cast<Wide>(mantissa) * Scales[static_cast<size_t>(decimals)];
        auto n = static_cast<std::uint64_t>(scaled >> shift);
        const Wide rest = scaled - (static_cast<Wide>(n) << shift);
        const Wide half = static_cast<Wide>(1) << (shift - 1);
        if (rest > half || (rest == half && (n & 1)))
            ++n;
        return n;
    };
    int decimals = 15 - whole;
    std::uint64_t n = digitsAt(decimals);
    // The whole part's digits are counted against powers of ten that are not all exact
    // below 1: a count one off shows as one digit too few or too many.
    if (n < Least)
        n = digitsAt(++decimals);
    else if (n > Most)
        n = digitsAt(--decimals);
    if (n == 0)
        return false;  // not reached: the digits are those of a value of at least 1e-7
    // Trailing zeros off, eight and then one at a time.
    while (n % 100000000 == 0) {
        n /= 100000000;
        decimals -= 8;
    }
    while (n % 10 == 0) {
        n /= 10;
        --decimals;
    }
    digits = n;
    scale = decimals;
    return true;
}

Decimal decimalFromDouble(double value)
{
    Decimal result;
    if (value == 0.0 || !std::isfinite(value))
        return result;
    result.negative = value < 0;
    const double magnitude = std::fabs(value);
    // Amounts, quantities and rates: the digits worked out in whole numbers, already normal
    // (no leading or trailing zeros).
    if (std::uint64_t n = 0; scaledDigits(magnitude, n, result.exp10)) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
        result.digits.assign(digits, end);
        result.exp10 = static_cast<int>(end - digits) - result.exp10;
        return result;
    }
    char buffer[64];
    // The shortest text that reads back as the value. When it has at most 15 significant
    // digits it is also the value rounded to 15 digits: a double keeps any 15-digit decimal
    // (DBL_DIG), so the 15-digit rounding of the value reads back as that same shortest text.
    // It costs a fraction of the rounding below. Subnormal values keep fewer digits and always
    // take the rounding.
    if (magnitude >= std::numeric_limits<double>::min()) {
        const auto shortest = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
        const char* e = buffer;
        while (e != shortest.ptr && *e != 'e')
            ++e;
        const auto significant = e - buffer > 2 ? e - buffer - 1 : 1;
        if (significant <= 15) {
            readScientific(buffer, shortest.ptr, result);
            result.normalize();
            return result;
        }
    }
    // d.dddddddddddddde[+-]xx: 15 significant digits.
    const auto rounded = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 14);
    readScientific(buffer, rounded.ptr, result);
    result.normalize();
    return result;
}

Decimal decimalFromScaled(std::int64_t raw, int scale)
{
    Decimal result;
    result.negative = raw < 0;
    const std::uint64_t magnitude =
        raw < 0 ? ~static_cast<std::uint64_t>(raw) + 1 : static_cast<std::uint64_t>(raw);
    result.digits = std::to_string(magnitude);
    result.exp10 = static_cast<int>(result.digits.size()) - scale;
    result.normalize();
    return result;
}

std::optional<Decimal> parseDecimal(const QString& input, QChar decimalSeparator,
                                    QChar thousandSeparator, bool allowExponent)
{
    const QString text = input.trimmed();
    qsizetype i = 0;
    const qsizetype n = text.size();
    Decimal result;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        result.negative = text[i] == u'-';
        ++i;
    }
    // Where the number part ends (before an exponent).
    qsizetype numberEnd = i;
    while (numberEnd < n && (text[numberEnd].isDigit() || text[numberEnd] == decimalSeparator ||
                             text[numberEnd] == thousandSeparator))
        ++numberEnd;
    const QString number = text.mid(i, numberEnd - i);
    if (number.isEmpty())
        return std::nullopt;
    for (QChar c : number)
        if (c.isDigit() && (c < u'0' || c > u'9'))
            return std::nullopt;  // other scripts' digits

    QChar point = decimalSeparator;
    const auto decimalCount = number.count(decimalSeparator);
    const auto thousandCount = number.count(thousandSeparator);
    if (decimalCount > 1)
        return std::nullopt;
    bool groups = thousandCount > 0;
    if (decimalCount == 0 && thousandCount == 1) {
        point = thousandSeparator;
        groups = false;
    }
    const qsizetype pointAt = number.indexOf(point);
    const QString integerPart = pointAt < 0 ? number : number.left(pointAt);
    const QString fraction = pointAt < 0 ? QString() : number.mid(pointAt + 1);
    if (fraction.contains(thousandSeparator) || fraction.contains(decimalSeparator))
        return std::nullopt;
    QString integerDigits = integerPart;
    if (groups) {
        const QStringList parts = integerPart.split(thousandSeparator);
        if (parts.first().isEmpty() || parts.first().size() > 3)
            return std::nullopt;
        for (qsizetype k = 1; k < parts.size(); ++k)
            if (parts[k].size() != 3)
                return std::nullopt;
        integerDigits = parts.join(QString());
    }
    if (integerDigits.isEmpty() && fraction.isEmpty())
        return std::nullopt;

    int exponent = 0;
    i = numberEnd;
    if (i < n && allowExponent && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == u'-' || text[i] == u'+')) {
            negativeExponent = text[i] == u'-';
            ++i;
        }
        const qsizetype start = i;
        long long value = 0;
        while (i < n && text[i] >= u'0' && text[i] <= u'9') {
            value = value * 10 + (text[i].unicode() - u'0');
            if (value > 100000)
                return std::nullopt;
            ++i;
        }
        if (i == start)
            return std::nullopt;
        exponent = static_cast<int>(negativeExponent ? -value : value);
    }
    if (i != n)
        return std::nullopt;

    result.digits = (integerDigits + fraction).toStdString();
    result.exp10 = static_cast<int>(integerDigits.size()) + exponent;
    result.normalize();
    return result;
}

double decimalToDouble(const Decimal& value)
{
    if (value.isZero())
        return 0.0;
    const std::string text = (value.negative ? "-0." : "0.") + value.digits + "e" +
                             std::to_string(value.exp10);
    double result = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), result);
    return result;
}

std::optional<std::int64_t> decimalToScaled(const Decimal& value, int scale)
{
    const Decimal rounded = value.roundedAt(scale);
    if (rounded.isZero())
        return 0;
    const int places = rounded.exp10 + scale;  // digits of the whole number
    if (places > 19)
        return std::nullopt;
    __int128 magnitude = 0;
    for (int p = places - 1; p >= 0; --p)
        magnitude = magnitude * 10 + (rounded.digitAt(p - scale) - '0');
    const __int128 limit = static_cast<__int128>(INT64_MAX) + (rounded.negative ? 1 : 0);
    if (magnitude > limit)
        return std::nullopt;
    return static_cast<std::int64_t>(rounded.negative ? -magnitude : magnitude);
}

} // namespace torka::detail
