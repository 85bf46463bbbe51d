// Conversions: TO_NUMBER, TO_CHAR, TO_DATE and the implicit conversions of bound values.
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

namespace {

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

} // namespace

std::span<const FunctionDefinition> conversionFunctions()
{
    static const FunctionDefinition definitions[] = {
        {"ora_to_number", -1, oraToNumber, true},
        {"ora_to_char", -1, oraToChar, true},
        {"ora_to_date", -1, oraToDate, true},
        {"ora_date_in", 1, oraDateIn, true},
        {"ora_number_in", 1, oraNumberIn, true},
        {"ora_text_in", 1, oraTextIn, true},
    };
    return definitions;
}

} // namespace functions

} // namespace torka::db::oracle
