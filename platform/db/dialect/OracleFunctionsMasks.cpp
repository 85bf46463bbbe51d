// Masks: TO_CHAR and TO_DATE date masks and TO_CHAR number masks with the session's NLS settings.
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

} // namespace functions

namespace {

// The all-digit masks the bank files write row by row, without splitting the
// mask into its elements: the same text as the general road below.
bool formatDigitsOnly(const CivilTime& t, std::string_view mask, std::string& out)
{
    const bool yearFirst = mask == "YYYYMMDD";
    if ((!yearFirst && mask != "DDMMYYYY") || t.year < 0 || t.year > 9999 || t.month < 0 || t.month > 99 ||
        t.day < 0 || t.day > 99)
        return false;
    char digits[8];
    auto put = [&digits](int at, int v, int width) {
        for (int i = width - 1; i >= 0; --i, v /= 10)
            digits[at + i] = static_cast<char>('0' + v % 10);
    };
    put(yearFirst ? 0 : 4, t.year, 4);
    put(yearFirst ? 4 : 2, t.month, 2);
    put(yearFirst ? 6 : 0, t.day, 2);
    out.assign(digits, sizeof digits);
    return true;
}

} // namespace

std::string formatDate(const CivilTime& t, std::string_view mask, const OracleSession& session)
{
    std::string out;
    if (formatDigitsOnly(t, mask, out))
        return out;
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
    // A leading currency symbol floats to just before the first digit (after the sign),
    // taking the place of leading blanks: "      R$615,00".
    std::string currency;
    if (!mask.empty() && (mask[0] == 'L' || mask[0] == '$')) {
        currency = mask[0] == 'L' ? "R$" : "$";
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
    if (!currency.empty()) {
        size_t at = out.find_first_not_of(' ');
        if (at == std::string::npos)
            at = out.size();
        else if (out[at] == '-' || out[at] == '+')
            ++at;
        out.insert(at, currency);
        const size_t blanks = std::min(currency.size(), out.find_first_not_of(' '));
        out.erase(0, blanks);
        out.insert(0, 1, ' ');  // the symbol's own column of the mask
    }
    if (fm) {
        const size_t b = out.find_first_not_of(' ');
        const size_t e = out.find_last_not_of(' ');
        out = b == std::string::npos ? std::string() : out.substr(b, e - b + 1);
    }
    return out;
}

} // namespace torka::db::oracle
