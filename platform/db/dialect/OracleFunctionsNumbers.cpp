// Numbers: exact decimal arithmetic, + - * / on numbers and dates, TRUNC, ROUND, MOD, ABS, SIGN, FLOOR, CEIL, SQRT, POWER.
#include "platform/db/dialect/OracleFunctionsPrivate.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <ctime>
#include <vector>

namespace torka::db::oracle {

using namespace functions;

namespace functions {

// Reads "-12.5", "1e3", "  7 " (blanks around); decimal may be ',' (NLS) or '.'.
std::optional<Decimal> parseDecimal(std::string_view s, char decimal)
{
    size_t i = 0, n = s.size();
    // The cast to unsigned char is needed because isspace is undefined for negative values, which
    // a plain char holds for bytes above 127.
    while (i < n && std::isspace(static_cast<unsigned char>(s[i])))
        ++i;
    while (n > i && std::isspace(static_cast<unsigned char>(s[n - 1])))
        --n;
    Decimal d;
    if (i < n && (s[i] == '-' || s[i] == '+')) {
        d.negative = s[i] == '-';
        ++i;
    }
    std::string digits;
    int scale = 0;
    bool point = false, any = false;
    // Gathers the digits without the point and counts in scale those after it, so "12.50" becomes
    // "1250" with scale 2. A second point ends the loop, and the check for leftover characters
    // then rejects a text such as "1.2.3".
    for (; i < n; ++i) {
        const char c = s[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            digits += c;
            any = true;
            if (point)
                ++scale;
        } else if ((c == '.' || c == decimal) && !point) {
            point = true;
        } else {
            break;
        }
    }
    // Blank texts, a lone sign and a lone point have no digit and are not numbers. "5." and ".5"
    // pass.
    if (!any)
        return std::nullopt;
    int exponent = 0;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool negExp = false;
        if (i < n && (s[i] == '-' || s[i] == '+'))
            negExp = s[i++] == '-';
        bool expDigits = false;
        for (; i < n && std::isdigit(static_cast<unsigned char>(s[i])); ++i) {
            exponent = exponent * 10 + (s[i] - '0');
            expDigits = true;
            // Testing after each digit keeps the int from overflowing and limits the zeros
            // appended below: "1e400" is read, "1e401" is refused.
            if (exponent > 400)
                return std::nullopt;
        }
        if (!expDigits)
            return std::nullopt;
        if (negExp)
            exponent = -exponent;
    }
    // The whole text must have been consumed, so "12abc" gives nothing rather than 12.
    if (i != n)
        return std::nullopt;
    // The exponent only moves the point. "1.5e3" has digits "15" and scale 1 - 3 = -2, so two
    // zeros are appended and it becomes 1500 with scale 0. "1.5e-3" gets scale 4, and normalize()
    // pads the digits to "00015", which reads as 0.0015.
    scale -= exponent;
    if (scale < 0) {
        digits.append(static_cast<size_t>(-scale), '0');
        scale = 0;
    }
    d.digits = digits.empty() ? "0" : digits;
    d.scale = scale;
    d.normalize();
    return d;
}

// The minus sign is cut from the text instead of negating v, because the smallest long long has no
// positive counterpart.
Decimal fromInteger(long long v)
{
    Decimal d;
    d.negative = v < 0;
    d.digits = v < 0 ? std::to_string(v).substr(1) : std::to_string(v);
    return d;
}

// Passing through 15 significant digits drops binary noise: 0.1 + 0.2 is held as
// 0.30000000000000004 and comes out as 0.3. The format may write an exponent, as in "1e+20", which
// parseDecimal reads.
Decimal fromReal(double v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return *parseDecimal(buf);
}

// Gives both numbers the same scale by appending zeros to the one with fewer decimals, so their
// digit strings can be handled as integers. 1.5 and 2.25 become "150" and "225", both with scale
// 2. The values do not change, but the padded one is no longer normalized.
void align(Decimal& a, Decimal& b)
{
    while (a.scale < b.scale) {
        a.digits += '0';
        ++a.scale;
    }
    while (b.scale < a.scale) {
        b.digits += '0';
        ++b.scale;
    }
}

// A longer string counts as the larger number, so neither side may carry spare leading zeros.
// Normalized numbers still meet this after align(): 0.5 and 0.25 become "050" and "025", equal in
// length, and are then compared as text.
int compareMagnitude(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare(b) < 0 ? -1 : a.compare(b) > 0 ? 1 : 0;
}

std::string addMagnitude(const std::string& a, const std::string& b)
{
    std::string r;
    int carry = 0;
    // Works from the last digit backwards and continues while a carry is left, so "99" + "1" grows
    // to "100". The digits are collected in reverse and turned round at the end.
    for (size_t i = 0; i < std::max(a.size(), b.size()) || carry; ++i) {
        int x = carry;
        if (i < a.size())
            x += a[a.size() - 1 - i] - '0';
        if (i < b.size())
            x += b[b.size() - 1 - i] - '0';
        r += static_cast<char>('0' + x % 10);
        carry = x / 10;
    }
    std::reverse(r.begin(), r.end());
    return r;
}

// If a were smaller, the last borrow would be lost and the result wrong, so add() compares first.
// The result keeps the length of a, as in "100" - "99" = "001"; the caller's normalize() removes
// the zeros.
std::string subMagnitude(const std::string& a, const std::string& b)  // a >= b
{
    std::string r;
    int borrow = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        int x = a[a.size() - 1 - i] - '0' - borrow;
        if (i < b.size())
            x -= b[b.size() - 1 - i] - '0';
        borrow = x < 0;
        if (x < 0)
            x += 10;
        r += static_cast<char>('0' + x);
    }
    std::reverse(r.begin(), r.end());
    return r;
}

// Takes copies because align() changes both. Equal signs add the magnitudes; otherwise the smaller
// is taken from the larger, whose sign wins: -3 + 5 computes 5 - 3 and keeps the plus. When the
// two cancel out, normalize() clears the sign of the zero.
Decimal add(Decimal a, Decimal b)
{
    align(a, b);
    Decimal r;
    r.scale = a.scale;
    if (a.negative == b.negative) {
        r.digits = addMagnitude(a.digits, b.digits);
        r.negative = a.negative;
    } else if (compareMagnitude(a.digits, b.digits) >= 0) {
        r.digits = subMagnitude(a.digits, b.digits);
        r.negative = a.negative;
    } else {
        r.digits = subMagnitude(b.digits, a.digits);
        r.negative = b.negative;
    }
    r.normalize();
    return r;
}

Decimal mul(const Decimal& a, const Decimal& b)
{
    // A product has at most as many digits as both factors together. Columns are summed first and
    // the carries moved left afterwards: 12 * 34 gives 0, 3, 10, 8, then 0, 4, 0, 8, and
    // normalize() drops the leading zero to leave 408.
    std::vector<int> acc(a.digits.size() + b.digits.size(), 0);
    for (size_t i = 0; i < a.digits.size(); ++i)
        for (size_t j = 0; j < b.digits.size(); ++j)
            acc[i + j + 1] += (a.digits[i] - '0') * (b.digits[j] - '0');
    for (size_t k = acc.size() - 1; k > 0; --k) {
        acc[k - 1] += acc[k] / 10;
        acc[k] %= 10;
    }
    Decimal r;
    r.digits.clear();
    for (int x : acc)
        r.digits += static_cast<char>('0' + x);
    // Decimals add up in a product: 0.5 * 0.5 is 25 with scale 2, which is 0.25.
    r.scale = a.scale + b.scale;
    r.negative = a.negative != b.negative;
    r.normalize();
    return r;
}

// Rounds half away from zero to `places` digits after the point (may be negative).
Decimal roundDecimal(Decimal d, int places, bool truncate)
{
    if (d.scale <= places)
        return d;
    // The number of digits to cut from the end. For 1.25 to one place it is 1: the cut digit 5
    // rounds "12" up to "13", giving 1.3.
    const int drop = d.scale - places;
    std::string digits = d.digits;
    // One digit must remain in front of the cut. Rounding 7 to -1 places pads it to "07", cuts the
    // 7 and raises "0" to "1", which becomes 10 below.
    while (static_cast<int>(digits.size()) < drop + 1)
        digits.insert(digits.begin(), '0');
    // Only the first dropped digit decides. The sign plays no part, which is why -2.5 goes to -3.
    const bool up = !truncate && digits[digits.size() - static_cast<size_t>(drop)] >= '5';
    digits.resize(digits.size() - static_cast<size_t>(drop));
    if (up)
        digits = addMagnitude(digits, "1");
    Decimal r;
    r.negative = d.negative;
    r.digits = digits;
    r.scale = places;
    // Negative places cut whole digits, so zeros put the size back: 1250 to -2 places is cut to
    // "12", raised to "13" and restored to 1300.
    if (places < 0) {
        r.digits.append(static_cast<size_t>(-places), '0');
        r.scale = 0;
    }
    r.normalize();
    return r;
}

namespace {

enum class Op { Add, Sub, Mul, Div };

// Tries the cases in a fixed order: nulls, dates, two integers, division, reals, and finally exact
// decimals. Each case that applies sets the result and returns; only an integer overflow falls
// through to a later one.
void arithmetic(sqlite3_context* ctx, sqlite3_value* a, sqlite3_value* b, Op op)
{
    if (isNull(a) || isNull(b)) {
        sqlite3_result_null(ctx);
        return;
    }
    const OracleSession& s = sessionOf(ctx);
    if (op == Op::Add || op == Op::Sub) {
        auto da = dateOf(a);
        auto db = dateOf(b);
        if (da && db) {
            if (op == Op::Add)
                oraFail("ORA-00975: date + date not allowed");
            const long long seconds = toSeconds(*da) - toSeconds(*db);
            // Whole days are returned as an integer and anything else as a fraction of a day, so
            // 12 hours give 0.5.
            if (seconds % 86400 == 0)
                sqlite3_result_int64(ctx, seconds / 86400);
            else
                sqlite3_result_double(ctx, static_cast<double>(seconds) / 86400.0);
            return;
        }
        // Exactly one side is a date here. The number may stand on either side of a plus, but a
        // date cannot be subtracted from a number.
        if (da || db) {
            if (db && op == Op::Sub)
                oraFail("ORA-00932: inconsistent datatypes: expected NUMBER got DATE");
            const CivilTime& date = da ? *da : *db;
            const double days = realOf(da ? b : a, s);
            // Rounding to whole seconds absorbs the error of fractions such as 1/24, which has no
            // exact binary form but must add 3600 seconds.
            const long long delta = std::llround(days * 86400.0);
            resultDate(ctx, fromSeconds(toSeconds(date) + (op == Op::Add ? delta : -delta)));
            return;
        }
    }
    if (isExactInteger(a) && isExactInteger(b)) {
        const long long x = sqlite3_value_int64(a), y = sqlite3_value_int64(b);
        long long r = 0;
        bool overflow = false;
        switch (op) {
        case Op::Add:
            // The builtin reports overflow instead of wrapping. The result is then ignored and the
            // operation repeated with decimals at the end.
            overflow = __builtin_add_overflow(x, y, &r);
            break;
        case Op::Sub:
            overflow = __builtin_sub_overflow(x, y, &r);
            break;
        case Op::Mul:
            overflow = __builtin_mul_overflow(x, y, &r);
            break;
        // Division leaves the function inside this case, so the overflow test below concerns the
        // other three operations only.
        case Op::Div:
            if (y == 0)
                oraFail("ORA-01476: divisor is equal to zero");
            if (x % y == 0) {
                sqlite3_result_int64(ctx, x / y);
                return;
            }
            sqlite3_result_double(ctx, static_cast<double>(x) / static_cast<double>(y));
            return;
        }
        if (!overflow) {
            sqlite3_result_int64(ctx, r);
            return;
        }
    }
    if (op == Op::Div) {
        const double y = realOf(b, s);
        if (y == 0)
            oraFail("ORA-01476: divisor is equal to zero");
        sqlite3_result_double(ctx, realOf(a, s) / y);
        return;
    }
    // Reals stay reals; texts and overflowing integers are computed exactly.
    if (sqlite3_value_type(a) == SQLITE_FLOAT || sqlite3_value_type(b) == SQLITE_FLOAT) {
        if (sqlite3_value_type(a) != SQLITE_TEXT && sqlite3_value_type(b) != SQLITE_TEXT) {
            // The 9e15 limit lies below 2^53, so a whole double under it converts to an integer
            // exactly. A real paired with a text does not come here but is computed as decimals.
            const double x = sqlite3_value_double(a), y = sqlite3_value_double(b);
            const double r = op == Op::Add ? x + y : op == Op::Sub ? x - y : x * y;
            // NUMBER has no kinds: a whole result is a whole number.
            if (r == std::floor(r) && std::fabs(r) < 9e15)
                sqlite3_result_int64(ctx, static_cast<long long>(r));
            else
                sqlite3_result_double(ctx, r);
            return;
        }
    }
    Decimal x = decimalOf(a, s), y = decimalOf(b, s);
    // Subtraction is addition with the sign of y turned: 5 - (-3) becomes 5 + 3. A zero stays
    // without a sign.
    if (op == Op::Sub)
        y.negative = !y.negative && y.digits != "0";
    resultDecimal(ctx, op == Op::Mul ? mul(x, y) : add(x, y));
}

// These bodies read argv[0] and argv[1] unchecked because numberFunctions() registers them with
// exactly two arguments. guarded() turns what oraFail throws into an SQL error.
ORA_FUNCTION(oraAdd) { (void)argc; guarded(ctx, [&] { arithmetic(ctx, argv[0], argv[1], Op::Add); }); }
ORA_FUNCTION(oraSub) { (void)argc; guarded(ctx, [&] { arithmetic(ctx, argv[0], argv[1], Op::Sub); }); }
ORA_FUNCTION(oraMul) { (void)argc; guarded(ctx, [&] { arithmetic(ctx, argv[0], argv[1], Op::Mul); }); }
ORA_FUNCTION(oraDiv) { (void)argc; guarded(ctx, [&] { arithmetic(ctx, argv[0], argv[1], Op::Div); }); }

// TRUNC(a) - TRUNC(b) of two dates, the days between their days: the writer
// gives a difference of two truncated dates to one call, which reads each date
// once instead of truncating both into new texts and reading them again.
ORA_FUNCTION(oraDaysBetween)
{
    (void)argc;
    guarded(ctx, [&] {
        ANY_NULL_RETURNS_NULL
        const auto a = dateOf(argv[0]);
        const auto b = dateOf(argv[1]);
        if (!a || !b)
            oraFail("ORA-01722: invalid number");
        // Times of day do not count: 00:30 on one day minus 23:30 on the day before gives 1.
        sqlite3_result_int64(ctx, daysFromCivil(a->year, a->month, a->day) - daysFromCivil(b->year, b->month, b->day));
    });
}

ORA_FUNCTION(oraNeg)
{
    (void)argc;
    guarded(ctx, [&] {
        ANY_NULL_RETURNS_NULL
        if (isExactInteger(argv[0]) && sqlite3_value_int64(argv[0]) != INT64_MIN) {
            // The smallest 64-bit integer is kept out of this branch because its negation does not
            // fit; it goes through the decimal branch instead.
            sqlite3_result_int64(ctx, -sqlite3_value_int64(argv[0]));
        } else if (sqlite3_value_type(argv[0]) == SQLITE_FLOAT) {
            sqlite3_result_double(ctx, -sqlite3_value_double(argv[0]));
        } else {
            Decimal d = decimalOf(argv[0], sessionOf(ctx));
            d.negative = !d.negative;
            // Takes the minus off again when the value is zero.
            d.normalize();
            resultDecimal(ctx, d);
        }
    });
}

// A date text in the engine's own form at midnight; the caller has read it as a date.
bool keptAtMidnight(sqlite3_value* v)
{
    // The length test comes first so that the separator at index 10 and the eight bytes from index
    // 11 are certain to lie inside the text.
    if (sqlite3_value_bytes(v) != 19)
        return false;
    const char* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return text[10] == ' ' && std::memcmp(text + 11, "00:00:00", 8) == 0;
}

ORA_FUNCTION(oraTrunc)
{
    guarded(ctx, [&] {
        if (isNull(argv[0]) || (argc > 1 && isNull(argv[1]))) {
            sqlite3_result_null(ctx);
            return;
        }
        const OracleSession& s = sessionOf(ctx);
        if (auto d = dateOf(argv[0])) {
            // A day's date as the engine keeps it ("YYYY-MM-DD 00:00:00") is its own TRUNC:
            // lists ask this of every row's dates, and most of them are days.
            if (argc == 1 && keptAtMidnight(argv[0])) {
                sqlite3_result_value(ctx, argv[0]);
                return;
            }
            CivilTime t = *d;
            const std::string unit = argc > 1 ? upperAscii(textOf(argv[1])) : "DD";
            // Every unit starts from midnight; the hour and minute units copy back from d what
            // they keep.
            t.hour = t.minute = t.second = 0;
            if (unit == "DD" || unit == "DDD" || unit == "J") {
                // the day, as set above
            } else if (unit == "MM" || unit == "MONTH" || unit == "MON") {
                t.day = 1;
            } else if (unit == "YYYY" || unit == "YEAR" || unit == "YY" || unit == "Y" || unit == "RRRR") {
                t.day = 1;
                t.month = 1;
            } else if (unit == "Q") {
                t.day = 1;
                // Integer division finds the first month of the quarter: for August, (8 - 1) / 3 *
                // 3 + 1 = 7.
                t.month = (t.month - 1) / 3 * 3 + 1;
            } else if (unit == "D" || unit == "DY" || unit == "DAY") {
                // Steps back to the day that dayOfWeek numbers 1; a day numbered 4 goes back
                // three. Counting in day numbers lets the step cross a month or year boundary.
                const long long days = daysFromCivil(t.year, t.month, t.day) - (dayOfWeek(t) - 1);
                civilFromDays(days, t.year, t.month, t.day);
            } else if (unit == "HH" || unit == "HH24") {
                t.hour = d->hour;
            } else if (unit == "MI") {
                t.hour = d->hour;
                t.minute = d->minute;
            } else {
                oraFail("ORA-01899: bad precision specifier");
            }
            resultDate(ctx, t);
            return;
        }
        const int places = argc > 1 ? static_cast<int>(realOf(argv[1], s)) : 0;
        // An integer has no decimals to cut. Negative places still need the decimal path, where
        // 1250 to -2 places becomes 1200.
        if (isExactInteger(argv[0]) && places >= 0) {
            sqlite3_result_value(ctx, argv[0]);
            return;
        }
        resultDecimal(ctx, roundDecimal(decimalOf(argv[0], s), places, true));
    });
}

ORA_FUNCTION(oraRound)
{
    guarded(ctx, [&] {
        if (isNull(argv[0]) || (argc > 1 && isNull(argv[1]))) {
            sqlite3_result_null(ctx);
            return;
        }
        const OracleSession& s = sessionOf(ctx);
        if (auto d = dateOf(argv[0])) {
            CivilTime t = *d;
            const std::string unit = argc > 1 ? upperAscii(textOf(argv[1])) : "DD";
            if (unit == "DD" || unit == "DDD" || unit == "J") {
                // Noon and later count as the next day. The addition is made on the day number, so
                // noon on 31 December lands on 1 January. The time of day is dropped with the old
                // value.
                long long days = daysFromCivil(t.year, t.month, t.day) + (t.hour >= 12 ? 1 : 0);
                t = CivilTime{};
                civilFromDays(days, t.year, t.month, t.day);
            } else if (unit == "MM" || unit == "MONTH" || unit == "MON") {
                // The 16th is the first day that rounds up, whatever the length of the month; from
                // December this moves into the next year.
                const bool up = t.day >= 16;
                t = CivilTime{t.year, t.month, 1, 0, 0, 0};
                if (up && ++t.month > 12) {
                    t.month = 1;
                    ++t.year;
                }
            } else if (unit == "YYYY" || unit == "YEAR" || unit == "YY" || unit == "Y") {
                // July and later round to 1 January of the next year.
                t = CivilTime{t.year + (t.month >= 7 ? 1 : 0), 1, 1, 0, 0, 0};
            } else {
                oraFail("ORA-01899: bad precision specifier");
            }
            resultDate(ctx, t);
            return;
        }
        const int places = argc > 1 ? static_cast<int>(realOf(argv[1], s)) : 0;
        // Integers need no branch of their own: with scale 0 and places of 0 or more, roundDecimal
        // returns them unchanged.
        resultDecimal(ctx, roundDecimal(decimalOf(argv[0], s), places));
    });
}

ORA_FUNCTION(oraMod)
{
    (void)argc;
    guarded(ctx, [&] {
        ANY_NULL_RETURNS_NULL
        const OracleSession& s = sessionOf(ctx);
        if (isExactInteger(argv[0]) && isExactInteger(argv[1])) {
            const long long y = sqlite3_value_int64(argv[1]);
            // A zero divisor returns the dividend, as Oracle's MOD does, so MOD(7, 0) is 7. The
            // remainder takes the sign of the dividend: MOD(-7, 3) is -1. The real branch below
            // follows both rules.
            sqlite3_result_int64(ctx, y == 0 ? sqlite3_value_int64(argv[0]) : sqlite3_value_int64(argv[0]) % y);
            return;
        }
        const double x = realOf(argv[0], s), y = realOf(argv[1], s);
        sqlite3_result_double(ctx, y == 0 ? x : std::fmod(x, y));
    });
}

// The function is a template argument, so each instance has the plain signature the definitions
// table needs while sharing the null handling and the whole-number result. F may throw, since it
// runs inside guarded().
template <double (*F)(double)>
ORA_FUNCTION(oraMath)
{
    (void)argc;
    guarded(ctx, [&] {
        ANY_NULL_RETURNS_NULL
        const double r = F(realOf(argv[0], sessionOf(ctx)));
        if (r == std::floor(r) && std::fabs(r) < 9e15)
            sqlite3_result_int64(ctx, static_cast<long long>(r));
        else
            sqlite3_result_double(ctx, r);
    });
}

double signOf(double x) { return x > 0 ? 1 : x < 0 ? -1 : 0; }
double sqrtChecked(double x)
{
    // Without this test the root would be NaN, which SQLite turns into NULL instead of an error.
    if (x < 0)
        oraFail("ORA-01428: argument is out of range");
    return std::sqrt(x);
}

ORA_FUNCTION(oraAbs)
{
    (void)argc;
    guarded(ctx, [&] {
        ANY_NULL_RETURNS_NULL
        if (isExactInteger(argv[0]) && sqlite3_value_int64(argv[0]) != INT64_MIN) {
            sqlite3_result_int64(ctx, std::llabs(sqlite3_value_int64(argv[0])));
            return;
        }
        // Reals, texts and the smallest 64-bit integer, whose absolute value does not fit, are
        // handled as decimals.
        Decimal d = decimalOf(argv[0], sessionOf(ctx));
        d.negative = false;
        resultDecimal(ctx, d);
    });
}

ORA_FUNCTION(oraPower)
{
    (void)argc;
    guarded(ctx, [&] {
        ANY_NULL_RETURNS_NULL
        const OracleSession& s = sessionOf(ctx);
        // Computed in doubles, then returned as an integer when whole and below 9e15: POWER(2, 10)
        // gives the integer 1024, POWER(2, 0.5) a real.
        const double r = std::pow(realOf(argv[0], s), realOf(argv[1], s));
        if (r == std::floor(r) && std::fabs(r) < 9e15)
            sqlite3_result_int64(ctx, static_cast<long long>(r));
        else
            sqlite3_result_double(ctx, r);
    });
}

} // namespace

std::span<const FunctionDefinition> numberFunctions()
{
    // Static, because the returned span only points at the array. ora_trunc and ora_round are
    // registered with -1 since their second argument is optional, so their bodies check argc
    // before reading it.
    static const FunctionDefinition definitions[] = {
        {"ora_add", 2, oraAdd, true},
        {"ora_sub", 2, oraSub, true},
        {"ora_days_between", 2, oraDaysBetween, true},
        {"ora_mul", 2, oraMul, true},
        {"ora_div", 2, oraDiv, true},
        {"ora_neg", 1, oraNeg, true},
        {"ora_trunc", -1, oraTrunc, true},
        {"ora_round", -1, oraRound, true},
        {"ora_mod", 2, oraMod, true},
        {"ora_abs", 1, oraAbs, true},
        {"ora_sign", 1, oraMath<signOf>, true},
        {"ora_floor", 1, oraMath<std::floor>, true},
        {"ora_ceil", 1, oraMath<std::ceil>, true},
        {"ora_sqrt", 1, oraMath<sqrtChecked>, true},
        {"ora_power", 2, oraPower, true},
    };
    return definitions;
}

} // namespace functions

} // namespace torka::db::oracle
