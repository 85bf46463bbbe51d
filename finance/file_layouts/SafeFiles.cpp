#include "finance/file_layouts/SafeFiles.h"

#include "platform/values/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace torka::layouts {

namespace {

QString systemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// Characters of a station's name that are safe in a file name.
QString fileNamePart(const QString& text)
{
    QString part;
    for (const QChar c : text)
        part += (c.isLetterOrNumber() || c == u'-') && c.unicode() < 128 ? c : QChar(u'_');
    return part.isEmpty() ? QStringLiteral("estacao") : part;
}

// renameat2 with RENAME_NOREPLACE: 0, or -1 with errno (ENOSYS/EINVAL where the
// kernel or the file system does not have it).
int renameNoReplace(const QByteArray& from, const QByteArray& to)
{
#if defined(SYS_renameat2)
    constexpr unsigned int kNoReplace = 1;  // RENAME_NOREPLACE
    return static_cast<int>(::syscall(SYS_renameat2, AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), kNoReplace));
#else
    errno = ENOSYS;
    return -1;
#endif
}

} // namespace

QString temporaryFileFor(const QString& folder, const QString& finalName)
{
    return QDir(folder).filePath(QStringLiteral(".%1.%2-%3.tmp")
                                     .arg(finalName, fileNamePart(QSysInfo::machineHostName()))
                                     .arg(static_cast<qint64>(::getpid())));
}

void syncFile(QFile& file)
{
    if (!file.flush())
        throw Exception(QStringLiteral("Erro ao gravar o arquivo %1: %2").arg(file.fileName(), file.errorString()));
    if (::fsync(file.handle()) != 0)
        throw Exception(QStringLiteral("Erro ao gravar o arquivo %1 no disco: %2")
                            .arg(file.fileName(), systemError(errno)));
}

void syncFolder(const QString& folder)
{
    const QByteArray path = QFile::encodeName(folder.isEmpty() ? QStringLiteral(".") : folder);
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        throw Exception(QStringLiteral("Não foi possível abrir a pasta %1: %2").arg(folder, systemError(errno)));
    const int result = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    // Some file systems (network shares among them) cannot sync a folder; the
    // file itself was synced, so only a real write error stops the run.
    if (result != 0 && error != EINVAL && error != ENOTSUP)
        throw Exception(QStringLiteral("Erro ao gravar a pasta %1 no disco: %2").arg(folder, systemError(error)));
}

bool publishWithoutReplacing(const QString& temporary, const QString& final, std::optional<unsigned> group)
{
    const QByteArray from = QFile::encodeName(temporary);
    const QByteArray to = QFile::encodeName(final);
    // A bank file is its owner's alone, whatever the process's file-creation mask,
    // or readable by the one group named for it (the bank's transfer program).
    if (group && ::chown(from.constData(), static_cast<uid_t>(-1), static_cast<gid_t>(*group)) != 0)
        throw Exception(QStringLiteral("Não foi possível dar o arquivo %1 ao grupo %2: %3")
                            .arg(temporary)
                            .arg(*group)
                            .arg(systemError(errno)));
    if (::chmod(from.constData(), group ? S_IRUSR | S_IWUSR | S_IRGRP : S_IRUSR | S_IWUSR) != 0)
        throw Exception(QStringLiteral("Não foi possível restringir o acesso ao arquivo %1: %2")
                            .arg(temporary, systemError(errno)));
    if (renameNoReplace(from, to) != 0) {
        if (errno == EEXIST)
            return false;
        if (errno != ENOSYS && errno != EINVAL)
            throw Exception(QStringLiteral("Não foi possível dar ao arquivo %1 o nome %2: %3")
                                .arg(temporary, final, systemError(errno)));
        // Without the no-replace rename: a second name for the file, which
        // fails when the name exists, then the temporary name removed.
        if (::link(from.constData(), to.constData()) != 0) {
            if (errno == EEXIST)
                return false;
            throw Exception(QStringLiteral("Não foi possível dar ao arquivo %1 o nome %2: %3")
                                .arg(temporary, final, systemError(errno)));
        }
        ::unlink(from.constData());
    }
    syncFolder(QFileInfo(final).absolutePath());
    return true;
}

void shareFolderWithGroup(const QString& folder, unsigned group)
{
    const QByteArray path = QFile::encodeName(folder.isEmpty() ? QStringLiteral(".") : folder);
    struct stat st {};
    // (A folder that is not there is told when the file is created in it.)
    if (::stat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 07777) != S_IRWXU)
        return;
    if (::chown(path.constData(), static_cast<uid_t>(-1), static_cast<gid_t>(group)) != 0
        || ::chmod(path.constData(), S_IRWXU | S_IRGRP | S_IXGRP) != 0)
        throw Exception(QStringLiteral("Não foi possível dar a pasta %1 ao grupo %2: %3")
                            .arg(folder)
                            .arg(group)
                            .arg(systemError(errno)));
}

bool sameFile(const QString& a, const QString& b)
{
    struct stat sa {};
    struct stat sb {};
    if (::stat(QFile::encodeName(a).constData(), &sa) != 0 || ::stat(QFile::encodeName(b).constData(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

} // namespace torka::layouts
