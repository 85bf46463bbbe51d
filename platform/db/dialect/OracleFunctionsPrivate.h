// The pieces the Oracle function families share: exact decimals, civil-date
// arithmetic, reading arguments and writing results. Only OracleFunctions*.cpp
// include this.
#pragma once

#include "platform/db/dialect/DialectText.h"
#include "platform/db/dialect/OracleConversions.h"
#include "platform/db/dialect/OracleSession.h"

#include <sqlite3.h>

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

class QString;

namespace torka::db::oracle::functions {

[[noreturn]] inline void oraFail(const char* text) { throw std::runtime_error(text); }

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

// Exact decimals.
std::optional<Decimal> parseDecimal(std::string_view s, char decimal = '.');
Decimal fromInteger(long long v);
Decimal fromReal(double v);
void align(Decimal& a, Decimal& b);
int compareMagnitude(const std::string& a, const std::string& b);
std::string addMagnitude(const std::string& a, const std::string& b);
std::string subMagnitude(const std::string& a, const std::string& b);
Decimal add(Decimal a, Decimal b);
Decimal mul(const Decimal& a, const Decimal& b);
Decimal roundDecimal(Decimal d, int places, bool truncate = false);

// Civil dates.
long long daysFromCivil(int y, int m, int d);
void civilFromDays(long long z, int& y, int& m, int& d);
bool leap(int y);
int monthDays(int y, int m);
long long toSeconds(const CivilTime& t);
CivilTime fromSeconds(long long s);
int dayOfWeek(const CivilTime& t);

// Mask words and cases.
bool english(const OracleSession& s);
std::string caseLike(const std::string& upperWord, std::string_view maskElement);
std::string pad(long long v, int width);

// Arguments and results.
OracleSession& sessionOf(sqlite3_context* ctx);
std::string textOf(sqlite3_value* v);
bool isNull(sqlite3_value* v);
std::optional<CivilTime> dateOf(sqlite3_value* v);
Decimal decimalOf(sqlite3_value* v, const OracleSession& s);
void resultDecimal(sqlite3_context* ctx, const Decimal& d);
void resultText(sqlite3_context* ctx, const std::string& s);
void resultQText(sqlite3_context* ctx, const QString& s);
void resultDate(sqlite3_context* ctx, const CivilTime& t);
std::string numberText(const Decimal& d, const OracleSession& s);
std::string implicitText(sqlite3_value* v, const OracleSession& s);
QString qtext(sqlite3_value* v, const OracleSession& s);
double realOf(sqlite3_value* v, const OracleSession& s);
bool isExactInteger(sqlite3_value* v);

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

// One SQL function of a family: its name, argument count (-1 any) and body.
// An innocuous one may be used in the schema (a CHECK constraint).
struct FunctionDefinition {
    const char* name;
    int argc;
    void (*body)(sqlite3_context*, int, sqlite3_value**);
    bool deterministic;
    bool innocuous = false;
};

std::span<const FunctionDefinition> dateFunctions();
std::span<const FunctionDefinition> numberFunctions();
std::span<const FunctionDefinition> conversionFunctions();
std::span<const FunctionDefinition> textFunctions();
std::span<const FunctionDefinition> sequenceFunctions();

// LISTAGG's aggregate: ora_listagg(value, separator, 'AL...', key, ...).
void registerListagg(sqlite3* db);

} // namespace torka::db::oracle::functions
