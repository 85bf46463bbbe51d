// The SQL functions behind the dialect's SQLite text (ora_to_char, ora_add,
// ora_concat, ...), with Oracle's rules: '' is Null, dates are texts
// "YYYY-MM-DD HH:MM:SS" with arithmetic in days, numbers longer than a double
// stay exact as decimal texts, conversions follow the session's NLS settings.
// Errors carry Oracle's texts ("ORA-01722: invalid number").
#pragma once

#include "platform/db/dialect/OracleConversions.h"

struct sqlite3;

namespace torka::db::oracle {

class OracleSession;

// Registers every function on the connection; session must outlive it.
void registerOracleFunctions(sqlite3* db, OracleSession* session);

} // namespace torka::db::oracle
