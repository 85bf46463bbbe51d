// Format settings and the formatting/parsing routines of the run-time library.
//
// Settings are fixed when the library loads: short date "dd/mm/yyyy", date
// separator '/', time separator ':', decimal separator ',', thousands '.'.
// File names and fixed-width texts built from dates and numbers depend on them.
//
// Rounding, stated once for the whole library:
// - FormatFloat and FormatCurr round halves away from zero at the mask's last
//   digit (FormatFloat("0.00", 2.345) is "2,35"), working from the decimal text
//   of the value so that 1.005 formats as "1,01", as a user reading the figure expects.
// - Round rounds halves to even (Round(2.5) is 2, Round(3.5) is 4), as Delphi's Round.
// - RoundHalfUp rounds halves away from zero to the given decimals.
#pragma once

#include "platform/values/Currency.h"
#include "platform/values/DateTime.h"

#include <QString>
#include <cstdint>

namespace torka {

struct FormatSettings {
    QString shortDateFormat = QStringLiteral("dd/mm/yyyy");
    QString longTimeFormat = QStringLiteral("hh:nn:ss");
    QChar dateSeparator = u'/';
    QChar timeSeparator = u':';
    QChar decimalSeparator = u',';
    QChar thousandSeparator = u'.';
};

// The library's settings (one instance, set at load).
FormatSettings& formatSettings();

// Delphi masks: d dd ddd dddd m mm mmm mmmm yy yyyy h hh n nn s ss z zzz, am/pm,
// "/" and ":" as the settings' separators, quoted literals; letters in either case
// ("DDMMYYYY", "HHNNSS"); "c" the short date and, when not midnight, the time.
QString FormatDateTime(const QString& mask, DateTime value);
// Delphi masks: '0' digit, '#' optional digit, '.' decimal point, ',' thousands,
// "E+00" exponent, quoted literals, up to three sections "pos;neg;zero".
QString FormatFloat(const QString& mask, double value);
QString FormatCurr(const QString& mask, Currency value);

std::int64_t Round(double value);
double RoundHalfUp(double value, int decimals);
std::int64_t Trunc(double value);

QString IntToStr(std::int64_t value);
QString FloatToStr(double value);   // shortest text that reads back, decimal ','
QString CurrToStr(Currency value);
QString DateToStr(DateTime value);
QString TimeToStr(DateTime value);
QString DateTimeToStr(DateTime value);

// Raise EConvertError ("'x' não é um valor inteiro válido" and the like).
std::int64_t StrToInt(const QString& text);
double StrToFloat(const QString& text);      // accepts ',' as decimal, '.' as thousands
DateTime StrToDate(const QString& text);     // "dd/mm/yyyy", also "d/m/yy"
DateTime StrToTime(const QString& text);     // "hh:nn[:ss]"
DateTime StrToDateTime(const QString& text); // date, then optional time
// The forms that return a fallback instead of raising.
std::int64_t StrToIntDef(const QString& text, std::int64_t fallback);
double StrToFloatDef(const QString& text, double fallback);

} // namespace torka
