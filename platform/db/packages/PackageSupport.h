// What the package stand-ins share: argument checks, numbers as Oracle returns
// them, and the user's company rights of the stand-in's dictionary.
#pragma once

#include "platform/db/EngineStatement.h"
#include "platform/db/dialect/Packages.h"

#include <cstddef>
#include <string>
#include <vector>

namespace torka::db::oracle {

// A fixed statement of a stand-in, prepared once per connection and then taken from
// its statement cache: a routine that a list calls for each of its rows would
// otherwise spend most of its time parsing the same text again.
EngineStatement cachedStatement(OracleSession& session, const std::string& sqliteText);

// A whole number as INTEGER, others as REAL.
SqlValue numberValue(double v);
// Oracle's ROUND(v, 2): halves away from zero.
double round2(double v);
// Raises PLS-00306 unless the call gave n arguments.
void requireArgs(const std::vector<SqlValue>& args, size_t n, const char* routine);
// Whether the session's user may work in the company; rights (when given)
// receives its no_insert, no_update and no_delete.
bool companyRow(OracleSession& session, double company, SqlValue* rights);
// Whether the day of an engine date ("YYYY-MM-DD ...") lies in a closed accounting
// period of the company (TORKA_FIS.FECHAMENTO_PERIODO); an empty date never does.
bool accountingPeriodClosed(OracleSession& session, double company, const std::string& date);
// Creates an active last-level account named name below the company's synthetic account of that
// number (the next number and classification under it, its classification type) and returns its
// key; raises ORA-20002 when the company has no active account of that number.
long long createAnalyticAccount(OracleSession& session, double company, double syntheticNumber, const std::string& name);

} // namespace torka::db::oracle
