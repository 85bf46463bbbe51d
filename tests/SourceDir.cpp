#include "SourceDir.h"

#include <QDir>

namespace torka::test {

QString sourceDir()
{
    const QByteArray fromEnvironment = qgetenv("TORKA_SOURCE_DIR");
    if (!fromEnvironment.isEmpty())
        return QString::fromLocal8Bit(fromEnvironment);
    return QStringLiteral(TORKA_BUILT_FROM);
}

QString sourcePath(const QString& relative) { return QDir(sourceDir()).filePath(relative); }

}  // namespace torka::test
