// What another process of a test has open, read from /proc: a program started beside
// the test is awaited until it holds its database file (it has read its settings
// and environment by then).
#pragma once
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <filesystem>
#include <initializer_list>
#include <utility>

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

// Starts this test program again as a child that runs only the tests matching filter, with
// the variables set (and no sharding); its standard error is the channel read.
inline void startTestChild(QProcess& child, const QString& filter,
                           std::initializer_list<std::pair<QString, QString>> variables)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : variables)
        env.insert(name, value);
    env.insert(QStringLiteral("GTEST_FILTER"), filter);
    env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    child.setProcessEnvironment(env);
    child.setReadChannel(QProcess::StandardError);
    child.start(QString::fromStdString(std::filesystem::read_symlink("/proc/self/exe").string()), {});
}

// Reads the child's standard error into output until it holds marker. When nothing comes for a
// minute the child is killed, what it wrote on both channels is added to output, and false
// is returned.
inline bool waitForMarker(QProcess& child, const QByteArray& marker, QByteArray& output)
{
    while (!output.contains(marker)) {
        if (!child.waitForReadyRead(60000)) {
            child.kill();
            child.waitForFinished();
            output += child.readAllStandardError() + child.readAllStandardOutput();
            return false;
        }
        output += child.readAllStandardError();
    }
    return true;
}

} // namespace torka::test
