#include "core/run_claims/RunOwner.h"

#include "platform/values/Exceptions.h"

#include <QFile>
#include <QSet>
#include <QSysInfo>
#include <QUuid>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace torka::layouts {

namespace {

QSet<QString>& liveRuns()
{
    static QSet<QString> runs;
    return runs;
}

// Field 22 of /proc/PID/stat (after the command name in parentheses, which
// may itself hold blanks); 0 when the process is not there.
qint64 processStartOf(qint64 process)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(process));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = stat.readAll();
    const qsizetype end = text.lastIndexOf(')');
    if (end < 0)
        return 0;
    const QList<QByteArray> fields = text.mid(end + 2).split(' ');
    // fields[0] is field 3 (the state); field 22 is fields[19].
    return fields.size() > 19 ? fields[19].toLongLong() : 0;
}

} // namespace

RunOwner startRun()
{
    RunOwner owner;
    owner.station = QSysInfo::machineHostName();
    owner.process = static_cast<qint64>(::getpid());
    owner.processStart = processStartOf(owner.process);
    owner.token = QUuid::createUuid().toString(QUuid::WithoutBraces);
    liveRuns().insert(owner.token);
    return owner;
}

void endRun(const RunOwner& owner) { liveRuns().remove(owner.token); }

OwnerState ownerState(const RunOwner& owner)
{
    if (owner.station != QSysInfo::machineHostName())
        return OwnerState::OtherStation;
    if (owner.process == static_cast<qint64>(::getpid()))
        return liveRuns().contains(owner.token) ? OwnerState::Alive : OwnerState::Gone;
    if (owner.process <= 0)
        return OwnerState::Gone;
    // kill(pid, 0) tests the process without signalling it; EPERM: it runs as another user.
    if (::kill(static_cast<pid_t>(owner.process), 0) != 0 && errno == ESRCH)
        return OwnerState::Gone;
    const qint64 start = processStartOf(owner.process);
    if (start != 0 && owner.processStart != 0 && start != owner.processStart)
        return OwnerState::Gone;
    return OwnerState::Alive;
}

void testPoint(const char* point)
{
    static const QByteArray wanted = qgetenv("TORKA_TEST_PAUSE_AT");
    if (wanted.isEmpty())
        return;
    const QByteArray name(point);
    if (wanted == name + ":erro")
        throw Exception(QStringLiteral("ORA-00054: resource busy (falha provocada em %1 por TORKA_TEST_PAUSE_AT)")
                            .arg(QString::fromLatin1(point)));
    if (wanted != name)
        return;
    std::fprintf(stderr, "TORKA_TEST_PAUSE_AT %s %lld\n", point, static_cast<long long>(::getpid()));
    std::fflush(stderr);
    // Waits to be killed; a test that forgets it lets the run go on after a minute.
    for (int i = 0; i < 600; ++i)
        ::usleep(100000);
}

} // namespace torka::layouts
