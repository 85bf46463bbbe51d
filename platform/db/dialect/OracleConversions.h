// Oracle's dates as the dialect keeps them (texts "YYYY-MM-DD HH:MM:SS") and the
// TO_CHAR/TO_DATE conversions by mask, under the session's NLS settings. Shared by the SQL
// functions (OracleFunctions.h), the block interpreter and the tests.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace torka::db::oracle {

class OracleSession;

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
