// One connection of the embedded engine (SQLite) with its transaction state,
// the SQL dialect that translates the library's statements, a cache of
// translations and prepared statements, and a slot where the dialect keeps its
// own session state (user, company, NLS settings, clock).
//
// A Database either opens its own session from its parameters or attaches the
// session a host hands over; all datasets of the Database then run on it and
// share its one transaction.
//
// How values are stored in the engine (the dialect relies on the same rules):
// - text as UTF-8 TEXT; whole numbers as INTEGER; other numbers and Currency as
//   REAL; blobs as BLOB; Null as NULL; Booleans as INTEGER 0/1;
// - dates and date-times as TEXT "YYYY-MM-DD HH:MM:SS" (always with the time, to
//   the second, as an Oracle DATE), so that they compare in order as text.
//
// Transactions: outside StartTransaction each statement commits by itself (the
// engine's autocommit). Open cursors are read to their end before any statement
// that writes and before commit and rollback, because the engine gives no
// consistent view to a cursor whose tables its own connection changes.
#pragma once

#include "platform/db/Dialect.h"
#include "platform/db/EngineStatement.h"
#include "platform/db/RowLocks.h"
#include "platform/values/Variant.h"

#include <QString>
#include <QStringList>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace torka::db {

// A dataset that holds a running engine statement. Before the session writes,
// commits or rolls back, it asks the cursor to read its remaining rows and to
// give the statement back. Before the event loop waits, it asks only that the
// statement be given back: the rows not yet read are kept aside, read as the
// dataset asks for them.
class EngineCursor {
public:
    virtual void finishFetching() = 0;
    virtual void holdRemainingRows() = 0;

protected:
    ~EngineCursor() = default;
};

// The statement cache of EngineStatement and the holder of row locks (RowLocks.h).
class EngineSession final : public StatementCache, public RowLockSession {
public:
    // Opens (and creates when missing) the database at path; ":memory:" gives a
    // private in-memory database. parameters are the name=value lines of the
    // Database that opens it (the dialect reads the user name and the like).
    // Without a dialect the default one (makeDefaultDialect) is used; its attach
    // runs before open returns.
    static std::shared_ptr<EngineSession> open(const QString& path,
                                               const QStringList& parameters = {},
                                               std::shared_ptr<Dialect> dialect = nullptr);
    ~EngineSession();
    EngineSession(const EngineSession&) = delete;
    EngineSession& operator=(const EngineSession&) = delete;

    sqlite3* handle() const { return db_; }
    const QString& path() const { return path_; }
    const QStringList& parameters() const { return parameters_; }
    // The value of the first parameter line "name=value" whose name matches
    // (letter case ignored); empty when there is none.
    QString parameter(const QString& name) const;
    Dialect& dialect() { return *dialect_; }
    std::shared_ptr<void>& dialectState() { return dialectState_; }

    // Rows inserted, changed or deleted on this connection since it opened: a caller
    // that must write nothing compares it before and after.
    long long totalChanges() const;

    bool inTransaction() const;
    // Gives the pages of the database file that the engine read through its memory map back
    // to the system (they stay in the system's file cache): a long run of reads over a large
    // file then holds the pages of its last statements, not every page it has read. Between
    // statements only; does nothing where the file is not mapped.
    void releaseMappedPages();
    // Raises a DatabaseError when a transaction is already open.
    void startTransaction();
    // Without an open transaction these do nothing.
    void commit();
    void rollback();

    // The dialect's translation of a statement, cached by text.
    std::shared_ptr<const Translation> translate(const QString& statement);
    // Runs a statement through the dialect, binding params by name; rows that a
    // statement returns are skipped. Returns the rows affected.
    long long execute(const QString& statement, ParameterValues& params);
    // The same; ranProcedure tells whether a procedure of the dialect ran it (only a
    // procedure writes values back into params).
    long long execute(const QString& statement, ParameterValues& params, bool& ranProcedure);
    long long execute(const QString& statement);
    // Runs SQLite text as it stands (no dialect, no parameters): set-up code and
    // the dialect's own statements. Several statements separated by ';' may be given.
    void exec(const std::string& sqliteText);
    // The integer a settings statement answers ("PRAGMA cache_size"), or none when it
    // answers no row or fails.
    std::optional<long long> pragmaValue(const std::string& pragma);

    // A prepared statement for SQLite text, from the cache when one is idle;
    // give it back with releaseStatement (it is reset and its bindings cleared).
    sqlite3_stmt* acquireStatement(const std::string& sqliteText) override;
    // The same, raising a failing prepare with the engine's own message (as a statement
    // prepared on the connection does), not the dialect's description of it.
    sqlite3_stmt* acquireStatementEngineErrors(const std::string& sqliteText) override;
    void releaseStatement(sqlite3_stmt* statement) override;
    // Finalizes every idle statement: the engine checks a statement's rights when it
    // prepares it, so one prepared under rights the session no longer has goes.
    void discardIdleStatements();

    void registerCursor(EngineCursor* cursor);
    void unregisterCursor(EngineCursor* cursor);
    // Reads every registered cursor to its end (before a write, commit or rollback).
    void finishCursors();
    // Every session of the process that has a cursor open gives its statements back: a
    // cursor still reading holds the file's read lock, which keeps every other connection,
    // of this process or another, from committing. The screens call it before they wait for
    // their user; the rows a list has not shown yet are kept aside (holdCursorRows), so the
    // list still fetches them only as it needs them, and nothing is held meanwhile.
    static void finishEveryCursor();
    void holdCursorRows();

    // Raises a DatabaseError with the engine's message for the result code.
    [[noreturn]] void raiseEngineError(int resultCode) const override;
    // Raises when resultCode is an error code.
    void check(int resultCode) const;

private:
    EngineSession() = default;
    // The file whose rows the session's row locks stand for (RowLockSession).
    const QString& rowLockFile() const override { return path_; }

    sqlite3* db_ = nullptr;
    QString path_;
    QStringList parameters_;
    std::shared_ptr<Dialect> dialect_;
    std::shared_ptr<void> dialectState_;
    std::unordered_map<QString, std::shared_ptr<const Translation>> translations_;
    // Idle prepared statements by their text, the one given back last first: a full
    // cache finalizes the one unused longest, so the few statements a list runs for
    // every row stay prepared whatever else the connection has run.
    // The text is the statement's own (sqlite3_sql), which lives as long as it: giving a
    // statement back copies no text.
    struct IdleStatement {
        std::string_view text;
        sqlite3_stmt* statement;
    };
    sqlite3_stmt* takeIdleStatement(std::string_view sqliteText);
    std::list<IdleStatement> idleOrder_;
    std::unordered_multimap<std::string_view, std::list<IdleStatement>::iterator> idleStatements_;
    std::vector<EngineCursor*> cursors_;
    // This session's write transaction is recorded as the file's writer (LockHolder.h).
    bool claimed_ = false;
    void endClaim();
};

// Binds every parameter that the statement names as ":name" (names are lower case); the
// other value helpers (bindValue, columnValue, the date texts) are in EngineStatement.h.
void bindParameters(sqlite3_stmt* statement, const ParameterValues& params);

} // namespace torka::db
