// The SQL functions behind the dialect's SQLite text (ora_to_char, ora_add,
// ora_concat, ...), with Oracle's rules: '' is Null, dates are texts
// "YYYY-MM-DD HH:MM:SS" with arithmetic in days, numbers longer than a double
// stay exact as decimal texts, conversions follow the session's NLS settings.
// Errors carry Oracle's texts ("ORA-01722: invalid number").
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct sqlite3;

namespace torka::db::oracle {

class OracleSession;

// Registers every function on the connection; session must outlive it.
void registerOracleFunctions(sqlite3* db, OracleSession* session);

// Date helpers shared with the block interpreter and the tests.
struct CivilTime {
    int year = 0, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};
std::optional<CivilTime> parseIsoDate(std::string_view text);
std::string isoDate(const CivilTime& t);
// Oracle's TO_CHAR/TO_DATE with a mask; raise std::runtime_error with an ORA- text.
std::string formatDate(const CivilTime& t, std::string_view mask, const OracleSession& session);
CivilTime parseDate(std::string_view text, std::string_view mask, const OracleSession& session);
// TO_CHAR of a number given as exact decimal text ("-1234.5").
std::string formatNumber(const std::string& decimalText, std::string_view mask, const OracleSession& session);

} // namespace torka::db::oracle
