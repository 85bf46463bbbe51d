// Dates: civil-date arithmetic in days, SYSDATE, ADD_MONTHS, LAST_DAY, MONTHS_BETWEEN, EXTRACT.
#include "platform/db/dialect/OracleFunctionsPrivate.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <ctime>
#include <vector>

namespace torka::db::oracle {

using namespace functions;

std::optional<CivilTime> parseIsoDate(std::string_view s)
{
    // YYYY-MM-DD[( |T)HH:MM[:SS[.fff]]]
    auto digits = [&](size_t at, size_t n, int& out) {
        if (at + n > s.size())
            return false;
        int v = 0;
        for (size_t k = 0; k < n; ++k) {
            const char c = s[at + k];
            if (c < '0' || c > '9')
                return false;
            v = v * 10 + (c - '0');
        }
        out = v;
        return true;
    };
    CivilTime t;
    if (s.size() < 10 || s[4] != '-' || s[7] != '-' || !digits(0, 4, t.year) || !digits(5, 2, t.month) ||
        !digits(8, 2, t.day))
        return std::nullopt;
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > monthDays(t.year, t.month))
        return std::nullopt;
    if (s.size() == 10)
        return t;
    if (s.size() < 16 || (s[10] != ' ' && s[10] != 'T') || s[13] != ':' || !digits(11, 2, t.hour) ||
        !digits(14, 2, t.minute))
        return std::nullopt;
    if (s.size() >= 19) {
        if (s[16] != ':' || !digits(17, 2, t.second))
            return std::nullopt;
        if (s.size() > 19 && s[19] != '.')
            return std::nullopt;
    } else if (s.size() != 16) {
        return std::nullopt;
    }
    if (t.hour > 23 || t.minute > 59 || t.second > 59)
        return std::nullopt;
    return t;
}

std::string isoDate(const CivilTime& t)
{
    // Written by hand for the usual ranges: a list asks this of every row, and the
    // formatted print costs more than the rest of a date function.
    const auto inRange = [](int v, int top) { return v >= 0 && v <= top; };
    if (inRange(t.year, 9999) && inRange(t.month, 99) && inRange(t.day, 99) && inRange(t.hour, 99) &&
        inRange(t.minute, 99) && inRange(t.second, 99)) {
        std::string text = "0000-00-00 00:00:00";
        const auto two = [&text](std::size_t at, int v) {
            text[at] = static_cast<char>('0' + v / 10);
            text[at + 1] = static_cast<char>('0' + v % 10);
        };
        two(0, t.year / 100);
        two(2, t.year % 100);
        two(5, t.month);
        two(8, t.day);
        two(11, t.hour);
        two(14, t.minute);
        two(17, t.second);
        return text;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return buf;
}

namespace functions {

long long daysFromCivil(int y, int m, int d)
{
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

void civilFromDays(long long z, int& y, int& m, int& d)
{
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long yy = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int monthDays(int y, int m)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && leap(y) ? 29 : days[m - 1];
}

// Seconds since 0000-03-01-ish epoch (days * 86400 + time): exact integer arithmetic.
long long toSeconds(const CivilTime& t)
{
    return daysFromCivil(t.year, t.month, t.day) * 86400LL + t.hour * 3600 + t.minute * 60 + t.second;
}

CivilTime fromSeconds(long long s)
{
    long long days = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
    long long rest = s - days * 86400;
    CivilTime t;
    civilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest / 60 % 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

int dayOfWeek(const CivilTime& t)  // 1 = Sunday
{
    long long z = daysFromCivil(t.year, t.month, t.day);  // 1970-01-01 was a Thursday
    int w = static_cast<int>(((z % 7) + 7 + 4) % 7);     // 0 = Sunday
    return w + 1;
}

namespace {

ORA_FUNCTION(oraSysdate)
{
    (void)argc;
    (void)argv;
    resultText(ctx, sessionOf(ctx).sysdate());
}

CivilTime requireDate(sqlite3_value* v, const OracleSession& s)
{
    if (auto d = dateOf(v))
        return *d;
    if (sqlite3_value_type(v) == SQLITE_TEXT)
        return parseDate(textOf(v), s.nls.dateFormat, s);
    oraFail("ORA-00932: inconsistent datatypes: expected DATE got NUMBER");
}

ORA_FUNCTION(oraAddMonths)
{
    (void)argc;
    guarded(ctx, [&] {
        ANY_NULL_RETURNS_NULL
        const OracleSession& s = sessionOf(ctx);
        CivilTime t = requireDate(argv[0], s);
        const long long months = static_cast<long long>(realOf(argv[1], s));
        const bool lastDay = t.day == monthDays(t.year, t.month);
        long long index = t.year * 12LL + (t.month - 1) + months;
        t.year = static_cast<int>(index / 12);
        t.month = static_cast<int>(index % 12) + 1;
        // The last day of a month goes to the last day of the other month.
        if (lastDay || t.day > monthDays(t.year, t.month))
            t.day = monthDays(t.year, t.month);
        resultDate(ctx, t);
    });
}

ORA_FUNCTION(oraLastDay)
{
    (void)argc;
    guarded(ctx, [&] {
        ANY_NULL_RETURNS_NULL
        CivilTime t = requireDate(argv[0], sessionOf(ctx));
        t.day = monthDays(t.year, t.month);
        resultDate(ctx, t);
    });
}

ORA_FUNCTION(oraMonthsBetween)
{
    (void)argc;
    guarded(ctx, [&] {
        ANY_NULL_RETURNS_NULL
        const OracleSession& s = sessionOf(ctx);
        const CivilTime a = requireDate(argv[0], s), b = requireDate(argv[1], s);
        const long long months = (a.year - b.year) * 12LL + (a.month - b.month);
        const bool aLast = a.day == monthDays(a.year, a.month), bLast = b.day == monthDays(b.year, b.month);
        if (a.day == b.day || (aLast && bLast)) {
            sqlite3_result_int64(ctx, months);
            return;
        }
        const double secondsA = a.hour * 3600 + a.minute * 60 + a.second;
        const double secondsB = b.hour * 3600 + b.minute * 60 + b.second;
        const double fraction = ((a.day - b.day) + (secondsA - secondsB) / 86400.0) / 31.0;
        sqlite3_result_double(ctx, static_cast<double>(months) + fraction);
    });
}

ORA_FUNCTION(oraExtract)
{
    (void)argc;
    guarded(ctx, [&] {
        ANY_NULL_RETURNS_NULL
        const CivilTime t = requireDate(argv[1], sessionOf(ctx));
        const std::string field = textOf(argv[0]);
        const int v = field == "YEAR" ? t.year : field == "MONTH" ? t.month : field == "DAY" ? t.day
                      : field == "HOUR" ? t.hour : field == "MINUTE" ? t.minute : t.second;
        sqlite3_result_int64(ctx, v);
    });
}

} // namespace

std::span<const FunctionDefinition> dateFunctions()
{
    static const FunctionDefinition definitions[] = {
        {"ora_sysdate", 0, oraSysdate, false},
        {"ora_add_months", 2, oraAddMonths, true},
        {"ora_last_day", 1, oraLastDay, true},
        {"ora_months_between", 2, oraMonthsBetween, true},
        {"ora_extract", 2, oraExtract, true},
    };
    return definitions;
}

} // namespace functions

} // namespace torka::db::oracle
