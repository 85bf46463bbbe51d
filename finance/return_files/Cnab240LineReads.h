// The CNAB 240 reader's reads of a record's fields in its inner loop: each gives what
// RecordLine's own read gives, the usual field (in the line, digits alone, a date of eight
// digits) read in one pass and anything else handed to RecordLine, kept out of line.
#pragma once

#include "finance/return_files/FieldReads.h"
#include "finance/return_files/ReturnFile.h"

#include <QDate>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

namespace torka::returns::lineReads {

using layouts::Field;

// Whether the `width` positions from `pos` (1-based) are all in the line, `width` 0
// too: one compare, a position below 1 or a width below 0 coming out beyond any line.
[[gnu::always_inline]] inline bool inLine(std::string_view bytes, int pos, int width)
{
    return std::size_t{static_cast<unsigned>(pos) - 1u} + static_cast<unsigned>(width) <= bytes.size();
}

// The reads of a detail's fields, each the same as RecordLine's own: the
// usual field is read here in one pass, anything else (blanks, signs, a line
// too short, an error to raise) by RecordLine.
[[gnu::always_inline]] inline std::string_view rawOf(const RecordLine& line, const Field& f)
{
    const std::string_view bytes = line.bytes();
    if (!inLine(bytes, f.pos, f.width))
        return line.raw(f.pos, f.width);
    return {bytes.data() + (f.pos - 1), static_cast<std::size_t>(f.width)};  // in the line: no check again
}

[[gnu::always_inline]] inline std::string_view valueOf(const RecordLine& line, const Field& f)
{
    const std::string_view raw = rawOf(line, f);
    return (f.format & layouts::Trimmed) ? reads::trimmed(raw) : raw;
}

// What a date field holds: "00000000" (blanks around it trimmed), blanks
// only, or anything else. The usual field, eight digits, is told without
// trimming it.
enum class DateKind { Zeros, Blank, Given };

[[gnu::noinline]] inline DateKind trimmedDateKind(std::string_view raw)
{
    const std::string_view value = reads::trimmed(raw);
    if (value == "00000000")
        return DateKind::Zeros;
    return value.empty() ? DateKind::Blank : DateKind::Given;
}

[[gnu::always_inline]] inline DateKind dateKind(std::string_view raw)
{
    if (raw.size() == 8)
        if (const std::uint64_t v = reads::load8(raw.data()); reads::eightDigits(v)) [[likely]]
            return v == 0x3030303030303030ull ? DateKind::Zeros : DateKind::Given;
    return trimmedDateKind(raw);
}

// RecordLine::piece, a one-position field read in place.
[[gnu::always_inline]] inline std::string_view pieceOf(const RecordLine& line, int pos, int width)
{
    const std::string_view bytes = line.bytes();
    if (width == 1 && pos >= 1 && pos <= static_cast<int>(bytes.size())) {
        const auto at = static_cast<std::size_t>(pos - 1);
        return bytes.substr(at, static_cast<unsigned char>(bytes[at]) <= ' ' ? 0 : 1);
    }
    return line.piece(pos, width);
}

// The digits of a field of the line, read in whole words (see reads::digitsInto).
[[gnu::always_inline]] inline bool plainDigitsOf(const RecordLine& line, int pos, int width, std::int64_t& value)
{
    const std::string_view bytes = line.bytes();
    if (width < 1 || !inLine(bytes, pos, width))
        return false;
    return reads::digitsInto(bytes, static_cast<std::size_t>(pos - 1), static_cast<std::size_t>(width), value);
}

// RecordLine's own reads, for the fields that are not digits alone: kept out
// of line, so that the usual read below stays a few instructions in the loop.
[[gnu::noinline]] inline std::optional<std::int64_t> lineNumber(const RecordLine& line, int pos, int width)
{
    return line.number(pos, width);
}

[[gnu::noinline]] inline Currency lineAmount(const RecordLine& line, const Field& f)
{
    return line.amount(f);
}

[[gnu::always_inline]] inline std::optional<std::int64_t> numberAt(const RecordLine& line, int pos, int width)
{
    if (std::int64_t value; plainDigitsOf(line, pos, width, value)) [[likely]]
        return value;
    return lineNumber(line, pos, width);
}

// The same read into a column of the row. The value and its flag are set apart: a whole
// optional built elsewhere and copied in is read back as one word the processor has not
// finished writing, which stalls it, and a row takes several of them.
[[gnu::always_inline]] inline void setNumberAt(std::optional<std::int64_t>& target, const RecordLine& line, int pos,
                                               int width)
{
    if (std::int64_t value; plainDigitsOf(line, pos, width, value)) [[likely]]
        target.emplace(value);
    else
        target = lineNumber(line, pos, width);
}

// The number at positions 1-3, the file's bank, as setNumberAt reads it: kept with its
// bytes, since every record of a file repeats them.
struct BankMemo {
    std::uint32_t bytes = 0;
    std::int64_t value = 0;
    bool known = false;
};

[[gnu::always_inline]] inline void setBankNumber(std::optional<std::int64_t>& target, const RecordLine& line,
                                                 BankMemo& memo)
{
    if (line.bytes().size() >= 3) {
        std::uint32_t now = 0;
        std::memcpy(&now, line.bytes().data(), 3);
        if (memo.known && now == memo.bytes) [[likely]] {
            target.emplace(memo.value);
            return;
        }
        if (std::int64_t value; plainDigitsOf(line, 1, 3, value)) {
            memo = {now, value, true};
            target.emplace(value);
            return;
        }
    }
    setNumberAt(target, line, 1, 3);
}

[[gnu::always_inline]] inline Currency amountOf(const RecordLine& line, const Field& f)
{
    if (std::int64_t cents; plainDigitsOf(line, f.pos, f.width, cents) && cents <= INT64_MAX / 100) [[likely]]
        return Currency::fromCents(cents);
    return lineAmount(line, f);
}

// The last DDMMYYYY date a field gave: the records of a file mostly share
// their dates, so most dates are not worked out again.
struct DateMemo {
    std::uint64_t bytes = 0;
    std::optional<QDate> date;
    bool known = false;

    [[gnu::always_inline]] bool read(std::string_view raw)
    {
        if (raw.size() != 8)
            return false;
        const std::uint64_t now = reads::load8(raw.data());
        if (known && now == bytes) [[likely]]
            return true;
        return readNew(raw, now);
    }

    [[gnu::noinline]] bool readNew(std::string_view raw, std::uint64_t now)
    {
        bool digits = false;
        const auto parsed = reads::ddmmyyyy(raw, digits);
        if (!digits)
            return false;
        bytes = now;
        date = parsed;
        known = true;
        return true;
    }
};

[[gnu::noinline]] inline QDate lineDate(const RecordLine& line, const Field& f)
{
    return line.date(f, DateOrder::DDMMYYYY);
}

[[gnu::always_inline]] inline QDate dateOf(const RecordLine& line, const Field& f, DateMemo& memo)
{
    if (f.width == 8 && memo.read(rawOf(line, f)) && memo.date) [[likely]]
        return *memo.date;
    return lineDate(line, f);
}

// A date that may be missing: zeros or blanks give none, any other text must
// be a date (a damaged date refuses the file, as a damaged amount does).
// Set into the row's column, as setNumberAt sets a number.
[[gnu::always_inline]] inline void setOptionalDate(std::optional<QDate>& target, const RecordLine& line, const Field& f,
                                                   DateMemo& memo)
{
    if (dateKind(rawOf(line, f)) != DateKind::Given)
        target.reset();
    else
        target.emplace(dateOf(line, f, memo));
}

// A date read without refusing the file: none for a text that is no date.
[[gnu::always_inline]] inline std::optional<QDate> lenientDate(const RecordLine& line, const Field& f, DateMemo& memo)
{
    if (f.width == 8 && memo.read(rawOf(line, f))) [[likely]]
        return memo.date;
    return line.optionalDate(f.pos, DateOrder::DDMMYYYY);
}

// As setOptionalDate, but a text that is no date leaves the column empty and gives false.
[[gnu::always_inline]] inline bool setLenientDate(std::optional<QDate>& target, const RecordLine& line, const Field& f,
                                                  DateMemo& memo)
{
    target.reset();
    if (dateKind(rawOf(line, f)) != DateKind::Given)
        return true;
    target = lenientDate(line, f, memo);
    return target.has_value();
}

// The notice of a date that is no date: "A data de pagamento '31022024' (posições 145 a 152)
// não é uma data válida: a linha foi rejeitada."
inline QString unreadableDate(const RecordLine& line, const Field& f, const char* which, const char* outcome)
{
    return QStringLiteral("A data %1 '%2' (posições %3 a %4) não é uma data válida: a linha foi %5.")
        .arg(QLatin1String(which), decodeText(reads::trimmed(rawOf(line, f))), QString::number(f.pos),
             QString::number(f.pos + f.width - 1), QString::fromUtf8(outcome));
}

} // namespace torka::returns::lineReads
