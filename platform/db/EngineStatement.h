// One prepared statement of the embedded engine that frees itself: finalized
// when it goes out of scope, or given back to its session's statement cache
// when it came from there. Values are bound by position (?1, ?2 ...) with the
// storage rules of EngineSession.h; a failing prepare or step raises a
// DatabaseError carrying the engine's message and extended result code.
//
// It is the one road to SQLite text for the platform's own set-up code (the
// dialect's dictionary, the package stand-ins, the tools); the library's SQL
// goes through Query and the dialect.
#pragma once

#include "platform/values/Variant.h"

#include <QString>
#include <QStringView>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace torka::db {

// Where a statement of the cache comes from and goes back to: the session's cache of
// prepared statements (EngineSession implements it).
class StatementCache {
public:
    // A prepared statement for SQLite text, from the cache when one is idle; a failing
    // prepare raises the session's description of the engine's error.
    virtual sqlite3_stmt* acquireStatement(const std::string& sqliteText) = 0;
    // The same, raising a failing prepare with the engine's own message.
    virtual sqlite3_stmt* acquireStatementEngineErrors(const std::string& sqliteText) = 0;
    // Takes a statement back (it is reset and its bindings cleared).
    virtual void releaseStatement(sqlite3_stmt* statement) = 0;
    // Raises a DatabaseError with the session's message for the result code.
    [[noreturn]] virtual void raiseEngineError(int resultCode) const = 0;

protected:
    ~StatementCache() = default;
};

class EngineStatement {
public:
    EngineStatement() = default;
    // Prepares sqliteText on a connection.
    EngineStatement(sqlite3* db, std::string_view sqliteText);
    // Takes a statement from the session's cache; it goes back there when done.
    EngineStatement(StatementCache& session, const std::string& sqliteText);
    // From the session's cache too, but failing as a statement prepared on the
    // connection does (the engine's own message): the package stand-ins' fixed
    // statements, run once per row of a list, are prepared once per connection.
    static EngineStatement cached(StatementCache& session, const std::string& sqliteText);
    ~EngineStatement();
    EngineStatement(EngineStatement&& other) noexcept;
    EngineStatement& operator=(EngineStatement&& other) noexcept;
    EngineStatement(const EngineStatement&) = delete;
    EngineStatement& operator=(const EngineStatement&) = delete;

    sqlite3_stmt* handle() const { return statement_; }
    explicit operator bool() const { return statement_ != nullptr; }

    // Binding by position, from 1.
    EngineStatement& bind(int index, std::nullptr_t);
    EngineStatement& bind(int index, long long value);
    EngineStatement& bind(int index, int value) { return bind(index, static_cast<long long>(value)); }
    EngineStatement& bind(int index, double value);
    EngineStatement& bind(int index, std::string_view text);
    EngineStatement& bind(int index, const std::string& text) { return bind(index, std::string_view(text)); }
    EngineStatement& bind(int index, const char* text) { return bind(index, std::string_view(text)); }
    EngineStatement& bind(int index, const QString& text);
    EngineStatement& bind(int index, const Variant& value);
    // Binds the values to ?1, ?2 ... in order.
    template <typename... Values>
    EngineStatement& bindAll(const Values&... values)
    {
        int index = 0;
        (bind(++index, values), ...);
        return *this;
    }

    // One step: true with a row to read, false when the statement is done.
    bool step();
    // Steps to the end, skipping rows.
    void run();
    // Back to the start, keeping the bindings.
    void reset();

    int columnCount() const;
    QString columnName(int column) const;
    bool isNull(int column) const;
    long long integer(int column) const;
    // Whether the column holds a whole number (storage class INTEGER), which integer() then
    // gives as it is stored.
    bool isInteger(int column) const;
    // The storage classes of the row's first `count` columns into `classes`, and the whole
    // numbers among them into `integers` (0 for the others): one call for the row where
    // isInteger and integer take two a column, for statements that read many rows.
    enum class Storage : unsigned char { Integer = 1, Real, Text, Blob, Null };
    void readRow(int count, Storage* classes, long long* integers) const;
    // Whether the column holds this text as stored (storage class TEXT, byte for byte).
    bool holdsText(int column, std::string_view text) const;
    double real(int column) const;
    std::string text(int column) const;  // UTF-8; "" for NULL
    // The same without a copy, valid until the next step or reset.
    std::string_view textView(int column) const;
    Variant value(int column) const;     // by storage class, as columnValue

private:
    [[noreturn]] void fail(int resultCode) const;
    void release() noexcept;

    sqlite3_stmt* statement_ = nullptr;
    StatementCache* cache_ = nullptr;
    bool engineErrors_ = false;  // errors as the engine gives them, not the dialect's
};

// Value helpers shared by the dataset layer and the dialect, following the storage rules of
// EngineSession.h.

// Binds one value following the storage rules.
void bindValue(sqlite3_stmt* statement, int index, const Variant& value);
// The column's value by its storage class: INTEGER as Int64, REAL as Double,
// TEXT as String, BLOB as Blob, NULL as Null.
Variant columnValue(sqlite3_stmt* statement, int column);

// "YYYY-MM-DD HH:MM:SS" of a date-time (milliseconds dropped).
QString engineDateText(DateTime value);
// Reads "YYYY-MM-DD", "YYYY-MM-DD HH:MM[:SS[.fff]]" (also with 'T'); nullopt for other text.
std::optional<DateTime> parseEngineDate(QStringView text);

} // namespace torka::db
