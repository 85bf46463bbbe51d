#include "platform/db/dialect/OracleFunctions.h"

#include "platform/db/dialect/OracleSession.h"
#include "platform/db/dialect/Packages.h"

#include <QString>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <vector>

namespace torka::db::oracle {

namespace {

[[noreturn]] void oraFail(const char* text) { throw std::runtime_error(text); }

// ------------------------------------------------------------------ dates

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

const char* const monthsPt[] = {"JANEIRO", "FEVEREIRO", "MARÇO", "ABRIL", "MAIO", "JUNHO", "JULHO",
                                "AGOSTO", "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
const char* const monthsPtShort[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
const char* const daysPt[] = {"DOMINGO", "SEGUNDA-FEIRA", "TERÇA-FEIRA", "QUARTA-FEIRA", "QUINTA-FEIRA", "SEXTA-FEIRA", "SÁBADO"};
const char* const daysPtShort[] = {"DOM", "SEG", "TER", "QUA", "QUI", "SEX", "SÁB"};
const char* const monthsEn[] = {"JANUARY", "FEBRUARY", "MARCH", "APRIL", "MAY", "JUNE", "JULY",
                                "AUGUST", "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
const char* const daysEn[] = {"SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY"};

bool english(const OracleSession& s) { return s.nls.dateLanguage.rfind("AMERICAN", 0) == 0 || s.nls.dateLanguage == "ENGLISH"; }

// Upper, Capitalized or lower like the mask element's letters.
std::string caseLike(const std::string& upperWord, std::string_view maskElement)
{
    QString word = QString::fromUtf8(upperWord);
    if (maskElement.size() >= 2 && std::islower(static_cast<unsigned char>(maskElement[0])))
        word = word.toLower();
    else if (maskElement.size() >= 2 && std::islower(static_cast<unsigned char>(maskElement[1])))
        word = word.left(1) + word.mid(1).toLower();
    return word.toStdString();
}

std::string upperAscii(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string pad(long long v, int width)
{
    std::string s = std::to_string(v < 0 ? -v : v);
    while (static_cast<int>(s.size()) < width)
        s.insert(s.begin(), '0');
    return v < 0 ? "-" + s : s;
}

// Splits a date mask into its elements, longest names first.
struct MaskElement {
    std::string name;  // upper case element, or "" for a literal
    std::string raw;
};

std::vector<MaskElement> splitDateMask(std::string_view mask)
{
    static const char* const names[] = {"YYYY", "RRRR", "HH24", "HH12", "MONTH", "DAY", "DDD", "MON", "YYY", "SSSSS",
                                        "YY", "RR", "MM", "DD", "DY", "HH", "MI", "SS", "AM", "PM", "FM", "Q", "D", "Y",
                                        "WW", "W"};
    std::vector<MaskElement> out;
    size_t i = 0;
    while (i < mask.size()) {
        if (mask[i] == '"') {
            size_t end = mask.find('"', i + 1);
            if (end == std::string_view::npos)
                end = mask.size();
            out.push_back({"", std::string(mask.substr(i + 1, end - i - 1))});
            i = end + 1;
            continue;
        }
        bool matched = false;
        for (const char* n : names) {
            const size_t len = std::strlen(n);
            if (i + len <= mask.size() && upperAscii(mask.substr(i, len)) == n) {
                out.push_back({n, std::string(mask.substr(i, len))});
                i += len;
                matched = true;
                break;
            }
        }
        if (matched)
            continue;
        if (std::isalpha(static_cast<unsigned char>(mask[i])))
            oraFail("ORA-01821: date format not recognized");
        out.push_back({"", std::string(1, mask[i])});
        ++i;
    }
    return out;
}

std::optional<long long> numberValue(sqlite3_value* v);

} // namespace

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
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return buf;
}

std::string formatDate(const CivilTime& t, std::string_view mask, const OracleSession& session)
{
    std::string out;
    bool fm = false;
    const bool en = english(session);
    for (const MaskElement& e : splitDateMask(mask)) {
        const std::string& n = e.name;
        auto num = [&](long long v, int width) { out += fm ? std::to_string(v) : pad(v, width); };
        if (n.empty())
            out += e.raw;
        else if (n == "FM")
            fm = !fm;
        else if (n == "YYYY" || n == "RRRR")
            num(t.year, 4);
        else if (n == "YYY")
            out += pad(t.year % 1000, 3);
        else if (n == "YY" || n == "RR")
            out += pad(t.year % 100, 2);
        else if (n == "Y")
            out += std::to_string(t.year % 10);
        else if (n == "MM")
            num(t.month, 2);
        else if (n == "DD")
            num(t.day, 2);
        else if (n == "DDD")
            num(daysFromCivil(t.year, t.month, t.day) - daysFromCivil(t.year, 1, 1) + 1, 3);
        else if (n == "HH24")
            num(t.hour, 2);
        else if (n == "HH" || n == "HH12")
            num(t.hour % 12 == 0 ? 12 : t.hour % 12, 2);
        else if (n == "MI")
            num(t.minute, 2);
        else if (n == "SS")
            num(t.second, 2);
        else if (n == "SSSSS")
            num(t.hour * 3600 + t.minute * 60 + t.second, 5);
        else if (n == "AM" || n == "PM")
            out += t.hour < 12 ? "AM" : "PM";
        else if (n == "D")
            out += std::to_string(dayOfWeek(t));
        else if (n == "Q")
            out += std::to_string((t.month - 1) / 3 + 1);
        else if (n == "WW")
            num((daysFromCivil(t.year, t.month, t.day) - daysFromCivil(t.year, 1, 1)) / 7 + 1, 2);
        else if (n == "W")
            out += std::to_string((t.day - 1) / 7 + 1);
        else if (n == "MON")
            out += caseLike(en ? std::string(monthsEn[t.month - 1]).substr(0, 3) : monthsPtShort[t.month - 1], e.raw);
        else if (n == "MONTH") {
            std::string word = caseLike(en ? monthsEn[t.month - 1] : monthsPt[t.month - 1], e.raw);
            if (!fm) {
                const int width = en ? 9 : 9;
                while (static_cast<int>(QString::fromUtf8(word).size()) < width)
                    word += ' ';
            }
            out += word;
        } else if (n == "DY")
            out += caseLike(en ? std::string(daysEn[dayOfWeek(t) - 1]).substr(0, 3) : daysPtShort[dayOfWeek(t) - 1], e.raw);
        else if (n == "DAY") {
            std::string word = caseLike(en ? daysEn[dayOfWeek(t) - 1] : daysPt[dayOfWeek(t) - 1], e.raw);
            if (!fm) {
                const int width = en ? 9 : 13;
                while (static_cast<int>(QString::fromUtf8(word).size()) < width)
                    word += ' ';
            }
            out += word;
        }
    }
    return out;
}

CivilTime parseDate(std::string_view text, std::string_view mask, const OracleSession& session)
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    CivilTime t;
    t.year = local.tm_year + 1900;
    t.month = local.tm_mon + 1;
    t.day = 1;
    bool pm = false, hasMeridian = false;
    size_t i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && text[i] == ' ')
            ++i;
    };
    auto readNumber = [&](size_t maxDigits) -> std::optional<int> {
        skipBlanks();
        size_t start = i;
        int v = 0;
        while (i < text.size() && i - start < maxDigits && std::isdigit(static_cast<unsigned char>(text[i])))
            v = v * 10 + (text[i++] - '0');
        if (i == start)
            return std::nullopt;
        return v;
    };
    const auto elements = splitDateMask(mask);
    for (size_t k = 0; k < elements.size(); ++k) {
        const MaskElement& e = elements[k];
        const std::string& n = e.name;
        if (i >= text.size())
            break;  // missing trailing elements keep their defaults
        if (n.empty()) {
            // Separators are lenient: any run of punctuation or blanks matches any other.
            bool any = false;
            while (i < text.size() && !std::isalnum(static_cast<unsigned char>(text[i]))) {
                ++i;
                any = true;
            }
            if (!any && std::isalnum(static_cast<unsigned char>(e.raw[0])) == 0)
                continue;
            continue;
        }
        if (n == "FM")
            continue;
        if (!std::isalnum(static_cast<unsigned char>(text[i]))) {
            while (i < text.size() && !std::isalnum(static_cast<unsigned char>(text[i])))
                ++i;
        }
        if (n == "MON" || n == "MONTH") {
            const QString rest = QString::fromUtf8(text.substr(i)).toUpper();
            bool found = false;
            for (int m = 0; m < 12 && !found; ++m) {
                const QString candidates[] = {QString::fromUtf8(monthsPt[m]), QString::fromUtf8(monthsPtShort[m]),
                                              QString::fromUtf8(monthsEn[m]), QString::fromUtf8(monthsEn[m]).left(3)};
                for (const QString& c : candidates) {
                    if (rest.startsWith(c)) {
                        t.month = m + 1;
                        i += c.toUtf8().size();
                        found = true;
                        break;
                    }
                }
            }
            if (!found)
                oraFail("ORA-01843: not a valid month");
            continue;
        }
        if (n == "AM" || n == "PM") {
            const std::string w = upperAscii(text.substr(i, 2));
            if (w != "AM" && w != "PM")
                oraFail("ORA-01855: AM/A.M. or PM/P.M. required");
            pm = w == "PM";
            hasMeridian = true;
            i += 2;
            continue;
        }
        if (n == "DY" || n == "DAY") {
            while (i < text.size() && std::isalpha(static_cast<unsigned char>(text[i])))
                ++i;
            continue;
        }
        const size_t width = (n == "YYYY" || n == "RRRR") ? 4 : n == "SSSSS" ? 5 : n == "DDD" || n == "YYY" ? 3 : n == "Y" || n == "D" || n == "Q" ? 1 : 2;
        auto v = readNumber(width);
        if (!v)
            oraFail("ORA-01858: a non-numeric character was found where a numeric was expected");
        const size_t used = i;
        (void)used;
        if (n == "YYYY" || n == "RRRR") {
            t.year = *v;
            // A two-digit year under a four-digit mask reads as RR.
            if ((n == "RRRR" || n == "YYYY") && *v < 100 && i >= 2 && !std::isdigit(static_cast<unsigned char>(text[i - 3 < text.size() ? i - 3 : 0])))
                t.year = *v < 50 ? 2000 + *v : 1900 + *v;
        } else if (n == "YY") {
            t.year = (t.year / 100) * 100 + *v;
        } else if (n == "RR") {
            t.year = *v < 50 ? 2000 + *v : 1900 + *v;
        } else if (n == "MM") {
            if (*v < 1 || *v > 12)
                oraFail("ORA-01843: not a valid month");
            t.month = *v;
        } else if (n == "DD") {
            if (*v < 1 || *v > 31)
                oraFail("ORA-01847: day of month must be between 1 and last day of month");
            t.day = *v;
        } else if (n == "HH24") {
            if (*v > 23)
                oraFail("ORA-01850: hour must be between 0 and 23");
            t.hour = *v;
        } else if (n == "HH" || n == "HH12") {
            if (*v < 1 || *v > 12)
                oraFail("ORA-01849: hour must be between 1 and 12");
            t.hour = *v % 12;
        } else if (n == "MI") {
            if (*v > 59)
                oraFail("ORA-01851: minutes must be between 0 and 59");
            t.minute = *v;
        } else if (n == "SS") {
            if (*v > 59)
                oraFail("ORA-01852: seconds must be between 0 and 59");
            t.second = *v;
        } else if (n == "SSSSS") {
            t.hour = *v / 3600;
            t.minute = *v / 60 % 60;
            t.second = *v % 60;
        }
    }
    while (i < text.size() && text[i] == ' ')
        ++i;
    if (i < text.size())
        oraFail("ORA-01830: date format picture ends before converting entire input string");
    if (hasMeridian && pm)
        t.hour += 12;
    if (t.day > monthDays(t.year, t.month))
        oraFail("ORA-01839: date not valid for month specified");
    if (t.year < 1 || t.year > 9999)
        oraFail("ORA-01841: (full) year must be between -4713 and +9999, and not be 0");
    return t;
}

// --------------------------------------------------------------- decimals

namespace {

// An exact decimal: digits (no leading zeros, "0" for zero), scale digits after the point.
struct Decimal {
    bool negative = false;
    std::string digits = "0";
    int scale = 0;

    void normalize()
    {
        while (scale > 0 && digits.size() > 1 && digits.back() == '0') {
            digits.pop_back();
            --scale;
        }
        if (scale > 0 && digits == "0")
            scale = 0;
        while (static_cast<int>(digits.size()) < scale + 1)
            digits.insert(digits.begin(), '0');
        size_t lead = 0;
        while (lead + 1 < digits.size() - static_cast<size_t>(scale) && digits[lead] == '0')
            ++lead;
        digits.erase(0, lead);
        if (digits.find_first_not_of('0') == std::string::npos)
            negative = false;
    }
    std::string text() const
    {
        std::string s = digits;
        if (scale > 0)
            s.insert(s.size() - static_cast<size_t>(scale), ".");
        return negative ? "-" + s : s;
    }
};

// Reads "-12.5", "1e3", "  7 " (blanks around); decimal may be ',' (NLS) or '.'.
std::optional<Decimal> parseDecimal(std::string_view s, char decimal = '.')
{
    size_t i = 0, n = s.size();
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
            if (exponent > 400)
                return std::nullopt;
        }
        if (!expDigits)
            return std::nullopt;
        if (negExp)
            exponent = -exponent;
    }
    if (i != n)
        return std::nullopt;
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

Decimal fromInteger(long long v)
{
    Decimal d;
    d.negative = v < 0;
    d.digits = v < 0 ? std::to_string(v).substr(1) : std::to_string(v);
    return d;
}

Decimal fromReal(double v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return *parseDecimal(buf);
}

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
    r.scale = a.scale + b.scale;
    r.negative = a.negative != b.negative;
    r.normalize();
    return r;
}

// Rounds half away from zero to `places` digits after the point (may be negative).
Decimal roundDecimal(Decimal d, int places, bool truncate = false)
{
    if (d.scale <= places)
        return d;
    const int drop = d.scale - places;
    std::string digits = d.digits;
    while (static_cast<int>(digits.size()) < drop + 1)
        digits.insert(digits.begin(), '0');
    const bool up = !truncate && digits[digits.size() - static_cast<size_t>(drop)] >= '5';
    digits.resize(digits.size() - static_cast<size_t>(drop));
    if (up)
        digits = addMagnitude(digits, "1");
    Decimal r;
    r.negative = d.negative;
    r.digits = digits;
    r.scale = places;
    if (places < 0) {
        r.digits.append(static_cast<size_t>(-places), '0');
        r.scale = 0;
    }
    r.normalize();
    return r;
}

// ------------------------------------------------------------ sqlite glue

OracleSession& sessionOf(sqlite3_context* ctx) { return *static_cast<OracleSession*>(sqlite3_user_data(ctx)); }

std::string textOf(sqlite3_value* v)
{
    const unsigned char* t = sqlite3_value_text(v);
    return t ? std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_value_bytes(v))) : std::string();
}

bool isNull(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_NULL; }

// A value as a date when it is a date text.
std::optional<CivilTime> dateOf(sqlite3_value* v)
{
    if (sqlite3_value_type(v) != SQLITE_TEXT)
        return std::nullopt;
    const int bytes = sqlite3_value_bytes(v);
    if (bytes < 10 || bytes > 23)
        return std::nullopt;
    return parseIsoDate(std::string_view(reinterpret_cast<const char*>(sqlite3_value_text(v)), static_cast<size_t>(bytes)));
}

// A value as an exact number: integers, reals, numeric texts (NLS decimal or '.').
Decimal decimalOf(sqlite3_value* v, const OracleSession& s)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return fromInteger(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        return fromReal(sqlite3_value_double(v));
    default: {
        auto d = parseDecimal(textOf(v), s.nls.decimalSeparator);
        if (!d)
            oraFail("ORA-01722: invalid number");
        return *d;
    }
    }
}

void resultDecimal(sqlite3_context* ctx, const Decimal& d)
{
    if (d.scale == 0 && d.digits.size() <= 18) {
        long long v = std::stoll(d.digits);
        sqlite3_result_int64(ctx, d.negative ? -v : v);
        return;
    }
    // Significant digits beyond a double's are kept exact, as text.
    const size_t significant = d.digits.size() - std::min(d.digits.size(), d.digits.find_first_not_of('0'));
    if (significant > 15) {
        const std::string t = d.text();
        sqlite3_result_text(ctx, t.c_str(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
        return;
    }
    sqlite3_result_double(ctx, std::stod(d.text()));
}

void resultText(sqlite3_context* ctx, const std::string& s)
{
    if (s.empty())
        sqlite3_result_null(ctx);  // '' is Null
    else
        sqlite3_result_text(ctx, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
}

void resultQText(sqlite3_context* ctx, const QString& s) { resultText(ctx, s.toStdString()); }

void resultDate(sqlite3_context* ctx, const CivilTime& t) { resultText(ctx, isoDate(t)); }

// Oracle's text of a number without a mask (TM): 1,5  -2  ,25 (no leading zero).
std::string numberText(const Decimal& d, const OracleSession& s)
{
    std::string t = d.text();
    const size_t point = t.find('.');
    if (point != std::string::npos) {
        t[point] = s.nls.decimalSeparator;
        if (t.compare(0, 2, "0" + std::string(1, s.nls.decimalSeparator)) == 0)
            t.erase(0, 1);
        else if (t.compare(0, 3, "-0" + std::string(1, s.nls.decimalSeparator)) == 0)
            t.erase(1, 1);
    }
    return t;
}

// The text of any value as Oracle's implicit conversion gives it.
std::string implicitText(sqlite3_value* v, const OracleSession& s)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return std::to_string(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        return numberText(fromReal(sqlite3_value_double(v)), s);
    default: {
        if (auto d = dateOf(v))
            return formatDate(*d, s.nls.dateFormat, s);
        return textOf(v);
    }
    }
}

QString qtext(sqlite3_value* v, const OracleSession& s) { return QString::fromStdString(implicitText(v, s)); }

// Runs a function body, turning exceptions into the engine's error.
template <typename F>
void guarded(sqlite3_context* ctx, F&& body)
{
    try {
        body();
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

#define ORA_FUNCTION(name) void name(sqlite3_context* ctx, int argc, sqlite3_value** argv)
#define ANY_NULL_RETURNS_NULL                   \
    for (int k = 0; k < argc; ++k)              \
        if (isNull(argv[k])) {                  \
            sqlite3_result_null(ctx);           \
            return;                             \
        }

double realOf(sqlite3_value* v, const OracleSession& s)
{
    if (sqlite3_value_type(v) == SQLITE_INTEGER || sqlite3_value_type(v) == SQLITE_FLOAT)
        return sqlite3_value_double(v);
    return std::stod(decimalOf(v, s).text());
}

bool isExactInteger(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_INTEGER; }

ORA_FUNCTION(oraSysdate)
{
    (void)argc;
    (void)argv;
    resultText(ctx, sessionOf(ctx).sysdate());
}

ORA_FUNCTION(oraUser)
{
    (void)argc;
    (void)argv;
    resultText(ctx, sessionOf(ctx).user);
}

ORA_FUNCTION(oraUid)
{
    (void)argc;
    (void)argv;
    sqlite3_result_int64(ctx, sessionOf(ctx).uid);
}

ORA_FUNCTION(oraConcat)
{
    guarded(ctx, [&] {
        const OracleSession& s = sessionOf(ctx);
        std::string out;
        for (int k = 0; k < argc; ++k)
            out += implicitText(argv[k], s);
        resultText(ctx, out);
    });
}

enum class Op { Add, Sub, Mul, Div };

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
            if (seconds % 86400 == 0)
                sqlite3_result_int64(ctx, seconds / 86400);
            else
                sqlite3_result_double(ctx, static_cast<double>(seconds) / 86400.0);
            return;
        }
        if (da || db) {
            if (db && op == Op::Sub)
                oraFail("ORA-00932: inconsistent datatypes: expected NUMBER got DATE");
            const CivilTime& date = da ? *da : *db;
            const double days = realOf(da ? b : a, s);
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
            overflow = __builtin_add_overflow(x, y, &r);
            break;
        case Op::Sub:
            overflow = __builtin_sub_overflow(x, y, &r);
            break;
        case Op::Mul:
            overflow = __builtin_mul_overflow(x, y, &r);
            break;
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
    if (op == Op::Sub)
        y.negative = !y.negative && y.digits != "0";
    resultDecimal(ctx, op == Op::Mul ? mul(x, y) : add(x, y));
}

ORA_FUNCTION(oraAdd) { (void)argc; guarded(ctx, [&] { arithmetic(ctx, argv[0], argv[1], Op::Add); }); }
ORA_FUNCTION(oraSub) { (void)argc; guarded(ctx, [&] { arithmetic(ctx, argv[0], argv[1], Op::Sub); }); }
ORA_FUNCTION(oraMul) { (void)argc; guarded(ctx, [&] { arithmetic(ctx, argv[0], argv[1], Op::Mul); }); }
ORA_FUNCTION(oraDiv) { (void)argc; guarded(ctx, [&] { arithmetic(ctx, argv[0], argv[1], Op::Div); }); }

ORA_FUNCTION(oraNeg)
{
    (void)argc;
    guarded(ctx, [&] {
        ANY_NULL_RETURNS_NULL
        if (isExactInteger(argv[0]) && sqlite3_value_int64(argv[0]) != INT64_MIN) {
            sqlite3_result_int64(ctx, -sqlite3_value_int64(argv[0]));
        } else if (sqlite3_value_type(argv[0]) == SQLITE_FLOAT) {
            sqlite3_result_double(ctx, -sqlite3_value_double(argv[0]));
        } else {
            Decimal d = decimalOf(argv[0], sessionOf(ctx));
            d.negative = !d.negative;
            d.normalize();
            resultDecimal(ctx, d);
        }
    });
}

// ---------------------------------------------------------- conversions

ORA_FUNCTION(oraToNumber)
{
    guarded(ctx, [&] {
        if (isNull(argv[0])) {
            sqlite3_result_null(ctx);
            return;
        }
        const OracleSession& s = sessionOf(ctx);
        if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER || sqlite3_value_type(argv[0]) == SQLITE_FLOAT) {
            sqlite3_result_value(ctx, argv[0]);
            return;
        }
        std::string text = textOf(argv[0]);
        char decimal = s.nls.decimalSeparator;
        if (argc > 1 && !isNull(argv[1])) {
            // With a mask: G and ',' are group separators, D and '.' the decimal point.
            const std::string mask = upperAscii(textOf(argv[1]));
            const bool nlsMask = mask.find('D') != std::string::npos || mask.find('G') != std::string::npos;
            const char group = nlsMask ? s.nls.groupSeparator : ',';
            decimal = nlsMask ? s.nls.decimalSeparator : '.';
            std::string clean;
            for (char c : text)
                if (c != group && c != '$')
                    clean += c;
            text = clean;
        }
        auto d = parseDecimal(text, decimal);
        if (!d)
            oraFail("ORA-01722: invalid number");
        resultDecimal(ctx, *d);
    });
}

ORA_FUNCTION(oraToChar)
{
    guarded(ctx, [&] {
        if (isNull(argv[0])) {
            sqlite3_result_null(ctx);
            return;
        }
        const OracleSession& s = sessionOf(ctx);
        const bool hasMask = argc > 1 && !isNull(argv[1]);
        if (auto d = dateOf(argv[0])) {
            resultText(ctx, formatDate(*d, hasMask ? textOf(argv[1]) : s.nls.dateFormat, s));
            return;
        }
        if (!hasMask) {
            if (sqlite3_value_type(argv[0]) == SQLITE_TEXT || sqlite3_value_type(argv[0]) == SQLITE_BLOB)
                sqlite3_result_value(ctx, argv[0]);
            else
                resultText(ctx, implicitText(argv[0], s));
            return;
        }
        resultText(ctx, formatNumber(decimalOf(argv[0], s).text(), textOf(argv[1]), s));
    });
}

ORA_FUNCTION(oraToDate)
{
    guarded(ctx, [&] {
        if (isNull(argv[0])) {
            sqlite3_result_null(ctx);
            return;
        }
        const OracleSession& s = sessionOf(ctx);
        if (auto d = dateOf(argv[0])) {
            resultDate(ctx, *d);
            return;
        }
        const std::string mask = argc > 1 && !isNull(argv[1]) ? textOf(argv[1]) : s.nls.dateFormat;
        resultDate(ctx, parseDate(implicitText(argv[0], s), mask, s));
    });
}

// Values stored into DATE columns or compared with dates.
ORA_FUNCTION(oraDateIn)
{
    (void)argc;
    guarded(ctx, [&] {
        if (isNull(argv[0])) {
            sqlite3_result_null(ctx);
            return;
        }
        if (auto d = dateOf(argv[0])) {
            resultDate(ctx, *d);
            return;
        }
        if (sqlite3_value_type(argv[0]) != SQLITE_TEXT)
            oraFail("ORA-00932: inconsistent datatypes: expected DATE got NUMBER");
        const OracleSession& s = sessionOf(ctx);
        resultDate(ctx, parseDate(textOf(argv[0]), s.nls.dateFormat, s));
    });
}

ORA_FUNCTION(oraNumberIn)
{
    (void)argc;
    guarded(ctx, [&] {
        const int type = sqlite3_value_type(argv[0]);
        if (type == SQLITE_NULL || type == SQLITE_INTEGER || type == SQLITE_FLOAT || type == SQLITE_BLOB) {
            sqlite3_result_value(ctx, argv[0]);
            return;
        }
        if (dateOf(argv[0]))
            oraFail("ORA-00932: inconsistent datatypes: expected NUMBER got DATE");
        resultDecimal(ctx, decimalOf(argv[0], sessionOf(ctx)));
    });
}

ORA_FUNCTION(oraTextIn)
{
    (void)argc;
    guarded(ctx, [&] {
        const int type = sqlite3_value_type(argv[0]);
        if (type == SQLITE_NULL || type == SQLITE_TEXT || type == SQLITE_BLOB) {
            if (type == SQLITE_TEXT && sqlite3_value_bytes(argv[0]) == 0)
                sqlite3_result_null(ctx);
            else
                sqlite3_result_value(ctx, argv[0]);
            return;
        }
        resultText(ctx, implicitText(argv[0], sessionOf(ctx)));
    });
}

// ------------------------------------------------------------- numbers

ORA_FUNCTION(oraTrunc)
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
            t.hour = t.minute = t.second = 0;
            if (unit == "MM" || unit == "MONTH" || unit == "MON") {
                t.day = 1;
            } else if (unit == "YYYY" || unit == "YEAR" || unit == "YY" || unit == "Y" || unit == "RRRR") {
                t.day = 1;
                t.month = 1;
            } else if (unit == "Q") {
                t.day = 1;
                t.month = (t.month - 1) / 3 * 3 + 1;
            } else if (unit == "D" || unit == "DY" || unit == "DAY") {
                const long long days = daysFromCivil(t.year, t.month, t.day) - (dayOfWeek(t) - 1);
                civilFromDays(days, t.year, t.month, t.day);
            } else if (unit == "HH" || unit == "HH24") {
                t.hour = d->hour;
            } else if (unit == "MI") {
                t.hour = d->hour;
                t.minute = d->minute;
            } else if (unit != "DD" && unit != "DDD" && unit != "J") {
                oraFail("ORA-01899: bad precision specifier");
            }
            resultDate(ctx, t);
            return;
        }
        const int places = argc > 1 ? static_cast<int>(realOf(argv[1], s)) : 0;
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
                long long days = daysFromCivil(t.year, t.month, t.day) + (t.hour >= 12 ? 1 : 0);
                t = CivilTime{};
                civilFromDays(days, t.year, t.month, t.day);
            } else if (unit == "MM" || unit == "MONTH" || unit == "MON") {
                const bool up = t.day >= 16;
                t = CivilTime{t.year, t.month, 1, 0, 0, 0};
                if (up && ++t.month > 12) {
                    t.month = 1;
                    ++t.year;
                }
            } else if (unit == "YYYY" || unit == "YEAR" || unit == "YY" || unit == "Y") {
                t = CivilTime{t.year + (t.month >= 7 ? 1 : 0), 1, 1, 0, 0, 0};
            } else {
                oraFail("ORA-01899: bad precision specifier");
            }
            resultDate(ctx, t);
            return;
        }
        const int places = argc > 1 ? static_cast<int>(realOf(argv[1], s)) : 0;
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
            sqlite3_result_int64(ctx, y == 0 ? sqlite3_value_int64(argv[0]) : sqlite3_value_int64(argv[0]) % y);
            return;
        }
        const double x = realOf(argv[0], s), y = realOf(argv[1], s);
        sqlite3_result_double(ctx, y == 0 ? x : std::fmod(x, y));
    });
}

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
        const double r = std::pow(realOf(argv[0], s), realOf(argv[1], s));
        if (r == std::floor(r) && std::fabs(r) < 9e15)
            sqlite3_result_int64(ctx, static_cast<long long>(r));
        else
            sqlite3_result_double(ctx, r);
    });
}

// ---------------------------------------------------------------- texts

ORA_FUNCTION(oraSubstr)
{
    guarded(ctx, [&] {
        ANY_NULL_RETURNS_NULL
        const OracleSession& s = sessionOf(ctx);
        const QString text = qtext(argv[0], s);
        long long start = static_cast<long long>(realOf(argv[1], s));
        const qsizetype n = text.size();
        if (start == 0)
            start = 1;
        if (start < 0)
            start = n + start + 1;
        if (start < 1 || start > n) {
            sqlite3_result_null(ctx);
            return;
        }
        qsizetype length = n - start + 1;
        if (argc > 2) {
            const double l = realOf(argv[2], s);
            if (l < 1) {
                sqlite3_result_null(ctx);
                return;
            }
            length = std::min<qsizetype>(length, static_cast<qsizetype>(l));
        }
        resultQText(ctx, text.mid(start - 1, length));
    });
}

ORA_FUNCTION(oraInstr)
{
    guarded(ctx, [&] {
        ANY_NULL_RETURNS_NULL
        const OracleSession& s = sessionOf(ctx);
        const QString text = qtext(argv[0], s), sub = qtext(argv[1], s);
        long long position = argc > 2 ? static_cast<long long>(realOf(argv[2], s)) : 1;
        const long long occurrence = argc > 3 ? static_cast<long long>(realOf(argv[3], s)) : 1;
        if (position == 0 || occurrence < 1) {
            if (occurrence < 1)
                oraFail("ORA-01428: argument is out of range");
            sqlite3_result_int64(ctx, 0);
            return;
        }
        long long found = 0;
        if (position > 0) {
            qsizetype at = position - 1;
            for (long long k = 0; k < occurrence; ++k) {
                at = text.indexOf(sub, at);
                if (at < 0)
                    break;
                if (k + 1 == occurrence)
                    found = at + 1;
                ++at;
            }
        } else {
            qsizetype at = text.size() + position;
            for (long long k = 0; k < occurrence && at >= 0; ++k) {
                at = text.lastIndexOf(sub, at);
                if (at < 0)
                    break;
                if (k + 1 == occurrence)
                    found = at + 1;
                --at;
            }
        }
        sqlite3_result_int64(ctx, found);
    });
}

ORA_FUNCTION(oraLength)
{
    (void)argc;
    guarded(ctx, [&] {
        ANY_NULL_RETURNS_NULL
        if (sqlite3_value_type(argv[0]) == SQLITE_BLOB) {
            sqlite3_result_int64(ctx, sqlite3_value_bytes(argv[0]));
            return;
        }
        sqlite3_result_int64(ctx, qtext(argv[0], sessionOf(ctx)).size());
    });
}

ORA_FUNCTION(oraUpper)
{
    (void)argc;
    guarded(ctx, [&] {
        ANY_NULL_RETURNS_NULL
        resultQText(ctx, qtext(argv[0], sessionOf(ctx)).toUpper());
    });
}

ORA_FUNCTION(oraLower)
{
    (void)argc;
    guarded(ctx, [&] {
        ANY_NULL_RETURNS_NULL
        resultQText(ctx, qtext(argv[0], sessionOf(ctx)).toLower());
    });
}

ORA_FUNCTION(oraInitcap)
{
    (void)argc;
    guarded(ctx, [&] {
        ANY_NULL_RETURNS_NULL
        QString t = qtext(argv[0], sessionOf(ctx)).toLower();
        bool start = true;
        for (QChar& c : t) {
            if (c.isLetterOrNumber()) {
                if (start)
                    c = c.toUpper();
                start = false;
            } else {
                start = true;
            }
        }
        resultQText(ctx, t);
    });
}

enum class Side { Left, Right, Both };

void trimText(sqlite3_context* ctx, int argc, sqlite3_value** argv, Side side)
{
    ANY_NULL_RETURNS_NULL
    const OracleSession& s = sessionOf(ctx);
    const QString text = qtext(argv[0], s);
    const QString set = argc > 1 ? qtext(argv[1], s) : QStringLiteral(" ");
    qsizetype b = 0, e = text.size();
    if (side != Side::Right)
        while (b < e && set.contains(text[b]))
            ++b;
    if (side != Side::Left)
        while (e > b && set.contains(text[e - 1]))
            --e;
    resultQText(ctx, text.mid(b, e - b));
}

ORA_FUNCTION(oraLtrim) { guarded(ctx, [&] { trimText(ctx, argc, argv, Side::Left); }); }
ORA_FUNCTION(oraRtrim) { guarded(ctx, [&] { trimText(ctx, argc, argv, Side::Right); }); }
ORA_FUNCTION(oraTrim) { guarded(ctx, [&] { trimText(ctx, argc, argv, Side::Both); }); }

void padText(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool left)
{
    ANY_NULL_RETURNS_NULL
    const OracleSession& s = sessionOf(ctx);
    const QString text = qtext(argv[0], s);
    const long long width = static_cast<long long>(realOf(argv[1], s));
    const QString fill = argc > 2 ? qtext(argv[2], s) : QStringLiteral(" ");
    if (width <= 0 || fill.isEmpty()) {
        sqlite3_result_null(ctx);
        return;
    }
    if (text.size() >= width) {
        resultQText(ctx, text.left(width));
        return;
    }
    QString padding;
    while (padding.size() < width - text.size())
        padding += fill;
    padding.truncate(width - text.size());
    resultQText(ctx, left ? padding + text : text + padding);
}

ORA_FUNCTION(oraLpad) { guarded(ctx, [&] { padText(ctx, argc, argv, true); }); }
ORA_FUNCTION(oraRpad) { guarded(ctx, [&] { padText(ctx, argc, argv, false); }); }

ORA_FUNCTION(oraReplace)
{
    guarded(ctx, [&] {
        if (isNull(argv[0])) {
            sqlite3_result_null(ctx);
            return;
        }
        const OracleSession& s = sessionOf(ctx);
        QString text = qtext(argv[0], s);
        if (!isNull(argv[1])) {
            const QString with = argc > 2 ? qtext(argv[2], s) : QString();
            text.replace(qtext(argv[1], s), with);
        }
        resultQText(ctx, text);
    });
}

ORA_FUNCTION(oraTranslate)
{
    (void)argc;
    guarded(ctx, [&] {
        ANY_NULL_RETURNS_NULL
        const OracleSession& s = sessionOf(ctx);
        const QString text = qtext(argv[0], s), from = qtext(argv[1], s), to = qtext(argv[2], s);
        QString out;
        for (QChar c : text) {
            const qsizetype at = from.indexOf(c);
            if (at < 0)
                out += c;
            else if (at < to.size())
                out += to[at];
        }
        resultQText(ctx, out);
    });
}

ORA_FUNCTION(oraAscii)
{
    (void)argc;
    guarded(ctx, [&] {
        ANY_NULL_RETURNS_NULL
        const QString t = qtext(argv[0], sessionOf(ctx));
        sqlite3_result_int64(ctx, t.isEmpty() ? 0 : t.toUcs4().value(0));
    });
}

ORA_FUNCTION(oraChr)
{
    (void)argc;
    guarded(ctx, [&] {
        ANY_NULL_RETURNS_NULL
        const char32_t code = static_cast<char32_t>(realOf(argv[0], sessionOf(ctx)));
        resultQText(ctx, QString::fromUcs4(&code, 1));
    });
}

// ---------------------------------------------------------------- dates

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

// ------------------------------------------------------- sequences, calls

ORA_FUNCTION(oraNextval)
{
    (void)argc;
    guarded(ctx, [&] {
        OracleSession& s = sessionOf(ctx);
        const std::string name = textOf(argv[0]);
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(s.db, "UPDATE ora_sequences SET last_value = last_value + increment_by WHERE name = ?1 RETURNING last_value",
                               -1, &st, nullptr) != SQLITE_OK)
            oraFail("ORA-02289: sequence does not exist");
        sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        const int rc = sqlite3_step(st);
        if (rc != SQLITE_ROW) {
            sqlite3_finalize(st);
            oraFail("ORA-02289: sequence does not exist");
        }
        const long long value = sqlite3_column_int64(st, 0);
        sqlite3_step(st);
        sqlite3_finalize(st);
        s.currentValues[name] = value;
        sqlite3_result_int64(ctx, value);
    });
}

ORA_FUNCTION(oraCurrval)
{
    (void)argc;
    guarded(ctx, [&] {
        OracleSession& s = sessionOf(ctx);
        const std::string name = textOf(argv[0]);
        auto found = s.currentValues.find(name);
        if (found == s.currentValues.end()) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(s.db, "SELECT 1 FROM ora_sequences WHERE name = ?1", -1, &st, nullptr);
            sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
            const bool exists = st && sqlite3_step(st) == SQLITE_ROW;
            sqlite3_finalize(st);
            if (!exists)
                oraFail("ORA-02289: sequence does not exist");
            oraFail("ORA-08002: sequence CURRVAL is not yet defined in this session");
        }
        sqlite3_result_int64(ctx, found->second);
    });
}

SqlValue valueOf(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return SqlValue::of(static_cast<long long>(sqlite3_value_int64(v)));
    case SQLITE_FLOAT:
        return SqlValue::of(sqlite3_value_double(v));
    case SQLITE_TEXT:
        return SqlValue::of(textOf(v));
    case SQLITE_BLOB:
        return SqlValue::blob(std::string(static_cast<const char*>(sqlite3_value_blob(v)),
                                          static_cast<size_t>(sqlite3_value_bytes(v))));
    default:
        return SqlValue::null();
    }
}

ORA_FUNCTION(oraCall)
{
    guarded(ctx, [&] {
        std::vector<SqlValue> args;
        for (int k = 1; k < argc; ++k)
            args.push_back(valueOf(argv[k]));
        const SqlValue r = PackageRegistry::instance().call(textOf(argv[0]), sessionOf(ctx), args);
        switch (r.type) {
        case SqlValue::Null:
            sqlite3_result_null(ctx);
            break;
        case SqlValue::Integer:
            sqlite3_result_int64(ctx, r.integer);
            break;
        case SqlValue::Real:
            sqlite3_result_double(ctx, r.real);
            break;
        case SqlValue::Text:
            resultText(ctx, r.text);
            break;
        case SqlValue::Blob:
            sqlite3_result_blob(ctx, r.text.data(), static_cast<int>(r.text.size()), SQLITE_TRANSIENT);
            break;
        }
    });
}

} // namespace

// ----------------------------------------------------- number masks

std::string formatNumber(const std::string& decimalText, std::string_view maskText, const OracleSession& session)
{
    std::string mask = upperAscii(maskText);
    bool fm = false;
    if (mask.rfind("FM", 0) == 0) {
        fm = true;
        mask.erase(0, 2);
    }
    bool minusTrailing = false, signLeading = false;
    if (mask.size() >= 2 && mask.compare(mask.size() - 2, 2, "MI") == 0) {
        minusTrailing = true;
        mask.resize(mask.size() - 2);
    }
    if (!mask.empty() && mask[0] == 'S') {
        signLeading = true;
        mask.erase(0, 1);
    }
    // The decimal position: D or '.'.
    size_t point = mask.find_first_of("D.");
    const std::string intMask = mask.substr(0, point);
    const std::string fracMask = point == std::string::npos ? std::string() : mask.substr(point + 1);
    int fracDigits = 0;
    for (char c : fracMask) {
        if (c == '9' || c == '0')
            ++fracDigits;
        else
            throw std::runtime_error("ORA-01481: invalid number format model");
    }
    for (char c : intMask)
        if (c != '9' && c != '0' && c != 'G' && c != ',' && c != '$' && c != 'L')
            throw std::runtime_error("ORA-01481: invalid number format model");
    auto parsed = parseDecimal(decimalText);
    if (!parsed)
        throw std::runtime_error("ORA-01722: invalid number");
    Decimal d = roundDecimal(*parsed, fracDigits);
    std::string digits = d.digits;
    while (d.scale < fracDigits) {
        digits += '0';
        ++d.scale;
    }
    const std::string intDigits = digits.substr(0, digits.size() - static_cast<size_t>(d.scale));
    const std::string fracPart = digits.substr(digits.size() - static_cast<size_t>(d.scale));
    const std::string intValue = intDigits == "0" ? std::string() : intDigits;
    int intPositions = 0;
    for (char c : intMask)
        if (c == '9' || c == '0')
            ++intPositions;
    const bool negative = d.negative;
    const size_t overflowWidth = mask.size() + 1 + (fm ? 0 : 0);
    if (static_cast<int>(intValue.size()) > intPositions)
        return std::string(overflowWidth, '#');
    // The first '0' of the mask forces digits from there on.
    const size_t firstZero = intMask.find('0');
    std::string out;
    int digitIndex = 0;
    bool started = false;
    const int leadingBlank = intPositions - static_cast<int>(intValue.size());
    int position = 0;
    for (size_t k = 0; k < intMask.size(); ++k) {
        const char c = intMask[k];
        if (c == '9' || c == '0') {
            const bool forced = firstZero != std::string::npos && k >= firstZero;
            if (position < leadingBlank) {
                if (forced) {
                    out += '0';
                    started = true;
                } else {
                    out += ' ';
                }
            } else {
                out += intValue[static_cast<size_t>(digitIndex++)];
                started = true;
            }
            ++position;
        } else if (c == 'G' || c == ',') {
            out += started ? (c == 'G' ? session.nls.groupSeparator : ',') : ' ';
        } else if (c == '$') {
            out += '$';
        } else if (c == 'L') {
            out += "R$";
        }
    }
    // A zero integer part with no fraction digits shows one 0.
    if (intValue.empty() && fracDigits == 0 && !out.empty() && out.back() == ' ')
        out.back() = '0';
    if (point != std::string::npos) {
        out += mask[point] == 'D' ? session.nls.decimalSeparator : '.';
        std::string frac = fracPart;
        if (fm) {
            // FM drops trailing zeros that stand for a 9.
            size_t keep = frac.size();
            while (keep > 0 && frac[keep - 1] == '0' && fracMask[keep - 1] == '9')
                --keep;
            frac.resize(keep);
        }
        out += frac;
    }
    // The sign: a blank or '-' before the first digit, or S / MI.
    if (signLeading) {
        const size_t first = out.find_first_not_of(' ');
        out.insert(first == std::string::npos ? out.size() : first, 1, negative ? '-' : '+');
    } else if (minusTrailing) {
        out += negative ? '-' : ' ';
    } else {
        // Non-FM results are one column wider than the mask: the sign's place.
        const size_t first = out.find_first_not_of(' ');
        if (negative)
            out.insert(first == std::string::npos ? out.size() : first, 1, '-');
        else
            out.insert(out.begin(), ' ');
    }
    if (fm) {
        const size_t b = out.find_first_not_of(' ');
        const size_t e = out.find_last_not_of(' ');
        out = b == std::string::npos ? std::string() : out.substr(b, e - b + 1);
    }
    return out;
}

void registerOracleFunctions(sqlite3* db, OracleSession* session)
{
    struct Def {
        const char* name;
        int argc;
        void (*fn)(sqlite3_context*, int, sqlite3_value**);
        bool deterministic;
    };
    static const Def defs[] = {
        {"ora_sysdate", 0, oraSysdate, false},
        {"ora_user", 0, oraUser, false},
        {"ora_uid", 0, oraUid, false},
        {"ora_concat", -1, oraConcat, true},
        {"ora_add", 2, oraAdd, true},
        {"ora_sub", 2, oraSub, true},
        {"ora_mul", 2, oraMul, true},
        {"ora_div", 2, oraDiv, true},
        {"ora_neg", 1, oraNeg, true},
        {"ora_to_number", -1, oraToNumber, true},
        {"ora_to_char", -1, oraToChar, true},
        {"ora_to_date", -1, oraToDate, true},
        {"ora_date_in", 1, oraDateIn, true},
        {"ora_number_in", 1, oraNumberIn, true},
        {"ora_text_in", 1, oraTextIn, true},
        {"ora_trunc", -1, oraTrunc, true},
        {"ora_round", -1, oraRound, true},
        {"ora_mod", 2, oraMod, true},
        {"ora_abs", 1, oraAbs, true},
        {"ora_sign", 1, oraMath<signOf>, true},
        {"ora_floor", 1, oraMath<std::floor>, true},
        {"ora_ceil", 1, oraMath<std::ceil>, true},
        {"ora_sqrt", 1, oraMath<sqrtChecked>, true},
        {"ora_power", 2, oraPower, true},
        {"ora_substr", -1, oraSubstr, true},
        {"ora_instr", -1, oraInstr, true},
        {"ora_length", 1, oraLength, true},
        {"ora_upper", 1, oraUpper, true},
        {"ora_lower", 1, oraLower, true},
        {"ora_initcap", 1, oraInitcap, true},
        {"ora_ltrim", -1, oraLtrim, true},
        {"ora_rtrim", -1, oraRtrim, true},
        {"ora_trim", -1, oraTrim, true},
        {"ora_lpad", -1, oraLpad, true},
        {"ora_rpad", -1, oraRpad, true},
        {"ora_replace", -1, oraReplace, true},
        {"ora_translate", 3, oraTranslate, true},
        {"ora_ascii", 1, oraAscii, true},
        {"ora_chr", 1, oraChr, true},
        {"ora_add_months", 2, oraAddMonths, true},
        {"ora_last_day", 1, oraLastDay, true},
        {"ora_months_between", 2, oraMonthsBetween, true},
        {"ora_extract", 2, oraExtract, true},
        {"ora_nextval", 1, oraNextval, false},
        {"ora_currval", 1, oraCurrval, false},
        {"ora_call", -1, oraCall, false},
    };
    for (const Def& d : defs)
        sqlite3_create_function_v2(db, d.name, d.argc, SQLITE_UTF8 | (d.deterministic ? SQLITE_DETERMINISTIC : 0),
                                   session, d.fn, nullptr, nullptr, nullptr);
}

} // namespace torka::db::oracle
