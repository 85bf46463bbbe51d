// Fixed-point money with four decimals, as the original's currency type:
// the value is held as a 64-bit count of ten-thousandths.
//
// - Construction from a double rounds to the nearest ten-thousandth, halves away
//   from zero; from text it reads the digits exactly (no binary rounding).
// - Addition and subtraction are exact; overflow of the 64-bit range raises
//   EConvertError. Multiplication and division round the result to four
//   decimals, halves away from zero; division by zero raises EConvertError.
// - Callers never round money themselves: use roundTo(decimals) (halves away
//   from zero) or the Format routines.
#pragma once

#include <QString>
#include <compare>
#include <cstdint>

namespace torka {

class Currency {
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromRaw(std::int64_t raw) { Currency c; c.raw_ = raw; return c; }
    static Currency fromDouble(double value);
    static constexpr Currency fromInt(std::int64_t units) { return fromRaw(units * Scale); }
    // Whole cents (amounts in bank files are whole numbers of cents).
    static constexpr Currency fromCents(std::int64_t cents) { return fromRaw(cents * 100); }
    // Reads "1234,56", "1.234,56" or "1234.56" (a lone '.' followed by digits is a
    // decimal point when there is no ','); raises EConvertError on other text.
    static Currency fromString(const QString& text);

    constexpr std::int64_t raw() const { return raw_; }
    double toDouble() const { return static_cast<double>(raw_) / Scale; }
    // Whole cents, halves away from zero.
    std::int64_t cents() const;
    // Rounded to the given number of decimals (0 to 4), halves away from zero.
    Currency roundTo(int decimals) const;
    // Plain text with the library's decimal separator and all four decimals trimmed
    // to at least two: "1234,50".
    QString toString() const;

    Currency operator-() const { return fromRaw(-raw_); }
    Currency operator+(Currency other) const;
    Currency operator-(Currency other) const;
    Currency operator*(Currency other) const;
    Currency operator*(std::int64_t factor) const;
    Currency operator/(Currency other) const;
    Currency& operator+=(Currency other) { return *this = *this + other; }
    Currency& operator-=(Currency other) { return *this = *this - other; }
    constexpr auto operator<=>(const Currency&) const = default;

private:
    std::int64_t raw_ = 0;
};

} // namespace torka
