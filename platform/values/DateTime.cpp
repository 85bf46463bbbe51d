#include "platform/values/DateTime.h"

#include "platform/values/Exceptions.h"

#include <cmath>

namespace torka {

namespace {

constexpr qint64 EpochJulianDay = 2415019;  // 30/12/1899
constexpr qint64 MsPerDay = 86400000;
// 01/01/0001 and 31/12/9999, the range of the original's dates.
constexpr double MinDays = -693593.0;
constexpr double MaxDays = 2958466.0;

// Day number and time of day, with the convention that a negative day's fraction
// is still the time of day (-1.25 is 29/12/1899 06:00).
double compose(qint64 day, qint64 msOfDay)
{
    const double time = static_cast<double>(msOfDay) / MsPerDay;
    return day >= 0 ? static_cast<double>(day) + time : static_cast<double>(day) - time;
}

qint64 dayNumber(int year, int month, int day)
{
    if (year < 1 || year > 9999 || !QDate::isValid(year, month, day))
        throw EConvertError(QStringLiteral("Data inválida: %1/%2/%3")
                                .arg(day, 2, 10, QChar(u'0'))
                                .arg(month, 2, 10, QChar(u'0'))
                                .arg(year, 4, 10, QChar(u'0')));
    return QDate(year, month, day).toJulianDay() - EpochJulianDay;
}

qint64 msOfDay(int hour, int minute, int second, int millisecond)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
        millisecond < 0 || millisecond > 999)
        throw EConvertError(QStringLiteral("Hora inválida: %1:%2:%3.%4")
                                .arg(hour, 2, 10, QChar(u'0'))
                                .arg(minute, 2, 10, QChar(u'0'))
                                .arg(second, 2, 10, QChar(u'0'))
                                .arg(millisecond, 3, 10, QChar(u'0')));
    return ((hour * 60LL + minute) * 60 + second) * 1000 + millisecond;
}

struct Split {
    qint64 day;
    qint64 ms;
};

Split split(double days)
{
    if (!std::isfinite(days) || days < MinDays || days >= MaxDays)
        throw EConvertError(QStringLiteral("Valor de data e hora inválido: %1").arg(days));
    double whole = 0;
    const double fraction = std::modf(days, &whole);
    Split result{static_cast<qint64>(whole), std::llround(std::fabs(fraction) * MsPerDay)};
    if (result.ms >= MsPerDay) {  // rounds up to the next midnight
        result.ms -= MsPerDay;
        ++result.day;
    }
    return result;
}

// The day, month and year of a day number, in the proleptic Gregorian calendar QDate uses:
// the civil-from-days reckoning over 400-year eras (146,097 days each), counted from 1 March so
// that the leap day ends the year. Asking QDate for the year, month and day works the date out
// once for each, and a listing decodes every date of every row.
void CivilDate(qint64 dayNumber, DateParts& parts)
{
    constexpr qint64 DaysFromMarchZeroToEpoch = 693899;  // 0000-03-01 to 1899-12-30
    const qint64 z = dayNumber + DaysFromMarchZeroToEpoch;
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const qint64 dayOfEra = z - era * 146097;                                                         // [0, 146096]
    const qint64 yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;  // [0, 399]
    const qint64 dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);            // [0, 365]
    const qint64 monthFromMarch = (5 * dayOfYear + 2) / 153;                                          // [0, 11]
    parts.day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    parts.month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    parts.year = static_cast<int>(yearOfEra + era * 400 + (parts.month <= 2));
}

} // namespace

DateTime DateTime::fromDate(int year, int month, int day)
{
    return DateTime(static_cast<double>(dayNumber(year, month, day)));
}

DateTime DateTime::fromParts(const DateParts& p)
{
    const qint64 day = dayNumber(p.year, p.month, p.day);
    return DateTime(compose(day, msOfDay(p.hour, p.minute, p.second, p.millisecond)));
}

DateTime DateTime::fromTime(int hour, int minute, int second, int millisecond)
{
    return DateTime(compose(0, msOfDay(hour, minute, second, millisecond)));
}

DateTime DateTime::fromQDate(const QDate& date)
{
    if (!date.isValid())
        throw EConvertError(QStringLiteral("Data inválida"));
    return fromDate(date.year(), date.month(), date.day());
}

DateTime DateTime::fromQDateTime(const QDateTime& dateTime)
{
    if (!dateTime.isValid())
        throw EConvertError(QStringLiteral("Data e hora inválida"));
    const QDate date = dateTime.date();
    const QTime time = dateTime.time();
    return fromParts({date.year(), date.month(), date.day(), time.hour(), time.minute(),
                      time.second(), time.msec()});
}

DateTime DateTime::now() { return fromQDateTime(QDateTime::currentDateTime()); }

DateTime DateTime::today() { return fromQDate(QDate::currentDate()); }

DateTime DateTime::datePart() const { return DateTime(std::trunc(days_)); }

DateTime DateTime::timePart() const { return DateTime(std::fabs(days_ - std::trunc(days_))); }

DateParts DateTime::decode() const
{
    const Split s = split(days_);
    DateParts parts;
    CivilDate(s.day, parts);
    parts.hour = static_cast<int>(s.ms / 3600000);
    parts.minute = static_cast<int>(s.ms / 60000 % 60);
    parts.second = static_cast<int>(s.ms / 1000 % 60);
    parts.millisecond = static_cast<int>(s.ms % 1000);
    return parts;
}

int DateTime::dayOfWeek() const { return toQDate().dayOfWeek() % 7 + 1; }

QDate DateTime::toQDate() const
{
    return QDate::fromJulianDay(EpochJulianDay + split(days_).day);
}

QDateTime DateTime::toQDateTime() const
{
    const DateParts p = decode();
    return QDateTime(QDate(p.year, p.month, p.day),
                     QTime(p.hour, p.minute, p.second, p.millisecond));
}

bool IsLeapYear(int year) { return QDate::isLeapYear(year); }

int DaysInMonth(int year, int month)
{
    static constexpr int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        throw EConvertError(QStringLiteral("Mês inválido: %1").arg(month));
    return month == 2 && IsLeapYear(year) ? 29 : Days[month - 1];
}

DateTime IncMonth(DateTime value, int months)
{
    const Split s = split(value.days());
    const QDate date = QDate::fromJulianDay(EpochJulianDay + s.day);
    const int index = date.year() * 12 + (date.month() - 1) + months;
    const int year = index / 12;
    const int month = index % 12 + 1;
    const int day = std::min(date.day(), DaysInMonth(year, month));
    return DateTime(compose(dayNumber(year, month, day), s.ms));
}

} // namespace torka
