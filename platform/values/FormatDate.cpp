// The dates and times as text, by the masks of the original library (FormatDateTime and the
// short and long forms of the settings).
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

// ---------------------------------------------------------------------------
// FormatDateTime

namespace {

// Indexed by month number minus one, so January has to stay first; the long names below follow the
// same order.
const char16_t* const ShortMonthNames[] = {u"jan", u"fev", u"mar", u"abr", u"mai", u"jun",
                                           u"jul", u"ago", u"set", u"out", u"nov", u"dez"};
const char16_t* const LongMonthNames[] = {u"janeiro", u"fevereiro", u"março",    u"abril",
                                          u"maio",    u"junho",     u"julho",    u"agosto",
                                          u"setembro", u"outubro",  u"novembro", u"dezembro"};
// Indexed by dayOfWeek - 1, so both day tables start on Sunday.
const char16_t* const ShortDayNames[] = {u"dom", u"seg", u"ter", u"qua", u"qui", u"sex", u"sáb"};
const char16_t* const LongDayNames[] = {u"domingo",      u"segunda-feira", u"terça-feira",
                                        u"quarta-feira", u"quinta-feira",  u"sexta-feira",
                                        u"sábado"};

// Pads with zeros on the left up to the width but never cuts: 7 in width 2 is "07", while 12345 in
// width 4 stays "12345".
QString number(int value, int width)
{
    return QString::number(value).rightJustified(width, u'0');
}

// Walks a mask run by run and appends to out. Masks that stand for a whole format (ddddd, t, c)
// call write again on the settings' format, so nested text lands in the same string, in order.
// FormatDateTime fills the members by position, so their order matters.
struct DateTimeWriter {
    const DateParts parts;
    const int dayOfWeek;  // 1 = Sunday
    const bool timeIsZero;
    QString out;

    void write(const QString& mask, int depth)
    {
        // The mask is depth 0 and a format it names is depth 1. Without the limit, a settings
        // format that names itself, such as a short date containing "ddddd", would recurse without
        // end; past depth 2 nothing is written.
        if (depth > 2)
            return;
        const FormatSettings& settings = formatSettings();
        // Looked up over the whole mask before the walk, because the hour usually comes ahead of
        // its marker ("hh:nn am/pm"). A nested format decides by its own text, not by the mask
        // that named it.
        const bool twelveHour = mask.contains(QLatin1String("am/pm"), Qt::CaseInsensitive) ||
                                mask.contains(QLatin1String("a/p"), Qt::CaseInsensitive);
        QChar lastToken;
        qsizetype i = 0;
        const qsizetype n = mask.size();
        while (i < n) {
            const QChar starter = mask[i];
            QChar token = starter.toUpper();
            if (token >= u'A' && token <= u'Z') {
                // Only letters update lastToken, so the ':' in "hh:mm" leaves H standing and mm
                // becomes the minute. The token is then kept as N, so a further m run is the month
                // again. Any other letter in between, even one merely copied, also ends the hour's
                // effect.
                if (token == u'M' && lastToken == u'H')
                    token = u'N';
                lastToken = token;
            }
            // Repetitions of the same character, case included.
            qsizetype count = 1;
            while (i + count < n && mask[i + count] == starter)
                ++count;
            switch (token.unicode()) {
            case u'Y':
                // One or two letters give the last two digits (2024 is "24"); three or more give
                // the year in at least four.
                out += count <= 2 ? number(parts.year % 100, 2) : number(parts.year, 4);
                break;
            case u'M':
                if (count == 1)
                    out += QString::number(parts.month);
                else if (count == 2)
                    out += number(parts.month, 2);
                else if (count == 3)
                    out += QString::fromUtf16(ShortMonthNames[parts.month - 1]);
                else
                    out += QString::fromUtf16(LongMonthNames[parts.month - 1]);
                break;
            case u'D':
                if (count == 1)
                    out += QString::number(parts.day);
                else if (count == 2)
                    out += number(parts.day, 2);
                else if (count == 3)
                    out += QString::fromUtf16(ShortDayNames[dayOfWeek - 1]);
                else if (count == 4)
                    out += QString::fromUtf16(LongDayNames[dayOfWeek - 1]);
                else if (count == 5)
                    write(settings.shortDateFormat, depth + 1);
                else
                    write(settings.longDateFormat, depth + 1);
                break;
            case u'H': {
                int hour = parts.hour;
                if (twelveHour) {
                    // Hours 0 and 12 both show as 12, and 13 shows as 1.
                    hour %= 12;
                    if (hour == 0)
                        hour = 12;
                }
                out += count == 1 ? QString::number(hour) : number(hour, 2);
                break;
            }
            case u'N':
                out += count == 1 ? QString::number(parts.minute) : number(parts.minute, 2);
                break;
            case u'S':
                out += count == 1 ? QString::number(parts.second) : number(parts.second, 2);
                break;
            case u'Z':
                // z and zz write the plain number and zzz pads it: 7 milliseconds is "7" or "007".
                out += count <= 2 ? QString::number(parts.millisecond)
                                  : number(parts.millisecond, 3);
                break;
            case u'T':
                write(count == 1 ? settings.shortTimeFormat : settings.longTimeFormat, depth + 1);
                break;
            case u'C':
                // Only one letter is consumed, whatever the run's length, so each further c writes
                // the value again.
                count = 1;
                write(settings.shortDateFormat, depth + 1);
                if (!timeIsZero) {
                    out += u' ';
                    write(settings.longTimeFormat, depth + 1);
                }
                break;
            case u'A': {
                const bool pm = parts.hour >= 12;
                // The text is cut from the mask itself, which keeps its letter case: at 15 hours
                // "AM/PM" gives "PM" and "am/pm" gives "pm".
                if (mask.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
                    out += pm ? mask.mid(i + 3, 2) : mask.mid(i, 2);
                    count = 5;
                } else if (mask.mid(i, 3).compare(QLatin1String("a/p"), Qt::CaseInsensitive) ==
                           0) {
                    out += pm ? mask[i + 2] : mask[i];
                    count = 3;
                } else {
                    // Steps one character only, so a marker starting at the next letter is still
                    // found: "aa/p" copies the first a and then reads "a/p".
                    count = 1;
                    out += starter;
                }
                break;
            }
            case u'\'':
            case u'"': {
                const qsizetype close = mask.indexOf(starter, i + 1);
                // A literal left open runs to the end of the mask. The count then covers the
                // quotes too, so the walk resumes after them.
                const qsizetype end = close < 0 ? n : close;
                out += mask.mid(i + 1, end - i - 1);
                count = (close < 0 ? n : close + 1) - i;
                break;
            }
            case u'/':
                count = 1;
                out += settings.dateSeparator;
                break;
            case u':':
                count = 1;
                out += settings.timeSeparator;
                break;
            default:
                count = 1;
                out += starter;
                break;
            }
            i += count;
        }
    }
};

} // namespace

namespace {

// "dd/mm/yyyy" (in any letter case), the date of nearly every box and cell.
bool isShortDateMask(const QString& mask)
{
    // Also keeps the ten-character comparison and the indexing below inside the mask.
    if (mask.size() != 10)
        return false;
    static constexpr char16_t shortDate[] = u"dd/mm/yyyy";
    if (std::memcmp(mask.constData(), shortDate, 10 * sizeof(char16_t)) == 0)
        return true;
    for (int i = 0; i < 10; ++i) {
        const char16_t c = mask[i].unicode();
        const bool letter = shortDate[i] != u'/';
        // A capital sits 32 below its small letter in the character table, so 'D' passes for 'd';
        // a '/' must match exactly.
        if (c != shortDate[i] && !(letter && c == shortDate[i] - (u'a' - u'A')))  // letters in either case
            return false;
    }
    return true;
}

// A short date written straight into its ten characters: the mask's own reading gives the same
// and builds a string per part.
QString shortDateText(const DateParts& parts, char16_t separator)
{
    // Needs a four-digit year, which the caller checks: each place is one division, 2024 giving 2,
    // 0, 2, 4. Any other year would not fit the fixed ten characters.
    QString out(10, Qt::Uninitialized);
    char16_t* text = reinterpret_cast<char16_t*>(out.data());
    text[0] = char16_t(u'0' + parts.day / 10);
    text[1] = char16_t(u'0' + parts.day % 10);
    text[2] = separator;
    text[3] = char16_t(u'0' + parts.month / 10);
    text[4] = char16_t(u'0' + parts.month % 10);
    text[5] = separator;
    text[6] = char16_t(u'0' + parts.year / 1000);
    text[7] = char16_t(u'0' + parts.year / 100 % 10);
    text[8] = char16_t(u'0' + parts.year / 10 % 10);
    text[9] = char16_t(u'0' + parts.year % 10);
    return out;
}

// The short dates last written, by the value's own bits and the separator: a listing shows the
// same issue and due dates row after row, and a kept text is shared instead of decoded and
// written again. Kept per thread, in a table of its own (not in the thread's static room).
struct KeptDate {
    // Zero bits are also those of a real value, 0.0, so an empty slot is told by its null text and
    // not by this field.
    std::uint64_t bits = 0;
    char16_t separator = 0;
    QString text;  // null: nothing kept
};

// Returns the place for the value, which may still hold another date; the caller must compare bits
// and separator before using the text.
KeptDate& keptDateSlot(DateTime value)
{
    // By the day's number: any 1,024 days running (nearly three years) each have a place.
    constexpr std::uint64_t Slots = 1024;
    thread_local std::unique_ptr<KeptDate[]> kept;
    if (!kept)
        kept = std::make_unique<KeptDate[]>(Slots);
    // The unsigned conversion gives negative day numbers a valid index, -1 taking slot 1023 next
    // to day 0 in slot 0. Days 1,024 apart share a slot: 45000 and 46024 both fall on 968, and the
    // later one written replaces the other.
    return kept[static_cast<std::uint64_t>(static_cast<std::int64_t>(value.days())) % Slots];
}

} // namespace

QString FormatDateTime(const QString& mask, DateTime value)
{
    // The mask is not kept in the slot, so only masks of this one shape may reach the table.
    if (isShortDateMask(mask)) {
        const auto bits = std::bit_cast<std::uint64_t>(value.days());
        const char16_t separator = formatSettings().dateSeparator.unicode();
        KeptDate& slot = keptDateSlot(value);
        // The separator is compared as well, so a text written with another one is not handed
        // back.
        if (slot.bits == bits && slot.separator == separator && !slot.text.isNull())
            return slot.text;
        const DateParts parts = value.decode();
        // A year of other than four digits takes the general road.
        if (parts.year >= 1000 && parts.year <= 9999) {
            // Text, bits and separator are replaced together; a year outside the range leaves the
            // slot as it was and goes on to the writer below.
            slot.text = shortDateText(parts, separator);
            slot.bits = bits;
            slot.separator = separator;
            return slot.text;
        }
    }
    const DateParts parts = value.decode();
    // Midnight is judged on the decoded parts down to the millisecond; it decides whether "c" adds
    // the time.
    DateTimeWriter writer{parts, value.dayOfWeek(),
                          parts.hour == 0 && parts.minute == 0 && parts.second == 0 &&
                              parts.millisecond == 0,
                          {}};
    // An empty mask reads as "c", the date with the time unless midnight.
    writer.write(mask.isEmpty() ? QStringLiteral("c") : mask, 0);
    return writer.out;
}

// Takes the kept-text path as long as the settings' short date has the dd/mm/yyyy shape.
QString DateToStr(DateTime value) { return FormatDateTime(formatSettings().shortDateFormat, value); }

QString TimeToStr(DateTime value) { return FormatDateTime(formatSettings().longTimeFormat, value); }

// Through "c", a value at midnight comes out as the date alone, with no trailing blank.
QString DateTimeToStr(DateTime value) { return FormatDateTime(QStringLiteral("c"), value); }

} // namespace torka
