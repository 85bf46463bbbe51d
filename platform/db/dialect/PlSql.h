// A small interpreter of anonymous PL/SQL blocks: DECLARE, BEGIN ... END with
// nested blocks and EXCEPTION handlers (WHEN NO_DATA_FOUND, WHEN OTHERS, ...),
// assignments, IF/ELSIF/ELSE, SELECT ... INTO, DML with SQL%ROWCOUNT,
// SQL%FOUND and SQL%NOTFOUND, COMMIT and ROLLBACK, NULL;, RAISE,
// RAISE_APPLICATION_ERROR and calls of the package stand-ins. Expressions and
// conditions run as SQLite expressions through the dialect's writer, with the
// block's variables and bound parameters as statement parameters.
#pragma once

#include "platform/db/Dialect.h"
#include "platform/db/dialect/SqliteWriter.h"

#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace torka::db {
class EngineSession;
}

namespace torka::db::oracle {

class OracleSession;

struct BlockEnvironment {
    EngineSession& session;
    OracleSession& state;
    // Writer hooks with the given PL/SQL variables in scope.
    std::function<WriterHooks(const std::set<std::string>* variables)> hooks;
};

// Runs the block; returns the rows the last DML statement changed. Unhandled
// errors leave the block's changes undone (back to where the block started) and
// raise a DatabaseError with Oracle's text.
long long runBlock(const BlockEnvironment& environment, std::string_view source, ParameterValues& params);

} // namespace torka::db::oracle
