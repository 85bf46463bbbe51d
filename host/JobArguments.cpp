#include "host/JobArguments.h"

#include "platform/values/Exceptions.h"
#include "platform/values/SystemErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace torka::host {

namespace {

QString lowerFirst(const QString& text)
{
    return text.isEmpty() ? text : text.left(1).toLower() + text.mid(1);
}

bool isControl(QChar c)
{
    return c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

QString alreadyExists(const QString& path)
{
    return QStringLiteral("O arquivo %1 já existe; informe outro nome (um arquivo gravado nunca é substituído).")
        .arg(shownName(path));
}

} // namespace

void refuseArguments(const QString& message, bool showUsage)
{
    throw JobRefusal{message, showUsage};
}

void requireArgumentCount(const QStringList& arguments, int count, bool orMore)
{
    if (arguments.size() == count || (orMore && arguments.size() > count))
        return;
    refuseArguments(arguments.size() < count ? QStringLiteral("Faltam argumentos.")
                                             : QStringLiteral("Argumentos demais: %1").arg(shownName(arguments.mid(count).join(u' '))),
                    true);
}

qint64 positiveNumber(const QString& text, const QString& what, qint64 maximum)
{
    const bool digits = !text.isEmpty() && text.size() <= 18 &&
                        std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    const qint64 value = digits ? text.toLongLong() : 0;
    if (!digits || value < 1)
        refuseArguments(QStringLiteral("%1 deve ser um número inteiro positivo, escrito só com algarismos: %2")
                            .arg(what, shownName(text)),
                        true);
    if (value > maximum)
        refuseArguments(QStringLiteral("%1 deve ir até %2: %3").arg(what).arg(maximum).arg(text), true);
    return value;
}

int bankCode(const QString& text)
{
    const bool digits = !text.isEmpty() && text.size() <= 3 &&
                        std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!digits || text.toInt() == 0)
        refuseArguments(QStringLiteral("O código do banco deve ter de 1 a 3 algarismos (de 1 a 999): %1").arg(shownName(text)),
                        true);
    return text.toInt();
}

QString shownName(const QString& text)
{
    QString shown;
    for (QChar c : text) {
        if (c == u'\n')
            shown += QStringLiteral("\\n");
        else if (c == u'\r')
            shown += QStringLiteral("\\r");
        else if (c == u'\t')
            shown += QStringLiteral("\\t");
        else if (isControl(c))
            shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    return shown;
}

QString pathName(const QString& text, const QString& what)
{
    if (text.trimmed().isEmpty())
        refuseArguments(QStringLiteral("%1 está em branco.").arg(what), true);
    if (std::any_of(text.begin(), text.end(), isControl))
        refuseArguments(QStringLiteral("%1 \"%2\" tem um caractere de controle (quebra de linha, tabulação ou outro); "
                                       "informe um nome sem ele.")
                            .arg(what, shownName(text)));
    return text;
}

QString existingFile(const QString& text, const QString& what)
{
    pathName(text, what);
    const QFileInfo info(text);
    if (!info.exists())
        refuseArguments(QStringLiteral("%1 %2 não existe.").arg(what, text));
    if (info.isDir())
        refuseArguments(QStringLiteral("%1 %2 é uma pasta, não um arquivo.").arg(what, text));
    QFile file(text);
    if (!file.open(QIODevice::ReadOnly))
        refuseArguments(QStringLiteral("Não foi possível ler %1 %2: %3").arg(lowerFirst(what), text, FileErrorText(file)));
    return text;
}

QString existingFolder(const QString& text)
{
    pathName(text, QStringLiteral("A pasta"));
    const QFileInfo info(text);
    if (!info.exists())
        refuseArguments(QStringLiteral("A pasta %1 não existe.").arg(text));
    if (!info.isDir())
        refuseArguments(QStringLiteral("%1 não é uma pasta.").arg(text));
    return text;
}

QString folderToCreate(const QString& text)
{
    pathName(text, QStringLiteral("A pasta"));
    QFileInfo info(text);
    if (info.exists() && !info.isDir())
        refuseArguments(QStringLiteral("%1 não é uma pasta.").arg(text));
    // The nearest part of the path that exists must be a folder to create the rest in.
    QString parent = info.absoluteFilePath();
    while (!QFileInfo::exists(parent) && parent != QDir::rootPath())
        parent = QFileInfo(parent).absolutePath();
    if (!QFileInfo(parent).isDir())
        refuseArguments(QStringLiteral("%1 não é uma pasta: não é possível criar a pasta %2.").arg(parent, text));
    return text;
}

QString newOutputFile(const QString& text, const QString& what)
{
    pathName(text, what);
    const QFileInfo info(text);
    if (info.exists() || info.isSymLink())
        refuseArguments(alreadyExists(text));
    const QFileInfo folder(info.absolutePath());
    if (!folder.exists())
        refuseArguments(QStringLiteral("A pasta %1 não existe; crie-a antes de gravar %2.").arg(folder.filePath(), text));
    if (!folder.isDir())
        refuseArguments(QStringLiteral("%1 não é uma pasta.").arg(folder.filePath()));
    return text;
}

void createFolder(const QString& path)
{
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(path).toStdString()), error);
    if (error)
        throw Exception(QStringLiteral("Não foi possível criar a pasta %1: %2").arg(path, SystemErrorText(error.value())));
}

void publishWithoutReplacing(const QString& written, const QString& target)
{
    const QByteArray from = QFile::encodeName(written);
    const QByteArray to = QFile::encodeName(target);
    // A temporary file is private to its owner; the published one gets the
    // permissions of any new file of the user (the umask's). Its bytes reach the
    // disk before its name does.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(from.constData(), 0666 & ~mask);
    const int fd = ::open(from.constData(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    int result = ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE);
    if (result != 0 && (errno == EINVAL || errno == ENOSYS)) {
        // A file system without the exclusive rename: a hard link is exclusive too.
        result = ::link(from.constData(), to.constData());
        if (result == 0)
            ::unlink(from.constData());
    }
    if (result == 0)
        return;
    const int cause = errno;
    if (cause == EEXIST)
        throw Exception(alreadyExists(target));
    throw Exception(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(target, SystemErrorText(cause)));
}

} // namespace torka::host
