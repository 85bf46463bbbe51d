#include "platform/values/Currency.h"

#include "platform/values/DecimalText.h"
#include "platform/values/Exceptions.h"
#include "platform/values/FormatSettings.h"

#include <cmath>

namespace torka {

namespace {

[[noreturn]] void overflow()
{
    throw EConvertError(QStringLiteral("Estouro de capacidade em operação com valor monetário"));
}

Currency checked(__int128 value)
{
    if (value > INT64_MAX || value < INT64_MIN)
        overflow();
    return Currency::fromRaw(static_cast<std::int64_t>(value));
}

// numerator / denominator, halves away from zero.
__int128 divideRounded(__int128 numerator, __int128 denominator)
{
    __int128 quotient = numerator / denominator;
    __int128 remainder = numerator % denominator;
    if (remainder < 0)
        remainder = -remainder;
    const __int128 absDenominator = denominator < 0 ? -denominator : denominator;
    if (remainder * 2 >= absDenominator)
        quotient += ((numerator < 0) != (denominator < 0)) ? -1 : 1;
    return quotient;
}

} // namespace

Currency Currency::fromDouble(double value)
{
    if (!std::isfinite(value))
        throw EConvertError(QStringLiteral("Valor inválido para o tipo moeda"));
    // Most amounts are whole ten-thousandths once scaled (10.01, 1234.5): then
    // the value rounded to 15 significant digits is that scaled integer itself
    // (the scaling's error is far under half a unit of the 15th digit), and
    // the decimal text below is not needed.
    const double scaled = value * 10000.0;
    if (std::fabs(scaled) < 1e15 && scaled == std::trunc(scaled))
        return fromRaw(static_cast<std::int64_t>(scaled));
    const auto raw = detail::decimalToScaled(detail::decimalFromDouble(value), 4);
    if (!raw)
        overflow();
    return fromRaw(*raw);
}

Currency Currency::fromString(const QString& text)
{
    const FormatSettings& settings = formatSettings();
    const auto decimal =
        detail::parseDecimal(text, settings.decimalSeparator, settings.thousandSeparator, false);
    if (!decimal)
        throw EConvertError(QStringLiteral("'%1' não é um valor monetário válido").arg(text));
    const auto raw = detail::decimalToScaled(*decimal, 4);
    if (!raw)
        overflow();
    return fromRaw(*raw);
}

std::int64_t Currency::cents() const
{
    return static_cast<std::int64_t>(divideRounded(raw_, 100));
}

Currency Currency::roundTo(int decimals) const
{
    if (decimals >= 4)
        return *this;
    if (decimals < -14)
        return Currency();
    __int128 unit = 1;
    for (int i = decimals; i < 4; ++i)
        unit *= 10;
    return checked(divideRounded(raw_, unit) * unit);
}

QString Currency::toString() const
{
    const std::uint64_t magnitude =
        raw_ < 0 ? ~static_cast<std::uint64_t>(raw_) + 1 : static_cast<std::uint64_t>(raw_);
    QString decimals = QString::number(magnitude % Scale).rightJustified(4, u'0');
    while (decimals.size() > 2 && decimals.endsWith(u'0'))
        decimals.chop(1);
    return (raw_ < 0 ? QStringLiteral("-") : QString()) + QString::number(magnitude / Scale) +
           formatSettings().decimalSeparator + decimals;
}

Currency Currency::operator+(Currency other) const
{
    std::int64_t result;
    if (__builtin_add_overflow(raw_, other.raw_, &result))
        overflow();
    return fromRaw(result);
}

Currency Currency::operator-(Currency other) const
{
    std::int64_t result;
    if (__builtin_sub_overflow(raw_, other.raw_, &result))
        overflow();
    return fromRaw(result);
}

Currency Currency::operator*(Currency other) const
{
    return checked(divideRounded(static_cast<__int128>(raw_) * other.raw_, Scale));
}

Currency Currency::operator*(std::int64_t factor) const
{
    return checked(static_cast<__int128>(raw_) * factor);
}

Currency Currency::operator/(Currency other) const
{
    if (other.raw_ == 0)
        throw EConvertError(QStringLiteral("Divisão por zero"));
    return checked(divideRounded(static_cast<__int128>(raw_) * Scale, other.raw_));
}

} // namespace torka
