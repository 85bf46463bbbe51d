/*
 * Wraps a prepared SQLite statement so that it is given back when its owner goes away, and
 * converts values between the engine's storage classes and Variant. A statement is either prepared
 * here and finalized at the end, or borrowed from a StatementCache and returned to it. The usual
 * path is bind, step until it answers false, reading columns after each true, then reset before
 * binding again. Failures surface as exceptions, and whether the cache or the engine words the
 * message depends on how the statement was obtained. The free functions at the end hold the
 * storage rules for values and the text form of dates.
 */
#include "platform/db/EngineStatement.h"

#include "platform/db/DatabaseError.h"

#include <sqlite3.h>

#include <utility>

namespace torka::db {

EngineStatement::EngineStatement(sqlite3* db, std::string_view sqliteText)
{
    // The length is passed explicitly because a string_view need not end in a zero byte.
    const int rc = sqlite3_prepare_v2(db, sqliteText.data(), static_cast<int>(sqliteText.size()), &statement_, nullptr);
    if (rc != SQLITE_OK) {
        // The message is copied at once, since sqlite3_errmsg returns a buffer the connection owns
        // and later calls on it may overwrite.
        const QString message = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(statement_);
        statement_ = nullptr;
        throw DatabaseError(message, sqlite3_extended_errcode(db));
    }
    // Text holding just blanks or comments prepares with SQLITE_OK but yields no statement, so
    // success alone does not prove there is something to run.
    if (!statement_)
        throw DatabaseError(QStringLiteral("Comando SQL vazio"));
}

EngineStatement::EngineStatement(StatementCache& session, const std::string& sqliteText)
    : statement_(session.acquireStatement(sqliteText)), cache_(&session)
{
}

// Borrows from the cache like the constructor above, but sets engineErrors_ so that later failures
// in fail carry the engine's own message too, matching how the prepare was reported. If acquiring
// throws, st still holds no statement and its destructor does nothing.
EngineStatement EngineStatement::cached(StatementCache& session, const std::string& sqliteText)
{
    EngineStatement st;
    st.statement_ = session.acquireStatementEngineErrors(sqliteText);
    st.cache_ = &session;
    st.engineErrors_ = true;
    return st;
}

EngineStatement::~EngineStatement() { release(); }

// The source is left without a statement, so its destructor returns early and the statement is
// given back once, by the new owner.
EngineStatement::EngineStatement(EngineStatement&& other) noexcept
    : statement_(std::exchange(other.statement_, nullptr)), cache_(std::exchange(other.cache_, nullptr)),
      engineErrors_(std::exchange(other.engineErrors_, false))
{
}

EngineStatement& EngineStatement::operator=(EngineStatement&& other) noexcept
{
    // Without this test a self-move would release the statement and then go on with a null one.
    if (this != &other) {
        release();
        statement_ = std::exchange(other.statement_, nullptr);
        cache_ = std::exchange(other.cache_, nullptr);
        engineErrors_ = std::exchange(other.engineErrors_, false);
    }
    return *this;
}

// Clearing the members makes a second call harmless. A borrowed statement must go back through its
// cache, which keeps it for reuse; finalizing it here would leave the cache's users with a dead
// pointer.
void EngineStatement::release() noexcept
{
    if (!statement_)
        return;
    if (cache_)
        cache_->releaseStatement(statement_);
    else
        sqlite3_finalize(statement_);
    statement_ = nullptr;
    cache_ = nullptr;
    engineErrors_ = false;
}

void EngineStatement::fail(int resultCode) const
{
    sqlite3* db = sqlite3_db_handle(statement_);
    // raiseEngineError does not return, so the throw below is reached just for statements prepared
    // here or obtained through cached.
    if (cache_ && !engineErrors_)
        cache_->raiseEngineError(resultCode);
    throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(db)), sqlite3_extended_errcode(db));
}

// Parameter indexes start at 1, while column indexes in the readers below start at 0. SQLite
// refuses to bind on a statement that has been stepped and not reset. Each overload returns the
// object so that binds can be chained.
EngineStatement& EngineStatement::bind(int index, std::nullptr_t)
{
    if (const int rc = sqlite3_bind_null(statement_, index); rc != SQLITE_OK)
        fail(rc);
    return *this;
}

EngineStatement& EngineStatement::bind(int index, long long value)
{
    if (const int rc = sqlite3_bind_int64(statement_, index, value); rc != SQLITE_OK)
        fail(rc);
    return *this;
}

EngineStatement& EngineStatement::bind(int index, double value)
{
    if (const int rc = sqlite3_bind_double(statement_, index, value); rc != SQLITE_OK)
        fail(rc);
    return *this;
}

EngineStatement& EngineStatement::bind(int index, std::string_view text)
{
    // SQLITE_TRANSIENT makes the engine copy the text before returning. The QString overload
    // depends on it, because the string it passes is a temporary that is gone once the bind ends.
    if (const int rc = sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        rc != SQLITE_OK)
        fail(rc);
    return *this;
}

EngineStatement& EngineStatement::bind(int index, const QString& text) { return bind(index, text.toStdString()); }

EngineStatement& EngineStatement::bind(int index, const Variant& value)
{
    bindValue(statement_, index, value);
    return *this;
}

bool EngineStatement::step()
{
    const int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    fail(rc);
}

void EngineStatement::run()
{
    while (step()) {
    }
}

// Bindings survive a reset, so just the parameters that change need binding again. The result code
// is ignored because it repeats the error of the last step, which step has already raised.
void EngineStatement::reset() { sqlite3_reset(statement_); }

int EngineStatement::columnCount() const { return sqlite3_column_count(statement_); }

QString EngineStatement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(statement_, column));
}

bool EngineStatement::isNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }

long long EngineStatement::integer(int column) const { return sqlite3_column_int64(statement_, column); }

bool EngineStatement::isInteger(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_INTEGER; }

// A row's values as the engine holds them: read on the statement's connection, which one
// thread at a time uses, they need no protection of their own.
void EngineStatement::readRow(int count, Storage* classes, long long* integers) const
{
    // readRow casts SQLite's type codes straight to Storage, so the build must stop if the two
    // sets of numbers ever differ.
    static_assert(static_cast<int>(Storage::Integer) == SQLITE_INTEGER && static_cast<int>(Storage::Real) == SQLITE_FLOAT &&
                  static_cast<int>(Storage::Text) == SQLITE_TEXT && static_cast<int>(Storage::Blob) == SQLITE_BLOB &&
                  static_cast<int>(Storage::Null) == SQLITE_NULL);
    for (int column = 0; column < count; ++column) {
        sqlite3_value* cell = sqlite3_column_value(statement_, column);
        const int type = sqlite3_value_type(cell);
        classes[column] = static_cast<Storage>(type);
        // A non-integer cell gets 0, which looks like a stored 0; read classes[column] first to
        // tell them apart.
        integers[column] = type == SQLITE_INTEGER ? sqlite3_value_int64(cell) : 0;
    }
}

// Compares bytes without building a string, so letter case counts. A cell of another class does
// not match: the integer 5 is not the text "5".
bool EngineStatement::holdsText(int column, std::string_view text) const
{
    sqlite3_value* cell = sqlite3_column_value(statement_, column);
    if (sqlite3_value_type(cell) != SQLITE_TEXT)
        return false;
    const unsigned char* stored = sqlite3_value_text(cell);
    // The byte count is asked for after sqlite3_value_text, whose conversion to UTF-8 can change
    // it.
    return stored && static_cast<std::size_t>(sqlite3_value_bytes(cell)) == text.size() &&
           std::string_view(reinterpret_cast<const char*>(stored), text.size()) == text;
}

double EngineStatement::real(int column) const { return sqlite3_column_double(statement_, column); }

// The view points into the engine's memory and ends with the next step, reset or release; use text
// for a copy that outlives them. A NULL column gives an empty view, so isNull is needed to tell it
// from empty text.
std::string_view EngineStatement::textView(int column) const
{
    const unsigned char* text = sqlite3_column_text(statement_, column);
    return text ? std::string_view(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(statement_, column)))
                : std::string_view();
}

std::string EngineStatement::text(int column) const
{
    const unsigned char* text = sqlite3_column_text(statement_, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(statement_, column)))
                : std::string();
}

Variant EngineStatement::value(int column) const { return columnValue(statement_, column); }

// ---------------------------------------------------------------------------

void bindValue(sqlite3_stmt* statement, int index, const Variant& value)
{
    int rc = SQLITE_OK;
    switch (value.type()) {
    case VarType::Null:
        rc = sqlite3_bind_null(statement, index);
        break;
    case VarType::Boolean:
        rc = sqlite3_bind_int(statement, index, value.AsBoolean() ? 1 : 0);
        break;
    case VarType::Integer:
    case VarType::Int64:
        rc = sqlite3_bind_int64(statement, index, value.AsInt64());
        break;
    case VarType::Double:
        rc = sqlite3_bind_double(statement, index, value.AsFloat());
        break;
    case VarType::Currency:
        rc = sqlite3_bind_double(statement, index, value.AsCurrency().toDouble());
        break;
    case VarType::DateTime: {
        const QByteArray text = engineDateText(value.AsDateTime()).toUtf8();
        rc = sqlite3_bind_text(statement, index, text.constData(), static_cast<int>(text.size()),
                               SQLITE_TRANSIENT);
        break;
    }
    case VarType::String: {
        const QString text = value.AsString();
        // The length is in bytes and QString counts 16-bit units, so a 4-unit string passes 8.
        rc = sqlite3_bind_text16(statement, index, text.utf16(), static_cast<int>(text.size() * 2),
                                 SQLITE_TRANSIENT);
        break;
    }
    case VarType::Blob: {
        const QByteArray bytes = value.AsBlob();
        rc = sqlite3_bind_blob(statement, index, bytes.constData(), static_cast<int>(bytes.size()),
                               SQLITE_TRANSIENT);
        break;
    }
    }
    if (rc != SQLITE_OK)
        throw DatabaseError(QString::fromUtf8(sqlite3_errstr(rc)), rc);
}

// The stored class decides the result, not the type once bound: a Boolean true comes back as the
// integer 1, a Currency as a floating-point number and a DateTime as its text, which
// parseEngineDate can turn back.
Variant columnValue(sqlite3_stmt* statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return Variant(static_cast<std::int64_t>(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT:
        return Variant(sqlite3_column_double(statement, column));
    case SQLITE_TEXT: {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return Variant(QString::fromUtf8(text, sqlite3_column_bytes(statement, column)));
    }
    case SQLITE_BLOB: {
        const char* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
        return Variant::blob(QByteArray(bytes, sqlite3_column_bytes(statement, column)));
    }
    default:
        return Variant();
    }
}

// Zero padding gives each field a fixed width, so text order is time order: 5 March 2024, 9:07:02
// becomes "2024-03-05 09:07:02". Milliseconds are not written.
QString engineDateText(DateTime value)
{
    const DateParts p = value.decode();
    return QStringLiteral("%1-%2-%3 %4:%5:%6")
        .arg(p.year, 4, 10, QLatin1Char('0'))
        .arg(p.month, 2, 10, QLatin1Char('0'))
        .arg(p.day, 2, 10, QLatin1Char('0'))
        .arg(p.hour, 2, 10, QLatin1Char('0'))
        .arg(p.minute, 2, 10, QLatin1Char('0'))
        .arg(p.second, 2, 10, QLatin1Char('0'));
}

namespace {
// Reads exactly count ASCII digits, refusing signs, blanks and ranges that run past the end; "07"
// gives 0, then 0 * 10 + 7 = 7. On failure out is left untouched.
bool digits(QStringView text, qsizetype from, qsizetype count, int& out)
{
    if (from + count > text.size())
        return false;
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const QChar c = text[i];
        if (c < u'0' || c > u'9')
            return false;
        value = value * 10 + (c.unicode() - u'0');
    }
    out = value;
    return true;
}
} // namespace

// Accepts a date alone, or a date with hours and minutes after a blank or "T", optionally seconds
// and then a fraction. Anything else, such as a trailing "Z", gives nullopt.
std::optional<DateTime> parseEngineDate(QStringView text)
{
    DateParts p;
    if (text.size() < 10 || text[4] != u'-' || text[7] != u'-')
        return std::nullopt;
    if (!digits(text, 0, 4, p.year) || !digits(text, 5, 2, p.month) || !digits(text, 8, 2, p.day))
        return std::nullopt;
    if (text.size() > 10) {
        // The length test comes before text[13] is read, so a short text such as "2024-03-05 09"
        // is refused without reading past its end.
        if ((text[10] != u' ' && text[10] != u'T') || text.size() < 16 || text[13] != u':')
            return std::nullopt;
        if (!digits(text, 11, 2, p.hour) || !digits(text, 14, 2, p.minute))
            return std::nullopt;
        qsizetype pos = 16;
        if (text.size() > pos) {
            if (text[pos] != u':' || !digits(text, pos + 1, 2, p.second))
                return std::nullopt;
            pos += 3;
            if (text.size() > pos) {
                if (text[pos] != u'.')
                    return std::nullopt;
                int fraction = 0, n = 0;
                for (qsizetype i = pos + 1; i < text.size(); ++i) {
                    const QChar c = text[i];
                    if (c < u'0' || c > u'9')
                        return std::nullopt;
                    // Digits after the third are checked but dropped, not rounded: ".1239" gives
                    // 123.
                    if (n < 3) {
                        fraction = fraction * 10 + (c.unicode() - u'0');
                        ++n;
                    }
                }
                // Scales a short fraction to milliseconds: ".5" goes from 5 to 50 to 500.
                while (n < 3) {
                    fraction *= 10;
                    ++n;
                }
                p.millisecond = fraction;
            }
        }
    }
    // The month is tested first so that DaysInMonth is asked about a real month. This refuses
    // 2023-02-29, hour 24 and second 60.
    if (p.month < 1 || p.month > 12 || p.day < 1 || p.day > DaysInMonth(p.year, p.month) || p.hour > 23 ||
        p.minute > 59 || p.second > 59)
        return std::nullopt;
    return DateTime::fromParts(p);
}

} // namespace torka::db
