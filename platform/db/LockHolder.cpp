#include "platform/db/LockHolder.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QSysInfo>
#include <chrono>
#include <map>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace torka::db {

namespace {

// The writer record of one database file in this process. Its descriptor stays open for the
// process's life: closing any descriptor of a file drops every fcntl lock the process holds
// on it, so a reader must never open and close the file beside a claim.
struct Record {
    int fd = -1;
    int claims = 0;
};

std::map<QString, Record>& records()
{
    static std::map<QString, Record> all;
    return all;
}

bool isFile(const QString& path)
{
    return !path.isEmpty() && path != QLatin1String(":memory:") && !path.startsWith(QLatin1String("file:"));
}

Record* recordOf(const QString& path)
{
    if (!isFile(path))
        return nullptr;
    Record& record = records()[path];
    if (record.fd < 0) {
        const QByteArray name = (path + QStringLiteral("-writer")).toUtf8();
        record.fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (record.fd < 0)
            return nullptr;
    }
    return &record;
}

bool setLock(int fd, short type)
{
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    return ::fcntl(fd, F_SETLK, &lock) == 0;
}

LockHolder readRecord(int fd)
{
    char buffer[512];
    const ssize_t n = ::pread(fd, buffer, sizeof buffer, 0);
    LockHolder holder;
    if (n <= 0)
        return holder;
    QString line = QString::fromUtf8(buffer, static_cast<qsizetype>(n));
    if (line.endsWith(u'\n'))
        line.chop(1);
    const QStringList parts = line.split(u'\t');
    if (parts.size() != 3)
        return holder;
    holder.user = parts[0];
    holder.host = parts[1];
    holder.pid = parts[2].toLongLong();
    return holder;
}

LockWaitHandler& waitHandler()
{
    static LockWaitHandler handler;
    return handler;
}

bool& waiting()
{
    static bool flag = false;
    return flag;
}

} // namespace

QString LockHolder::describe() const
{
    if (!known())
        return QStringLiteral("outra estação de trabalho");
    if (user.isEmpty() && host.isEmpty())
        return QStringLiteral("o processo %1 de outra estação de trabalho").arg(pid);
    if (user.isEmpty())
        return QStringLiteral("%1 (processo %2)")
            .arg(host.isEmpty() ? QStringLiteral("outra estação") : QStringLiteral("a estação ") + host)
            .arg(pid);
    return QStringLiteral("o usuário %1 %2 (processo %3)")
        .arg(user, host.isEmpty() ? QStringLiteral("em outra estação") : QStringLiteral("na estação ") + host)
        .arg(pid);
}

LockHolder currentWriter(const QString& path)
{
    Record* record = recordOf(path);
    if (!record)
        return {};
    if (record->claims > 0)
        return readRecord(record->fd);
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (::fcntl(record->fd, F_GETLK, &lock) != 0 || lock.l_type == F_UNLCK)
        return {};
    LockHolder holder = readRecord(record->fd);
    if (holder.pid != lock.l_pid) {
        // The record is being rewritten, or the holder is known only to the kernel.
        holder = {};
        holder.pid = lock.l_pid;
    }
    return holder;
}

void claimWriter(const QString& path, const QString& user)
{
    Record* record = recordOf(path);
    if (!record || record->claims++ > 0)
        return;
    if (!setLock(record->fd, F_WRLCK))
        return;
    const QByteArray line = QStringLiteral("%1\t%2\t%3\n")
                                .arg(QString(user).remove(u'\t').remove(u'\n'), QSysInfo::machineHostName())
                                .arg(static_cast<long long>(::getpid()))
                                .toUtf8();
    if (::ftruncate(record->fd, 0) == 0)
        (void)!::pwrite(record->fd, line.constData(), static_cast<size_t>(line.size()), 0);
}

void releaseWriter(const QString& path)
{
    Record* record = recordOf(path);
    if (!record || record->claims == 0 || --record->claims > 0)
        return;
    (void)!::ftruncate(record->fd, 0);
    setLock(record->fd, F_UNLCK);
}

LockWaitHandler SetLockWaitHandler(LockWaitHandler handler)
{
    LockWaitHandler previous = std::move(waitHandler());
    waitHandler() = std::move(handler);
    return previous;
}

bool WaitingForLock() { return waiting(); }

bool lockWaitGoesOn(const LockWait& wait)
{
    const LockWaitHandler& handler = waitHandler();
    if (!handler)
        return wait.elapsedMs < 30000;
    waiting() = true;
    bool goOn = false;
    try {
        goOn = handler(wait);
    } catch (...) {
        goOn = false;
    }
    waiting() = false;
    return goOn;
}

QString lockNotGrantedMessage(const QString& path)
{
    return QStringLiteral("ORA-00054: o banco de dados está em uso para gravação por %1, e a espera terminou "
                          "antes que ele fosse liberado. Tente novamente.")
        .arg(currentWriter(path).describe());
}

int waitForWriteLock(void* data, int attempts)
{
    // Tried again every millisecond: when the other process writes in a loop, the lock is
    // free only between its transactions, and a longer sleep misses those moments.
    using Clock = std::chrono::steady_clock;
    static Clock::time_point start;
    static Clock::time_point nextAsk;
    static Clock::time_point nextRead;
    static LockWait wait;
    const Clock::time_point now = Clock::now();
    const QString& path = *static_cast<const QString*>(data);
    if (attempts == 0) {
        start = now;
        nextAsk = now + std::chrono::milliseconds(250);
        nextRead = now;
        wait = LockWait{path, {}, 0};
    }
    wait.elapsedMs = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(now - start).count());
    if (!waitHandler()) {
        if (!lockWaitGoesOn(wait))
            return 0;
    } else if (now >= nextAsk) {
        if (now >= nextRead) {
            wait.holder = currentWriter(path);
            nextRead = now + std::chrono::milliseconds(500);
        }
        nextAsk = now + std::chrono::milliseconds(100);
        if (!lockWaitGoesOn(wait))
            return 0;
    }
    sqlite3_sleep(1);
    return 1;
}

} // namespace torka::db
