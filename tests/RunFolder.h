// Files a test makes at some cost (keys and certificates) made once per run of the suite and
// shared by its processes, as the model databases are: tools/run-tests.sh names a folder of
// that run alone (TORKA_TEST_MODELS). The first process that needs the set makes it in a
// private folder and renames that folder into place whole, so another process sees either
// nothing or all of it. Without the run's folder, or when another process won the rename,
// the set made here is used by this process alone.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace torka::test {

template <typename Make>
QString runFolder(const QString& name, QTemporaryDir& own, Make make)
{
    const QString models = qEnvironmentVariable("TORKA_TEST_MODELS");
    const QString shared = models.isEmpty() ? QString() : QDir(models).filePath(name);
    if (!shared.isEmpty() && QFileInfo(shared).isDir())
        return shared;
    make(own.path());
    if (!shared.isEmpty() && std::rename(QFile::encodeName(own.path()).constData(), QFile::encodeName(shared).constData()) == 0) {
        own.setAutoRemove(false);
        return shared;
    }
    return own.path();
}

} // namespace torka::test
