#include "platform/db/EngineSession.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/LockHolder.h"
#include "platform/db/PageMemory.h"
#include "platform/db/SqlText.h"

#include <sqlite3.h>

#include <QDate>
#include <QTime>
#include <algorithm>
#include <cstring>
#include <exception>
#include <iterator>
#include <string>
#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace torka::db {

void DatabaseErrorRaise(const QString& message) { throw DatabaseError(message); }

namespace {

// A statement run from an event that a lock wait's dialog let through would run inside the
// engine's wait on the same connection: it is refused.
void refuseInsideLockWait()
{
    if (WaitingForLock())
        throw DatabaseError(QStringLiteral("O banco de dados está aguardando a gravação de outra estação de trabalho; "
                                           "tente novamente em seguida."));
}

bool isBusy(int resultCode) { return (resultCode & 0xff) == SQLITE_BUSY; }

// The sessions with a cursor open, for finishEveryCursor.
std::vector<EngineSession*>& sessionsWithCursors()
{
    static std::vector<EngineSession*> sessions;
    return sessions;
}

void forgetSession(EngineSession* session)
{
    std::vector<EngineSession*>& sessions = sessionsWithCursors();
    sessions.erase(std::remove(sessions.begin(), sessions.end(), session), sessions.end());
}

PageMemory& pageMemorySetting()
{
    static PageMemory memory;
    return memory;
}

} // namespace

void SetPageMemory(const PageMemory& memory) { pageMemorySetting() = memory; }

PageMemory CurrentPageMemory() { return pageMemorySetting(); }

std::shared_ptr<EngineSession> EngineSession::open(const QString& path, const QStringList& parameters,
                                                   std::shared_ptr<Dialect> dialect)
{
    std::shared_ptr<EngineSession> session(new EngineSession);
    session->path_ = path;
    session->parameters_ = parameters;
    const QByteArray file = path.toUtf8();
    // The engine's memory statistics take a process-wide lock on every
    // allocation of every statement, and nothing here reads them: they are
    // switched off before the engine starts (an engine another part of the
    // process started first keeps its setting; the call then only fails).
    static const int statistics = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    (void)statistics;
    // A new database file is its owner's alone (0600), whatever the process's
    // file-creation mask; the engine gives its journal the file's permissions.
    if (!path.isEmpty() && path != QLatin1String(":memory:") && !path.startsWith(QLatin1String("file:"))) {
        const int created = ::open(file.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (created >= 0)
            ::close(created);
    }
    // A connection is used by one thread (the user interface's), so it needs no mutex.
    int rc = sqlite3_open_v2(file.constData(), &session->db_,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) {
        QString message = session->db_ ? QString::fromUtf8(sqlite3_errmsg(session->db_))
                                       : QString::fromUtf8(sqlite3_errstr(rc));
        throw DatabaseError(QStringLiteral("Não foi possível abrir o banco de dados %1: %2").arg(path, message), rc);
    }
    sqlite3_extended_result_codes(session->db_, 1);
    // A connection waits for another's write lock instead of failing at once (LockHolder.h).
    sqlite3_busy_handler(session->db_, waitForWriteLock, &session->path_);
    // Write-ahead log: a reader (a list left open, another workstation's report) never
    // waits for a writer nor keeps one from committing, and a writer waits only for another
    // writer. The log and its index (-wal, -shm) get the file's permissions. The log is
    // folded back into the file by the committing connection's passive checkpoint, which
    // waits for nobody. A file another connection holds in its old mode just stays in it.
    if (sqlite3_db_readonly(session->db_, "main") == 0) {
        try {
            session->exec("PRAGMA journal_mode = WAL");
        } catch (const DatabaseError&) {
        }
    }
    session->exec("PRAGMA foreign_keys = ON");
    // Sorts, unions and window buffers of a statement stay in memory: writing them to a
    // temporary file costs more than the memory a desktop's statements take.
    session->exec("PRAGMA temp_store = MEMORY");
    // The engine's default cache of 2 MB makes a list over a large file read most of its
    // pages from the file again for every statement.
    const PageMemory memory = pageMemorySetting();
    session->exec("PRAGMA cache_size = -" + std::to_string(std::max(memory.cacheBytes >> 10, 64LL)));
    session->exec("PRAGMA mmap_size = " + std::to_string(std::max(memory.mapBytes, 0LL)));
    session->dialect_ = dialect ? std::move(dialect) : makeDefaultDialect();
    session->dialect_->attach(*session);
    // The password served the dialect's login; the session does not keep it.
    session->parameters_.removeIf([](const QString& line) {
        return line.section(u'=', 0, 0).trimmed().compare(QLatin1String("PASSWORD"), Qt::CaseInsensitive) == 0;
    });
    return session;
}

EngineSession::~EngineSession()
{
    forgetSession(this);
    if (claimed_)
        releaseWriter(path_);
    releaseRowLocks(*this);
    for (const IdleStatement& idle : idleOrder_)
        sqlite3_finalize(idle.statement);
    idleStatements_.clear();
    idleOrder_.clear();
    // The dialect's state may hold statements or functions of this connection.
    dialectState_.reset();
    if (db_)
        sqlite3_close_v2(db_);
}

QString EngineSession::parameter(const QString& name) const
{
    for (const QString& line : parameters_) {
        const qsizetype eq = line.indexOf(u'=');
        const QStringView key = eq < 0 ? QStringView(line) : QStringView(line).left(eq);
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return eq < 0 ? QString() : line.mid(eq + 1);
    }
    return {};
}

long long EngineSession::totalChanges() const { return sqlite3_total_changes64(db_); }

void EngineSession::releaseMappedPages()
{
    // The engine maps the file anew when its map's limit changes: the limit is moved by a
    // page and back, which leaves a fresh map of the same size.
    sqlite3_int64 limit = -1;  // asks the limit without changing it
    if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_MMAP_SIZE, &limit) != SQLITE_OK || limit <= 4096)
        return;
    sqlite3_int64 moved = limit - 4096;
    sqlite3_file_control(db_, "main", SQLITE_FCNTL_MMAP_SIZE, &moved);
    moved = limit;
    sqlite3_file_control(db_, "main", SQLITE_FCNTL_MMAP_SIZE, &moved);
}

bool EngineSession::inTransaction() const { return sqlite3_get_autocommit(db_) == 0; }

void EngineSession::startTransaction()
{
    if (inTransaction())
        throw DatabaseError(QStringLiteral("Já existe uma transação ativa"));
    // The write lock is taken now, waiting for another connection's transaction
    // through the busy handler: a deferred transaction that reads first and then
    // needs to write is refused at once when another connection writes meanwhile.
    // A file opened read-only only reads: a deferred transaction is all it can have.
    // A cursor still reading holds a read lock, and a connection that asks for the
    // write lock while it reads is refused at once when another one waits to commit:
    // the open cursors are read to their end first.
    finishCursors();
    const bool readOnly = sqlite3_db_readonly(db_, "main") == 1;
    exec(readOnly ? "BEGIN" : "BEGIN IMMEDIATE");
    // Whoever waits for this transaction learns who holds it.
    if (!readOnly && !claimed_) {
        claimWriter(path_, parameter(QStringLiteral("USER NAME")));
        claimed_ = true;
    }
}

void EngineSession::endClaim()
{
    // Rows locked by a FOR UPDATE go with the transaction, as under Oracle.
    releaseRowLocks(*this);
    if (claimed_ && !inTransaction()) {
        claimed_ = false;
        releaseWriter(path_);
    }
}

void EngineSession::commit()
{
    if (!inTransaction()) {
        endClaim();
        return;
    }
    finishCursors();
    try {
        exec("COMMIT");
    } catch (...) {
        endClaim();
        throw;
    }
    endClaim();
}

void EngineSession::rollback()
{
    if (!inTransaction()) {
        endClaim();
        return;
    }
    finishCursors();
    try {
        exec("ROLLBACK");
    } catch (...) {
        endClaim();
        throw;
    }
    endClaim();
}

std::shared_ptr<const Translation> EngineSession::translate(const QString& statement)
{
    auto found = translations_.find(statement);
    if (found != translations_.end())
        return found->second;
    auto translation = dialect_->translate(statement);
    if (!translation)
        throw DatabaseError(QStringLiteral("Comando SQL não suportado: %1").arg(statement));
    // Statements built at run time (a key in the text) would grow the cache without bound.
    if (translations_.size() > 4096)
        translations_.clear();
    translations_.emplace(statement, translation);
    return translation;
}

long long EngineSession::execute(const QString& statement, ParameterValues& params)
{
    bool ranProcedure = false;
    return execute(statement, params, ranProcedure);
}

long long EngineSession::execute(const QString& statement, ParameterValues& params, bool& ranProcedure)
{
    refuseInsideLockWait();
    auto translation = translate(statement);
    finishCursors();
    if (translation->lockRows)
        translation->lockRows(*this, params);
    ranProcedure = static_cast<bool>(translation->run);
    if (ranProcedure)
        return translation->run(*this, params);
    EngineStatement prepared(*this, translation->sqliteText);
    bindParameters(prepared.handle(), params);
    prepared.run();
    return sqlite3_stmt_readonly(prepared.handle()) ? 0 : sqlite3_changes64(db_);
}

long long EngineSession::execute(const QString& statement)
{
    ParameterValues none;
    return execute(statement, none);
}

std::optional<long long> EngineSession::pragmaValue(const std::string& pragma)
{
    sqlite3_stmt* st = nullptr;
    std::optional<long long> v;
    if (sqlite3_prepare_v2(db_, pragma.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        v = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return v;
}

void EngineSession::exec(const std::string& sqliteText)
{
    refuseInsideLockWait();
    char* error = nullptr;
    int rc = sqlite3_exec(db_, sqliteText.c_str(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        QString message = error ? QString::fromUtf8(error) : QString::fromUtf8(sqlite3_errstr(rc));
        if (isBusy(sqlite3_extended_errcode(db_)) || isBusy(rc))
            message = lockNotGrantedMessage(path_);
        sqlite3_free(error);
        throw DatabaseError(message, rc);
    }
}

sqlite3_stmt* EngineSession::takeIdleStatement(std::string_view sqliteText)
{
    const auto found = idleStatements_.find(sqliteText);
    if (found == idleStatements_.end())
        return nullptr;
    sqlite3_stmt* statement = found->second->statement;
    idleOrder_.erase(found->second);
    idleStatements_.erase(found);
    return statement;
}

sqlite3_stmt* EngineSession::acquireStatement(const std::string& sqliteText)
{
    refuseInsideLockWait();
    if (sqlite3_stmt* idle = takeIdleStatement(sqliteText))
        return idle;
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v3(db_, sqliteText.c_str(), static_cast<int>(sqliteText.size()),
                                SQLITE_PREPARE_PERSISTENT, &statement, &tail);
    if (rc != SQLITE_OK)
        raiseEngineError(rc);
    if (!statement)
        throw DatabaseError(QStringLiteral("Comando SQL vazio"));
    return statement;
}

sqlite3_stmt* EngineSession::acquireStatementEngineErrors(const std::string& sqliteText)
{
    if (sqlite3_stmt* idle = takeIdleStatement(sqliteText))
        return idle;
    sqlite3_stmt* statement = nullptr;
    const int rc = sqlite3_prepare_v3(db_, sqliteText.c_str(), static_cast<int>(sqliteText.size()),
                                      SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(db_));
        sqlite3_finalize(statement);
        throw DatabaseError(message, sqlite3_extended_errcode(db_));
    }
    if (!statement)
        throw DatabaseError(QStringLiteral("Comando SQL vazio"));
    return statement;
}

void EngineSession::releaseStatement(sqlite3_stmt* statement)
{
    if (!statement)
        return;
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (idleOrder_.size() >= 256) {
        const auto oldest = std::prev(idleOrder_.end());
        const auto [first, last] = idleStatements_.equal_range(oldest->text);
        for (auto it = first; it != last; ++it)
            if (it->second == oldest) {
                idleStatements_.erase(it);
                break;
            }
        sqlite3_finalize(oldest->statement);
        idleOrder_.erase(oldest);
    }
    idleOrder_.push_front({sqlite3_sql(statement), statement});
    idleStatements_.emplace(idleOrder_.front().text, idleOrder_.begin());
}

void EngineSession::discardIdleStatements()
{
    for (const IdleStatement& idle : idleOrder_)
        sqlite3_finalize(idle.statement);
    idleStatements_.clear();
    idleOrder_.clear();
}

void EngineSession::registerCursor(EngineCursor* cursor)
{
    if (cursors_.empty()) {
        std::vector<EngineSession*>& sessions = sessionsWithCursors();
        if (std::find(sessions.begin(), sessions.end(), this) == sessions.end())
            sessions.push_back(this);
    }
    if (std::find(cursors_.begin(), cursors_.end(), cursor) == cursors_.end())
        cursors_.push_back(cursor);
}

void EngineSession::unregisterCursor(EngineCursor* cursor)
{
    cursors_.erase(std::remove(cursors_.begin(), cursors_.end(), cursor), cursors_.end());
    if (cursors_.empty())
        forgetSession(this);
}

void EngineSession::finishCursors()
{
    // finishFetching unregisters the cursor, so work on a copy.
    const std::vector<EngineCursor*> open = cursors_;
    for (EngineCursor* cursor : open)
        cursor->finishFetching();
    cursors_.clear();
    forgetSession(this);
}

void EngineSession::holdCursorRows()
{
    const std::vector<EngineCursor*> open = cursors_;
    for (EngineCursor* cursor : open)
        cursor->holdRemainingRows();
    // A cursor asked from inside its own row's calculation keeps its statement.
    if (cursors_.empty())
        forgetSession(this);
}

void EngineSession::finishEveryCursor()
{
    // The error of a cursor is shown in a dialog whose own loop comes back here: not again
    // while a round runs, and a session whose cursor failed is not tried again.
    static bool running = false;
    // Nor while a lock wait runs the event loop: the waiting connection is inside the engine.
    if (running || WaitingForLock())
        return;
    running = true;
    std::exception_ptr failure;
    // A cursor's last rows may run code that opens or closes other cursors: one session at
    // a time, from a copy of the list.
    const std::vector<EngineSession*> sessions = sessionsWithCursors();
    for (EngineSession* session : sessions) {
        if (std::find(sessionsWithCursors().begin(), sessionsWithCursors().end(), session) == sessionsWithCursors().end())
            continue;
        try {
            session->holdCursorRows();
        } catch (...) {
            session->cursors_.clear();
            forgetSession(session);
            if (!failure)
                failure = std::current_exception();
        }
    }
    running = false;
    if (failure)
        std::rethrow_exception(failure);
}

void EngineSession::raiseEngineError(int resultCode) const
{
    QString message = QString::fromUtf8(sqlite3_errmsg(db_));
    if (message.isEmpty() || message == QLatin1String("not an error"))
        message = QString::fromUtf8(sqlite3_errstr(resultCode));
    if (isBusy(resultCode))
        message = lockNotGrantedMessage(path_);
    else if (dialect_)
        message = dialect_->describeError(resultCode, message);
    throw DatabaseError(message, resultCode);
}

void EngineSession::check(int resultCode) const
{
    if (resultCode != SQLITE_OK && resultCode != SQLITE_ROW && resultCode != SQLITE_DONE)
        raiseEngineError(resultCode);
}

// ---------------------------------------------------------------------------

void bindParameters(sqlite3_stmt* statement, const ParameterValues& params)
{
    const int count = sqlite3_bind_parameter_count(statement);
    for (int i = 1; i <= count; ++i) {
        const char* name = sqlite3_bind_parameter_name(statement, i);
        if (!name || (name[0] != ':' && name[0] != '@' && name[0] != '$'))
            continue;
        // The statement's names are the dialect's, plain ASCII as a rule: read into one text
        // kept for the purpose instead of a new one per name.
        thread_local QString key;
        const char* const text = name + 1;
        const std::size_t size = std::strlen(text);
        bool ascii = true;
        for (std::size_t k = 0; k < size && ascii; ++k)
            ascii = static_cast<unsigned char>(text[k]) < 0x80;
        if (ascii) {
            key.resize(static_cast<qsizetype>(size));
            char16_t* const out = reinterpret_cast<char16_t*>(key.data());
            for (std::size_t k = 0; k < size; ++k)
                out[k] = static_cast<char16_t>(text[k]);
        } else {
            key = QString::fromUtf8(text, static_cast<qsizetype>(size));
        }
        auto found = params.find(engineParameterName(key));
        if (found != params.end())
            bindValue(statement, i, found->second);
    }
}

} // namespace torka::db
