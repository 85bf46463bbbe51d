/*
 * Reserves rows for a session by write-locking one byte per row in a side file, so that both other
 * processes and other sessions of this one are kept out. The kernel's record locks belong to the
 * whole process, so a map of owners beside the descriptor tells the sessions apart. lockRows
 * hashes each row to its byte and tries for the whole set until it has it or the wait ends;
 * releaseRowLocks then gives back whatever the session holds in that file.
 */
#include "platform/db/RowLocks.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/LockHolder.h"

#include <sqlite3.h>

#include <QByteArray>
#include <chrono>
#include <map>
#include <unordered_map>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace torka::db {

namespace {

// The row-lock file of one database in this process: its descriptor stays open (closing a
// descriptor of the file would drop every lock the process holds on it) and the bytes this
// process holds, each with the session that took it.
struct RowFile {
    int fd = -1;
    // Sessions are compared by address and not dereferenced here, so a session must release its
    // locks before it is destroyed.
    std::unordered_map<long long, const RowLockSession*> owners;
};

std::map<QString, RowFile>& rowFiles()
{
    static std::map<QString, RowFile> files;
    return files;
}

// The pointer stays good while other files are added, since a map does not move its elements. A
// failed open leaves the descriptor at -1, and the next call tries again.
RowFile* rowFileOf(const QString& path)
{
    RowFile& file = rowFiles()[path];
    if (file.fd < 0) {
        const QByteArray name = (path + QStringLiteral("-rows")).toUtf8();
        file.fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (file.fd < 0)
            return nullptr;
    }
    return &file;
}

// The byte of a row: a 62-bit hash of its table and rowid (FNV-1a).
long long byteOf(const std::string& table, long long rowid)
{
    unsigned long long h = 1469598103934665603ULL;
    const auto mix = [&h](unsigned char c) {
        h ^= c;
        h *= 1099511628211ULL;
    };
    for (unsigned char c : table)
        mix(c);
    mix(0);
    for (int i = 0; i < 8; ++i)
        mix(static_cast<unsigned char>(static_cast<unsigned long long>(rowid) >> (8 * i)));
    // The mask keeps the offset from being negative. Two rows that hash alike share a byte and
    // exclude each other.
    return static_cast<long long>(h & 0x3fffffffffffffffULL);
}

// Does not block. The byte may lie past the end of the file, where record locks are still allowed.
bool lockByte(int fd, long long byte, short type, pid_t* holder = nullptr)
{
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = static_cast<off_t>(byte);
    lock.l_len = 1;
    if (::fcntl(fd, F_SETLK, &lock) == 0)
        return true;
    // The probe may find the byte already free again, and the holder is then 0.
    if (holder) {
        struct flock probe {};
        probe.l_type = F_WRLCK;
        probe.l_whence = SEEK_SET;
        probe.l_start = static_cast<off_t>(byte);
        probe.l_len = 1;
        *holder = ::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK ? probe.l_pid : 0;
    }
    return false;
}

// Takes every byte or none; the holder of the first byte refused otherwise (0: a session of
// this process).
bool takeAll(RowFile& file, const RowLockSession& session, const std::vector<long long>& bytes, long long& holder)
{
    std::vector<long long> taken;
    for (long long byte : bytes) {
        const auto owner = file.owners.find(byte);
        if (owner != file.owners.end()) {
            // A row locked earlier, or listed twice, is passed over and stays out of taken, so a
            // rollback does not release it.
            if (owner->second == &session)
                continue;
            // The kernel would grant this byte to the same process, so the map has to refuse it.
            holder = ::getpid();
        } else {
            pid_t pid = 0;
            if (lockByte(file.fd, byte, F_WRLCK, &pid)) {
                file.owners.emplace(byte, &session);
                taken.push_back(byte);
                continue;
            }
            holder = pid;
        }
        for (long long back : taken) {
            file.owners.erase(back);
            lockByte(file.fd, back, F_UNLCK);
        }
        return false;
    }
    return true;
}

// A holder of 0 gives the message that names no process.
[[noreturn]] void refuse(long long holder)
{
    throw DatabaseError(QStringLiteral("ORA-00054: o registro está reservado para alteração por %1; tente novamente.")
                            .arg(holder ? QStringLiteral("o processo %1").arg(holder)
                                        : QStringLiteral("outra estação de trabalho")),
                        SQLITE_BUSY);
}

} // namespace

void lockRows(RowLockSession& session, const std::string& table, const std::vector<long long>& rowids, RowLockWait wait)
{
    if (rowids.empty())
        return;
    RowFile* file = rowFileOf(session.rowLockFile());
    if (!file)
        throw DatabaseError(QStringLiteral("Não foi possível reservar os registros: o arquivo de reservas de %1 não abre")
                                .arg(session.rowLockFile()));
    std::vector<long long> bytes;
    bytes.reserve(rowids.size());
    for (long long rowid : rowids)
        bytes.push_back(byteOf(table, rowid));
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    Clock::time_point nextAsk = start + std::chrono::milliseconds(250);
    long long holder = 0;
    for (int attempt = 0;; ++attempt) {
        if (takeAll(*file, session, bytes, holder))
            return;
        // The set has been tried once by now, so NoWait still gets rows that are free.
        if (wait.kind == RowLockWait::NoWait)
            refuse(holder);
        const Clock::time_point now = Clock::now();
        const int elapsed = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(now - start).count());
        if (wait.kind == RowLockWait::Seconds) {
            // With 3 seconds the refusal comes at the first failed try from 3000 ms on; with 0, at
            // the first failed try.
            if (elapsed >= wait.seconds * 1000)
                refuse(holder);
        } else if (now >= nextAsk) {
            // The first question comes after 250 ms, later ones at least 100 ms apart, counted
            // from before the call.
            nextAsk = now + std::chrono::milliseconds(100);
            LockWait asked{session.rowLockFile(), {}, elapsed};
            asked.holder.pid = holder;
            if (!lockWaitGoesOn(asked))
                refuse(holder);
        }
        // Fifty short sleeps catch a brief lock quickly; after them a long wait polls less often.
        sqlite3_sleep(attempt < 50 ? 2 : 20);
    }
}

// Covers the session's rows of every table in the file; a session that holds none is left as it
// is.
void releaseRowLocks(RowLockSession& session)
{
    auto found = rowFiles().find(session.rowLockFile());
    if (found == rowFiles().end())
        return;
    RowFile& file = found->second;
    for (auto it = file.owners.begin(); it != file.owners.end();) {
        if (it->second == &session) {
            lockByte(file.fd, it->first, F_UNLCK);
            it = file.owners.erase(it);
        } else {
            ++it;
        }
    }
}

int rowLockCount(const RowLockSession& session)
{
    auto found = rowFiles().find(session.rowLockFile());
    if (found == rowFiles().end())
        return 0;
    int count = 0;
    for (const auto& [byte, owner] : found->second.owners)
        count += owner == &session;
    return count;
}

} // namespace torka::db
