// Who holds a database file's write lock, for the workstation that must wait for it.
//
// A session that opens a write transaction writes "user, host, process" into a small
// file beside the database ("<file>-writer", the owner's alone) and holds an advisory
// lock (fcntl) on it until the transaction ends; the kernel drops that lock when the
// process dies, so a record left by a killed program is known to be stale. Reading it
// takes no lock of the database, so a workstation that waits can always tell whom it
// waits for.
//
// While a statement waits for the lock, the wait handler (SetLockWaitHandler) is asked
// every few tenths of a second whether to go on: the screens show who holds the lock and
// let the user give up; without a handler a wait ends after thirty seconds. A wait that
// ends without the lock raises a DatabaseError (ORA-00054) naming the holder.
#pragma once

#include <QString>
#include <functional>

namespace torka::db {

struct LockHolder {
    QString user;
    QString host;
    long long pid = 0;
    bool known() const { return pid != 0; }
    // "o usuário JOAO na estação caixa02 (processo 1234)", or "outra estação de trabalho".
    QString describe() const;
};

// The holder of path's write lock as its record says; unknown when none is recorded or the
// process that recorded it has ended.
LockHolder currentWriter(const QString& path);

// Records this process as the writer of path (user: the session's user name) / ends the
// record. Calls nest: the record ends with the last release.
void claimWriter(const QString& path, const QString& user);
void releaseWriter(const QString& path);

struct LockWait {
    QString path;
    LockHolder holder;  // read again every half second
    int elapsedMs = 0;
};
// Whether to go on waiting; called first after a quarter of a second, then every tenth.
using LockWaitHandler = std::function<bool(const LockWait& wait)>;
// Sets the process's handler (empty: the bounded wait); returns the previous one.
LockWaitHandler SetLockWaitHandler(LockWaitHandler handler);
// Whether a wait goes on: the handler's answer, else whether it has lasted under thirty seconds.
bool lockWaitGoesOn(const LockWait& wait);
// Whether a wait for a lock is running in this process: a statement started meanwhile (by an
// event the wait's dialog let through) is refused instead of running inside the wait.
bool WaitingForLock();

// The message of a lock not granted: ORA-00054 and who holds it, in the user's words.
QString lockNotGrantedMessage(const QString& path);

// The busy handler of a connection on path (given to the engine with the path as its data).
int waitForWriteLock(void* path, int attempts);

} // namespace torka::db
