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
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace torka::returns::reads {

inline std::uint64_t load8(const char* p)
{
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    return v;  // the first character in the lowest byte (little-endian)
}

// The text without the blanks (and control characters) around it; the
// trailing ones, the usual padding, are found eight bytes at a time.
[[gnu::always_inline]] inline std::string_view trimmed(std::string_view text)
{
    std::size_t b = 0, e = text.size();
    while (e - b >= 8) {
        const std::uint64_t v = load8(text.data() + e - 8);
        // The top bit of each byte above ' ' (no carry crosses a byte).
        const std::uint64_t kept =
            (((v & 0x7F7F7F7F7F7F7F7Full) + 0x5F5F5F5F5F5F5F5Full) | v) & 0x8080808080808080ull;
        if (kept) {
            e = e - 8 + static_cast<std::size_t>((63 - __builtin_clzll(kept)) / 8) + 1;
            break;
        }
        e -= 8;
    }
    while (e > b && static_cast<unsigned char>(text[e - 1]) <= ' ') --e;
    while (b < e && static_cast<unsigned char>(text[b]) <= ' ') ++b;
    return {text.data() + b, e - b};
}

// Whether the eight bytes are all "0" to "9".
[[gnu::always_inline]] inline bool eightDigits(std::uint64_t v)
{
    return ((v & 0xF0F0F0F0F0F0F0F0ull) | (((v + 0x0606060606060606ull) & 0xF0F0F0F0F0F0F0F0ull) >> 4))
           == 0x3333333333333333ull;
}

// The value of eight digits (checked by eightDigits): pairs, then fours, then all.
[[gnu::always_inline]] inline std::uint32_t valueOfEight(std::uint64_t v)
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

#if defined(__SSE2__)
// The value of the 9 to 16 digits that end at `end`, the 16 bytes that end there read
// at once: the bytes before the field taken as zeros, every byte checked with one
// compare, then the digits paired, the pairs paired and so on by multiply-adds.
[[gnu::always_inline]] inline bool sixteenDigits(const char* end, std::size_t n, std::int64_t& value)
{
    const __m128i zero = _mm_setzero_si128(), zeroDigit = _mm_set1_epi8('0');
    const __m128i lanes = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const __m128i before = _mm_cmpgt_epi8(_mm_set1_epi8(static_cast<char>(16 - n)), lanes);
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(end - 16));
    const __m128i digits =
        _mm_sub_epi8(_mm_or_si128(_mm_andnot_si128(before, bytes), _mm_and_si128(before, zeroDigit)), zeroDigit);
    // (A byte below "0" wraps to above 9.)
    const bool ok = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_subs_epu8(digits, _mm_set1_epi8(9)), zero)) == 0xFFFF;
    const __m128i tens = _mm_setr_epi16(10, 1, 10, 1, 10, 1, 10, 1);
    const __m128i pairs = _mm_packs_epi32(_mm_madd_epi16(_mm_unpacklo_epi8(digits, zero), tens),
                                          _mm_madd_epi16(_mm_unpackhi_epi8(digits, zero), tens));
    const __m128i fours = _mm_madd_epi16(pairs, _mm_setr_epi16(100, 1, 100, 1, 100, 1, 100, 1));
    const __m128i eights = _mm_madd_epi16(_mm_packs_epi32(fours, fours), _mm_setr_epi16(10000, 1, 10000, 1, 0, 0, 0, 0));
    const auto high = static_cast<std::uint32_t>(_mm_cvtsi128_si32(eights));
    const auto low = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(eights, 4)));
    value = static_cast<std::int64_t>(high * 100000000ull + low);
    return ok;
}
#endif

// The same value for the field of `n` digits at `at` in `line`, read in whole
// words: the eight bytes that end where the field ends, the line's bytes before
// the field counted as zeros, so a field that does not fill a word takes no
// loop. A field too near the start of the line for that goes to plainDigits.
// Gives whether the field is digits alone, and its value in `value`: the
// readers' inner loops call this form, because an optional that is built here
// and tested by the caller goes through memory, its flag and value written
// apart and read back as one, a stall of some cycles on every field.
[[gnu::always_inline]] inline bool digitsInto(std::string_view line, std::size_t at, std::size_t n,
                                              std::int64_t& value)
{
    const std::size_t end = at + n;
    // (Inlined into each read: a call of its own costs as much as the word's work.)
    const auto word = [&line](std::size_t wordEnd, std::size_t digits, bool& ok) __attribute__((always_inline)) {
        std::uint64_t v = load8(line.data() + wordEnd - 8);
        if (digits < 8) {
            const std::uint64_t kept = ~0ull << ((8 - digits) * 8);
            v = (v & kept) | (0x3030303030303030ull & ~kept);
        }
        ok = ok && eightDigits(v);
        return valueOfEight(v);
    };
    bool ok = true;
    if (n >= 1 && n <= 8 && end >= 8) {
        value = word(end, n, ok);
        return ok;
    }
    if (n > 8 && n <= 16 && end >= 16) {
#if defined(__SSE2__)
        return sixteenDigits(line.data() + end, n, value);
#else
        const std::uint64_t high = word(end - 8, n - 8, ok);
        const std::uint64_t low = word(end, 8, ok);
        value = static_cast<std::int64_t>(high * 100000000u + low);
        return ok;
#endif
    }
    const auto plain = plainDigits(line.substr(at, n));
    value = plain.value_or(0);
    return plain.has_value();
}

[[gnu::always_inline]] inline std::optional<std::int64_t> digitsIn(std::string_view line, std::size_t at, std::size_t n)
{
    std::int64_t value = 0;
    return digitsInto(line, at, n, value) ? std::optional<std::int64_t>(value) : std::nullopt;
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
