// Exact decimal digits of a number, shared by the money type and the format
// routines so that both round the same way: halves away from zero, on the
// decimal text rather than on the binary value.
#pragma once

#include <QChar>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>

namespace torka::detail {

struct Decimal {
    bool negative = false;
    std::string digits;  // significant digits, no leading or trailing zeros; empty for zero
    int exp10 = 0;       // value = 0.<digits> x 10^exp10 (exp10 = count of integer digits)

    bool isZero() const { return digits.empty(); }
    // The digit ('0'..'9') at the place of 10^place.
    char digitAt(int place) const
    {
        const int index = exp10 - 1 - place;
        return index < 0 || index >= static_cast<int>(digits.size()) ? '0' : digits[static_cast<std::size_t>(index)];
    }
    void normalize();
    // Rounded, halves away from zero, to the given count of significant digits
    // or to the given count of decimals (negative: tens, hundreds...).
    Decimal roundedSignificant(int count) const;
    Decimal roundedAt(int decimals) const { return roundedSignificant(exp10 + decimals); }
};

// A double's decimal text: its 15 significant digits, the precision a double holds
// faithfully. Reading the value at that precision removes the binary artefacts of
// arithmetic (1.005 is 1.00499999999999989..., 0.285 * 100 is 28.499999999999996).
Decimal decimalFromDouble(double value);
// The same 15 digits of a magnitude from 1e-7 to under 1e15 as a whole number: the magnitude
// reads as digits / 10^scale, digits without trailing zeros (scale may be negative). False,
// and nothing set, for other magnitudes.
bool scaledDigits(double magnitude, std::uint64_t& digits, int& scale);
// raw / 10^scale, exactly.
Decimal decimalFromScaled(std::int64_t raw, int scale);
// Number text with the given decimal and thousands separators: optional sign, digits
// with optional thousands groups of three, optional decimals, optional exponent.
// When the text holds no decimal separator and exactly one thousands separator, that
// one is read as a decimal point ("1234.56"). Surrounding blanks are ignored.
std::optional<Decimal> parseDecimal(const QString& text, QChar decimalSeparator,
                                    QChar thousandSeparator, bool allowExponent);
double decimalToDouble(const Decimal& value);
// The value x 10^scale rounded to a whole number, halves away from zero; nothing
// when it does not fit in 64 bits.
std::optional<std::int64_t> decimalToScaled(const Decimal& value, int scale);

} // namespace torka::detail
