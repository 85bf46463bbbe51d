// The seam between the dataset layer and the SQL dialect of the database.
//
// The dataset layer parses a query's ":name" parameters itself and hands the
// statement text to the session's Dialect (markers rewritten in lower case as
// ":name"; a doubled "::" outside comments and literals already made one ":"),
// which answers how to run it on the embedded engine: either as SQLite text (where each parameter is still written
// ":name", in lower case, and is bound by name), or as a procedure that runs the
// statement itself (anonymous PL/SQL blocks, DDL the engine lacks, SET ROLE...).
// Translations are immutable and may be cached by statement text.
#pragma once

#include "platform/values/Variant.h"

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;

namespace torka::db {

class EngineSession;

// Parameter values by lower-case name; a procedure may write values back
// (OUT parameters of blocks).
using ParameterValues = std::map<QString, Variant>;

struct Translation {
    // SQLite text to prepare; empty when run is set.
    std::string sqliteText;
    // Runs the statement without preparing sqliteText; returns rows affected.
    std::function<long long(EngineSession&, ParameterValues&)> run;
    // The statement returns rows (a SELECT or a WITH query).
    bool returnsRows = false;
    // Declared types of the result columns, by position, for columns the engine
    // cannot type itself (expressions such as SYSDATE or TO_DATE(...)): "DATE",
    // "NUMBER", "VARCHAR2(10)"... An empty or missing entry leaves the column to
    // the engine's declared type, or to the type of its first value.
    std::vector<std::string> columnTypes;
    // A SELECT ... FOR UPDATE: locks the rows it selects (RowLocks.h) before they are read.
    std::function<void(EngineSession&, const ParameterValues&)> lockRows;
};

class Dialect {
public:
    virtual ~Dialect() = default;
    // Called once for every new engine connection, before any statement.
    virtual void attach(EngineSession& session) = 0;
    // Raises a DatabaseError naming the construct when the statement is outside
    // what the dialect supports.
    virtual std::shared_ptr<const Translation> translate(const QString& statement) = 0;
    // Called by createDatabase before it runs the schema file of an Oracle schema
    // (TORKA, TORKA_FIN...), so the dialect can make room for its objects.
    virtual void createSchema(EngineSession& session, const QString& schema) { (void)session; (void)schema; }
    // Called by createDatabase once every schema file (and the grants) has run.
    virtual void schemasCreated(EngineSession& session) { (void)session; }
    // The text of an error the engine reported for a statement (the Oracle
    // stand-in gives the database's own texts); by default the engine's message.
    virtual QString describeError(int engineCode, const QString& engineMessage)
    {
        (void)engineCode;
        return engineMessage;
    }
};

// Whether a statement's first word (after comments and parentheses) is SELECT,
// WITH, VALUES or PRAGMA: the pass-through dialect's answer to returnsRows.
bool statementReturnsRows(const QString& statement);

// The dialect that new engine sessions get; the Oracle stand-in installs itself
// here when the platform library loads. Without one, statements go to SQLite as written.
void setDefaultDialectFactory(std::function<std::shared_ptr<Dialect>()> factory);
std::shared_ptr<Dialect> makeDefaultDialect();

} // namespace torka::db
