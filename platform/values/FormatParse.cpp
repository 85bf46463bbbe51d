// Text read back as numbers, dates and times (StrToInt, StrToFloat, StrToDate ... and their
// defaults), raising EConvertError on what does not read.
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
// From text

namespace {

// Every StrTo... function here that cannot read its text ends in this call, which shows the text
// as the caller gave it, untrimmed.
[[noreturn]] void invalid(const char* what, const QString& text)
{
    // Both values go into one arg call, so a "%2" inside the text is printed as it stands and not
    // filled in.
    throw EConvertError(QStringLiteral("'%1' %2").arg(text, QString::fromUtf8(what)));
}

// Accepts ASCII digits only: a sign, a blank, a digit of another script or an empty text fails.
bool allDigits(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// Returns nullopt instead of raising, so that StrToDateTime can report the whole text and not just
// its date half.
std::optional<DateTime> parseDate(const QString& input)
{
    const FormatSettings& settings = formatSettings();
    const QStringList parts = input.trimmed().split(settings.dateSeparator);
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    // At most four digits a part, so toInt below cannot overflow; an empty part, as in "1//2024",
    // is refused here.
    for (const QString& part : parts)
        if (!allDigits(part.trimmed()) || part.trimmed().size() > 4)
            return std::nullopt;
    // Order of day, month and year in the short date format.
    QString order;
    // Keeps the first appearance of each letter: "dd/mm/yyyy" gives "DMY", and "yyyy-mm-dd" gives
    // "YMD".
    for (QChar c : settings.shortDateFormat) {
        const QChar u = c.toUpper();
        if ((u == u'D' || u == u'M' || u == u'Y') && !order.contains(u))
            order += u;
    }
    if (order.size() != 3)
        order = QStringLiteral("DMY");
    const int currentYear = QDate::currentDate().year();
    int day = 0, month = 0, year = currentYear;
    qsizetype next = 0;
    // With two parts the year's place is skipped without using up a part, so "5/3" under "DMY" is
    // 5 March of the current year.
    for (QChar field : order) {
        if (parts.size() == 2 && field == u'Y')
            continue;
        const QString part = parts[next++].trimmed();
        const int value = part.toInt();
        if (field == u'D')
            day = value;
        else if (field == u'M')
            month = value;
        else {
            year = value;
            // The digits typed decide, not the value: "0099" stays year 99, while "99" goes
            // through the window.
            if (part.size() <= 2) {
                // Within 50 years of today, as TwoDigitYearCenturyWindow = 50.
                const int century = currentYear - 50;
                // With 2025 as the current year the window starts at 1975: "80" gives 1980, while
                // "30" gives 1930, which lies before it and becomes 2030.
                year += century / 100 * 100;
                if (year < century)
                    year += 100;
            }
        }
    }
    // Also refuses days the month does not have, such as 31/02, and a day or month of 0.
    if (year < 1 || year > 9999 || !QDate::isValid(year, month, day))
        return std::nullopt;
    return DateTime::fromDate(year, month, day);
}

// Reads hours and minutes, with optional seconds, a fraction of them and an am/pm ending; nullopt
// on anything else.
std::optional<DateTime> parseTime(const QString& input)
{
    const FormatSettings& settings = formatSettings();
    QString text = input.trimmed();
    int hourShift = -1;  // -1: 24-hour text; 0: am; 12: pm
    if (text.endsWith(QLatin1String("am"), Qt::CaseInsensitive) ||
        text.endsWith(QLatin1String("pm"), Qt::CaseInsensitive)) {
        hourShift = text.endsWith(QLatin1String("pm"), Qt::CaseInsensitive) ? 12 : 0;
        text.chop(2);
        text = text.trimmed();
    }
    const QStringList parts = text.split(settings.timeSeparator);
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    int values[3] = {0, 0, 0};
    int millisecond = 0;
    for (qsizetype k = 0; k < parts.size(); ++k) {
        QString part = parts[k];
        if (k == 2) {
            // Either separator may open the fraction; indexOf gives -1 for the one that is absent,
            // so max picks the one found.
            const qsizetype point = std::max(part.indexOf(settings.decimalSeparator),
                                             part.indexOf(u'.'));
            if (point >= 0) {
                const QString fraction = part.mid(point + 1);
                if (!allDigits(fraction) || fraction.size() > 3)
                    return std::nullopt;
                // Padded on the right, because the digits are a fraction: "5" is 500 milliseconds
                // and "05" is 50.
                millisecond = fraction.leftJustified(3, u'0').toInt();
                part = part.left(point);
            }
        }
        if (!allDigits(part) || part.size() > 2)
            return std::nullopt;
        values[k] = part.toInt();
    }
    int hour = values[0];
    if (hourShift >= 0) {
        if (hour < 1 || hour > 12)
            return std::nullopt;
        // The remainder turns 12 into 0 before the shift: 12 am is hour 0, 12 pm is 12 and 3 pm is
        // 15.
        hour = hour % 12 + hourShift;
    }
    if (hour > 23 || values[1] > 59 || values[2] > 59)
        return std::nullopt;
    return DateTime::fromTime(hour, values[1], values[2], millisecond);
}

} // namespace

std::int64_t StrToInt(const QString& text)
{
    const QString trimmed = text.trimmed();
    bool ok = false;
    qint64 value = 0;
    QString digits = trimmed;
    if (digits.startsWith(u'+'))
        digits.remove(0, 1);
    // toLongLong clears ok when the number does not fit 64 bits, so overflow raises the same error
    // as text that is not a number.
    if (allDigits(digits.startsWith(u'-') ? digits.mid(1) : digits))
        value = digits.toLongLong(&ok);
    if (!ok)
        invalid("não é um valor inteiro válido", text);
    return value;
}

double StrToFloat(const QString& text)
{
    const FormatSettings& settings = formatSettings();
    const auto decimal =
        detail::parseDecimal(text, settings.decimalSeparator, settings.thousandSeparator, true);
    if (!decimal)
        invalid("não é um valor de ponto flutuante válido", text);
    const double value = detail::decimalToDouble(*decimal);
    // An infinite result is refused too, so callers only ever get a finite number.
    if (!std::isfinite(value))
        invalid("não é um valor de ponto flutuante válido", text);
    return value;
}

DateTime StrToDate(const QString& text)
{
    const auto value = parseDate(text);
    if (!value)
        invalid("não é uma data válida", text);
    return *value;
}

DateTime StrToTime(const QString& text)
{
    const auto value = parseTime(text);
    if (!value)
        invalid("não é uma hora válida", text);
    return *value;
}

DateTime StrToDateTime(const QString& text)
{
    // Without a blank the date separator decides how the text is read; otherwise the first blank
    // parts date from time, and both halves must read.
    const QString trimmed = text.trimmed();
    const qsizetype space = trimmed.indexOf(u' ');
    std::optional<DateTime> value;
    if (space < 0) {
        value = trimmed.contains(formatSettings().dateSeparator) ? parseDate(trimmed)
                                                                  : parseTime(trimmed);
    } else {
        const auto date = parseDate(trimmed.left(space));
        const auto time = parseTime(trimmed.mid(space + 1));
        // In a negative day count the time of day moves away from zero: day -2 at 06:00 is -2.25,
        // not -1.75.
        if (date && time)
            value = DateTime(date->days() < 0 ? date->days() - time->days()
                                              : date->days() + time->days());
    }
    if (!value)
        invalid("não é uma data e hora válida", text);
    return *value;
}

std::int64_t StrToIntDef(const QString& text, std::int64_t fallback)
{
    // Only EConvertError gives the fallback; any other exception passes through to the caller.
    try {
        return StrToInt(text);
    } catch (const EConvertError&) {
        return fallback;
    }
}

double StrToFloatDef(const QString& text, double fallback)
{
    try {
        return StrToFloat(text);
    } catch (const EConvertError&) {
        return fallback;
    }
}

} // namespace torka
