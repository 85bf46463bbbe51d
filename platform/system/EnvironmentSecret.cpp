#include "platform/system/EnvironmentSecret.h"

#include <QFile>

#include <cstdlib>
#include <cstring>
#include <string.h>
#include <utility>

namespace torka::system {

namespace {

// Where the environment the process started with lies (what /proc/PID/environ
// shows): the fields env_start and env_end of /proc/self/stat. {0, 0} when
// they cannot be read.
std::pair<quintptr, quintptr> initialEnvironmentBlock()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return {0, 0};
    const QByteArray text = stat.readAll();
    // The fields after the program's name, which may hold blanks and parentheses; the first is field 3.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    constexpr int envStart = 50 - 3, envEnd = 51 - 3;
    if (fields.size() <= envEnd)
        return {0, 0};
    return {fields[envStart].toULongLong(), fields[envEnd].toULongLong()};
}

} // namespace

QString TakeSecretFromEnvironment(const char* name)
{
    char* value = std::getenv(name);
    if (!value)
        return {};
    const QString secret = QString::fromLocal8Bit(value);
    const size_t nameLength = std::strlen(name) + 1;  // "NAME=" just before the value
    char* entry = value - nameLength;
    const size_t length = nameLength + std::strlen(value);
    // Unsetting drops only the pointer to the "NAME=value" text, so that the
    // programs started later do not inherit it; when the text is in the block
    // the process started with, /proc/PID/environ would go on showing it, so
    // it is wiped there once nothing points to it. (A text the process set
    // itself lives in memory the C library keeps and reuses: left alone.)
    const auto [start, end] = initialEnvironmentBlock();
    const auto at = reinterpret_cast<quintptr>(entry);
    qunsetenv(name);
    if (at >= start && at + length <= end)
        explicit_bzero(entry, length);
    return secret;
}

} // namespace torka::system
