// Row locks of SELECT ... FOR UPDATE, as Oracle keeps them: held by the session that
// selected the rows until its commit or rollback (or its end, or its process's death),
// refused at once to another session under NOWAIT (ORA-00054), waited for otherwise (WAIT n
// seconds, or as long as a write waits for the file: LockHolder.h). They hold no lock of
// the database file, so a session may keep rows locked while its user thinks.
//
// Each row is a byte of a file beside the database ("<file>-rows"), locked with fcntl: the
// kernel keeps the lock table, names the process that holds a byte and drops its locks when
// it dies. The sessions of one process, which fcntl does not tell apart, are told apart here.
#pragma once

#include <QString>
#include <string>
#include <vector>

namespace torka::db {

// A session as its row locks know it: by its address, and by the database file whose rows
// it locks. EngineSession is one.
class RowLockSession {
public:
    virtual const QString& rowLockFile() const = 0;

protected:
    ~RowLockSession() = default;
};

// How a FOR UPDATE waits: NOWAIT, WAIT n seconds, or the session's usual wait.
struct RowLockWait {
    enum Kind { Usual, NoWait, Seconds } kind = Usual;
    int seconds = 0;
};

// Locks the rows (by their table and rowid) for the session; raises a DatabaseError
// (ORA-00054, naming the holder) when another session holds one of them past the wait,
// and then holds none of those it had to take.
void lockRows(RowLockSession& session, const std::string& table, const std::vector<long long>& rowids,
              RowLockWait wait);
// Releases every row lock of the session (at its commit, rollback and end).
void releaseRowLocks(RowLockSession& session);
// How many rows the session holds locked.
int rowLockCount(const RowLockSession& session);

} // namespace torka::db
