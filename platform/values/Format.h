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
// - RoundHalfUp rounds halves away from zero to the given decimals, on the same
//   decimal text as FormatFloat.
// The decimal text of a double is its 15 significant digits, the precision a double
// holds faithfully: 1.005 and 0.285 * 100 (28.499999999999996) read as 1.005 and 28.5.
// FormatCurr and the Currency type work on the exact four decimals instead.
#pragma once

#include "platform/values/Currency.h"
#include "platform/values/DateTime.h"
#include "platform/values/FormatSettings.h"

#include <QString>
#include <cstdint>

namespace torka {

// Delphi masks: d dd ddd dddd (Portuguese day names) ddddd dddddd, m mm mmm mmmm
// (Portuguese month names), yy yyyy, h hh n nn s ss z zzz, t tt, am/pm a/p, "/" and
// ":" as the settings' separators, quoted literals; letters in either case
// ("DDMMYYYY", "HHNNSS"); m or mm right after h or hh is the minute ("hh:mm");
// "c" the short date and, when not midnight, the long time. Other characters are
// copied as they stand.
QString FormatDateTime(const QString& mask, DateTime value);
// Delphi masks: '0' digit, '#' optional digit, '.' decimal point, ',' thousands,
// "E+00" exponent, quoted literals, up to three sections "pos;neg;zero". An empty
// negative or zero section uses the positive one (with a leading '-' for negatives);
// a value that rounds to zero takes the zero section and shows no sign. An empty
// mask gives FloatToStr; NaN and infinities give "NAN", "INF", "-INF".
QString FormatFloat(const QString& mask, double value);
QString FormatCurr(const QString& mask, Currency value);

// The one look of each kind of number on the screens, the same in grids, edits and labels:
// - an amount: thousands grouped, two decimals ("1.234,50");
// - a quantity: thousands grouped, up to four decimals, none shown when whole ("5.120", "1.234,5");
// - a code (a key, a document or supplier number): its digits alone ("99999").
// The values round as FormatFloat does; a code keeps the whole part of its value.
enum class NumberKind { Amount, Quantity, Code };
QString FormatNumber(NumberKind kind, double value);
QString FormatNumber(NumberKind kind, Currency value);

std::int64_t Round(double value);
double RoundHalfUp(double value, int decimals);
std::int64_t Trunc(double value);

QString IntToStr(std::int64_t value);
// 15 significant digits, decimal ',', scientific ("1,5E20", "1E-6") only below
// 0,00001 or beyond 15 integer digits, as Delphi's FloatToStr (0.1 + 0.2 is "0,3").
QString FloatToStr(double value);
QString CurrToStr(Currency value);  // "1234,5", "-0,25", "10": no trailing zeros
QString DateToStr(DateTime value);
QString TimeToStr(DateTime value);
QString DateTimeToStr(DateTime value);

// Raise EConvertError ("'x' não é um valor inteiro válido", "'x' não é um valor de
// ponto flutuante válido", "'x' não é uma data válida", "'x' não é uma hora válida",
// "'x' não é uma data e hora válida"). Surrounding blanks are ignored.
std::int64_t StrToInt(const QString& text);
// ',' is the decimal separator and '.' groups thousands ("1.234,56", groups of three);
// without a ',' a single '.' is read as a decimal point ("1234.56"); "1,5E3" allowed.
double StrToFloat(const QString& text);
// Day, month and year in the short date order, "dd/mm/yyyy", also "d/m/yy" (a two-digit
// year falls within the 50 years around today, as TwoDigitYearCenturyWindow = 50) and
// "d/m" (this year).
DateTime StrToDate(const QString& text);
DateTime StrToTime(const QString& text);     // "hh:nn[:ss[,zzz]]"
DateTime StrToDateTime(const QString& text); // date, then optional time; or a time alone
// The forms that return a fallback instead of raising.
std::int64_t StrToIntDef(const QString& text, std::int64_t fallback);
double StrToFloatDef(const QString& text, double fallback);

} // namespace torka
