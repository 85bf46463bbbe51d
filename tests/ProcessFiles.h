// What another process of a test has open, read from /proc: a program started beside
// the test is awaited until it holds its database file (it has read its settings
// and environment by then).
#pragma once
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

namespace torka::test {

// Whether the process holds the file open.
inline bool holdsFileOpen(qint64 pid, const QString& path)
{
    const QString file = QFileInfo(path).canonicalFilePath();
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QString& fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        if (QFile::symLinkTarget(fds.filePath(fd)) == file)
            return true;
    return false;
}

// Waits, up to two minutes, until the running process holds the file open.
inline bool waitUntilFileOpen(const QProcess& process, const QString& path)
{
    QDeadlineTimer deadline(120000);
    while (process.state() == QProcess::Running && !holdsFileOpen(process.processId(), path) && !deadline.hasExpired())
        QThread::msleep(20);
    return process.state() == QProcess::Running && holdsFileOpen(process.processId(), path);
}

} // namespace torka::test
