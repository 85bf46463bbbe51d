// Writes the Oracle syntax tree as SQLite text with Oracle's semantics kept by
// the dialect's SQL functions (OracleFunctions.h): '' is NULL, || skips NULLs,
// arithmetic knows dates and long numbers, MINUS is EXCEPT, (+) becomes LEFT
// JOIN, ROWNUM becomes a row number or a LIMIT, sequences and packages become
// function calls.
//
// Tables of every schema live in one database file, named schema + "__" + table
// in lower case ("TORKA_FIN.TITULO_PAGAR" is torka_fin__titulo_pagar), so the
// number of schemas is not bound by the engine's limit of attached files. A
// schema that a session attached as a database of its own (ATTACH ... AS
// torka_fin) is used as that database instead ("torka_fin"."titulo_pagar").
#pragma once

#include "platform/db/RowLocks.h"

#include "platform/db/Dialect.h"
#include "platform/db/dialect/OracleSql.h"
#include "platform/db/dialect/WriterHooks.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace torka::db::oracle {

// The physical name of schema.object ("torka_fin__titulo_pagar").
std::string physicalName(std::string_view schema, std::string_view object);

struct Written {
    std::string sql;
    bool returnsRows = false;
    std::vector<std::string> columnTypes;
};

// SELECT, INSERT, UPDATE, DELETE, CREATE VIEW/INDEX/TABLE text.
Written writeStatement(const Statement& statement, const WriterHooks& hooks);
// What a SELECT ... FOR UPDATE locks (RowLocks.h): the rows of its one table that its WHERE
// selects, found by their rowid with the same FROM and WHERE before its rows are read.
// Raises SqlError for a query over more than one table or with DISTINCT or GROUP BY.
std::function<void(EngineSession&, const ParameterValues&)>
rowLocker(Statement& statement, const WriterHooks& hooks, const std::function<std::string(const Name&)>& tableName);
// The same for a SELECT ... INTO ... FOR UPDATE of a PL/SQL block, whose statement binds the
// block's variables: the statement that selects the rowids (the statement is left as it was),
// the physical table and how it waits. The caller runs the statement and locks the rows.
struct RowLockPlan {
    std::string select;
    std::string table;
    RowLockWait wait;
};
RowLockPlan planRowLock(Statement& statement, const WriterHooks& hooks,
                        const std::function<std::string(const Name&)>& tableName);
// One expression (PL/SQL conditions and values).
std::string writeExpression(const Expr& expression, const WriterHooks& hooks);
// A quoted SQLite identifier.
std::string quoteIdentifier(std::string_view name);
// A quoted physical table name: "name", or "database"."name" for a schema that
// the session attached as a database of its own.
std::string quoteTable(std::string_view physical);
// The parameter that stands for a PL/SQL variable.
std::string variableParameter(std::string_view upperName);

} // namespace torka::db::oracle
