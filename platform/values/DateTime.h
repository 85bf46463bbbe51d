// Date and time as the original's TDateTime: days since 30/12/1899 plus the
// fraction of the day. Arithmetic is in days (0.125 is three hours); a negative
// value counts days before the epoch and its fraction is still the time of day.
// Times are kept to the millisecond: values built from parts are exact to 1 ms, and
// decoding rounds to the nearest millisecond (23:59:59.9996 reads as the next day).
// Dates run from 01/01/0001 to 31/12/9999; decoding a value outside raises EConvertError.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <compare>
#include <cstdint>

namespace torka {

struct DateParts {
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
};

class DateTime {
public:
    constexpr DateTime() = default;
    constexpr explicit DateTime(double days) : days_(days) {}

    // Raise EConvertError on an invalid date or time.
    static DateTime fromDate(int year, int month, int day);
    static DateTime fromParts(const DateParts& parts);
    static DateTime fromTime(int hour, int minute, int second, int millisecond = 0);
    static DateTime fromQDate(const QDate& date);
    static DateTime fromQDateTime(const QDateTime& dateTime);
    static DateTime now();
    static DateTime today();

    constexpr double days() const { return days_; }
    DateTime datePart() const;   // midnight of the same day
    DateTime timePart() const;   // the time of day alone (0 <= value < 1)
    DateParts decode() const;
    int dayOfWeek() const;       // 1 = Sunday ... 7 = Saturday, as DayOfWeek
    QDate toQDate() const;
    QDateTime toQDateTime() const;  // local time, no time zone conversion

    DateTime operator+(double days) const { return DateTime(days_ + days); }
    DateTime operator-(double days) const { return DateTime(days_ - days); }
    double operator-(DateTime other) const { return days_ - other.days_; }
    constexpr auto operator<=>(const DateTime&) const = default;

private:
    double days_ = 0.0;
};

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
// The same day and time some months later (or earlier); the day is clamped to the
// end of a shorter month (31/01 + 1 month is 28/02 or 29/02), as IncMonth.
DateTime IncMonth(DateTime value, int months = 1);

} // namespace torka
