#include "platform/values/DecimalText.h"

#include <charconv>
#include <cmath>

namespace torka::detail {

char Decimal::digitAt(int place) const
{
    const int index = exp10 - 1 - place;
    if (index < 0 || index >= static_cast<int>(digits.size()))
        return '0';
    return digits[static_cast<std::size_t>(index)];
}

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

Decimal decimalFromDouble(double value)
{
    Decimal result;
    if (value == 0.0 || !std::isfinite(value))
        return result;
    char buffer[64];
    // d.dddddddddddddde[+-]xx: 15 significant digits.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                   std::chars_format::scientific, 14);
    (void)ec;
    const std::string text(buffer, end);
    const std::size_t e = text.find('e');
    result.negative = value < 0;
    result.digits = text.substr(0, 1) + text.substr(2, e - 2);
    result.exp10 = std::stoi(text.substr(e + 1)) + 1;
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
