#include "platform/db/dialect/OracleFunctions.h"
#include "platform/db/dialect/OracleFunctionsPrivate.h"

#include <QString>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <ctime>
#include <vector>

namespace torka::db::oracle {

namespace functions {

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

double realOf(sqlite3_value* v, const OracleSession& s)
{
    if (sqlite3_value_type(v) == SQLITE_INTEGER || sqlite3_value_type(v) == SQLITE_FLOAT)
        return sqlite3_value_double(v);
    return std::stod(decimalOf(v, s).text());
}

bool isExactInteger(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_INTEGER; }

namespace {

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

} // namespace

} // namespace functions

void registerOracleFunctions(sqlite3* db, OracleSession* session)
{
    using namespace functions;
    static const FunctionDefinition sessionFunctions[] = {
        {"ora_user", 0, oraUser, false},
        {"ora_uid", 0, oraUid, false},
    };
    const std::span<const FunctionDefinition> families[] = {
        sessionFunctions, dateFunctions(), numberFunctions(), conversionFunctions(), textFunctions(), sequenceFunctions()};
    for (const auto& family : families)
        for (const FunctionDefinition& d : family)
            sqlite3_create_function_v2(db, d.name, d.argc,
                                       SQLITE_UTF8 | (d.deterministic ? SQLITE_DETERMINISTIC : 0) |
                                           (d.innocuous ? SQLITE_INNOCUOUS : 0),
                                       session, d.body, nullptr, nullptr, nullptr);
    registerListagg(db);
}

} // namespace torka::db::oracle
