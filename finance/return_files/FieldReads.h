// One-pass reads of the usual fixed-position fields, for the readers' inner
// loops: a field of digits alone read eight digits at a time, a DDMMYYYY date
// made without the calendar machinery of QDate. Each read answers only the
// plain case and says when it cannot; the caller then takes RecordLine's own
// read, which handles blanks, signs and errors, so the results are the same.
#pragma once

#include <QDate>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

namespace torka::returns::reads {

inline std::uint64_t load8(const char* p)
{
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    return v;  // the first character in the lowest byte (little-endian)
}

// The text without the blanks (and control characters) around it; a run of
// trailing blanks, the usual padding, is skipped eight at a time.
inline std::string_view trimmed(std::string_view text)
{
    std::size_t b = 0, e = text.size();
    while (e - b >= 8 && load8(text.data() + e - 8) == 0x2020202020202020ull)
        e -= 8;
    while (e > b && static_cast<unsigned char>(text[e - 1]) <= ' ') --e;
    while (b < e && static_cast<unsigned char>(text[b]) <= ' ') ++b;
    return text.substr(b, e - b);
}

// Whether the eight bytes are all "0" to "9".
inline bool eightDigits(std::uint64_t v)
{
    return ((v & 0xF0F0F0F0F0F0F0F0ull) | (((v + 0x0606060606060606ull) & 0xF0F0F0F0F0F0F0F0ull) >> 4))
           == 0x3333333333333333ull;
}

// The value of eight digits (checked by eightDigits): pairs, then fours, then all.
inline std::uint32_t valueOfEight(std::uint64_t v)
{
    v -= 0x3030303030303030ull;
    v = v * 10 + (v >> 8);
    v = ((v & 0x000000FF000000FFull) * (100 + (1000000ull << 32))
         + ((v >> 16) & 0x000000FF000000FFull) * (1 + (10000ull << 32)))
        >> 32;
    return static_cast<std::uint32_t>(v);
}

// The value of a field of 1 to 18 digits alone; nothing for any other field.
inline std::optional<std::int64_t> plainDigits(std::string_view s)
{
    const std::size_t n = s.size();
    if (n == 0 || n > 18)
        return std::nullopt;
    std::uint64_t value = 0;
    std::size_t i = 0;
    for (; i < n % 8; ++i) {
        const unsigned d = static_cast<unsigned char>(s[i]) - static_cast<unsigned>('0');
        if (d > 9)
            return std::nullopt;
        value = value * 10 + d;
    }
    for (; i < n; i += 8) {
        const std::uint64_t chunk = load8(s.data() + i);
        if (!eightDigits(chunk))
            return std::nullopt;
        value = value * 100000000u + valueOfEight(chunk);
    }
    return static_cast<std::int64_t>(value);
}

// The day of a Gregorian date in the years 1 to 9999, or nothing when there is
// no such day: the dates QDate(y, m, d) accepts there.
inline std::optional<QDate> calendarDate(int y, int m, int d)
{
    static constexpr std::uint8_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1)
        return std::nullopt;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (d > kDays[m - 1] + (m == 2 && leap ? 1 : 0))
        return std::nullopt;
    const int a = (14 - m) / 12;
    const std::int64_t yy = y + 4800 - a;
    const int mm = m + 12 * a - 3;
    return QDate::fromJulianDay(d + (153 * mm + 2) / 5 + 365 * yy + yy / 4 - yy / 100 + yy / 400 - 32045);
}

// A DDMMYYYY date of eight digits. `known` is false when the field is not
// eight digits (the caller's own read decides then); a field of digits that is
// no day gives known and nothing.
inline std::optional<QDate> ddmmyyyy(std::string_view s, bool& known)
{
    known = s.size() == 8 && eightDigits(load8(s.data()));
    if (!known)
        return std::nullopt;
    const auto two = [&s](std::size_t at) { return (s[at] - '0') * 10 + (s[at + 1] - '0'); };
    return calendarDate(two(4) * 100 + two(6), two(2), two(0));
}

// The number the digits of a text make, other characters dropped, in one
// pass; `known` is false when there are more than 18 digits (the caller's own
// read decides then).
inline std::optional<std::int64_t> keptDigits(std::string_view s, bool& known)
{
    std::uint64_t value = 0;
    int count = 0;
    for (char c : s) {
        const unsigned d = static_cast<unsigned char>(c) - static_cast<unsigned>('0');
        if (d <= 9) {
            value = value * 10 + d;
            ++count;
        }
    }
    known = count <= 18;
    if (count == 0 || !known)
        return std::nullopt;
    return static_cast<std::int64_t>(value);
}

} // namespace torka::returns::reads
