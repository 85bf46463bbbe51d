#include "host/HostLibrary.h"

#include "library/Exports.h"
#include "platform/values/Exceptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <dlfcn.h>
#include <string>

namespace torka::host {

namespace {

QString loaderError()
{
    const char* text = dlerror();
    return text ? QString::fromLocal8Bit(text) : QStringLiteral("erro desconhecido");
}

} // namespace

HostLibrary::HostLibrary(const QString& path) : path_(path)
{
    handle_ = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_)
        throw Exception(QStringLiteral("Não foi possível carregar a biblioteca %1: %2")
                            .arg(path, loaderError()));
    if (!symbol("DBSync") || !symbol("LibExit")) {
        dlclose(handle_);
        handle_ = nullptr;
        throw Exception(
            QStringLiteral("A biblioteca %1 não exporta DBSync e LibExit.").arg(path));
    }
}

HostLibrary::~HostLibrary()
{
    if (!handle_)
        return;
    if (!released_) {
        // A destructor must not throw; a failing LibExit leaves the library loaded
        // rather than unloading code that may still own live objects.
        try {
            libExit();
        } catch (...) {
            return;
        }
    }
    dlclose(handle_);
}

QString HostLibrary::defaultPath()
{
    const QString besideHost =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../lib/libtorka.so"));
    if (QFileInfo::exists(besideHost))
        return QFileInfo(besideHost).canonicalFilePath();
    return QStringLiteral("libtorka.so");
}

void* HostLibrary::symbol(const char* name) const
{
    return handle_ ? dlsym(handle_, name) : nullptr;
}

bool HostLibrary::has(std::string_view name) const
{
    return symbol(std::string(name).c_str()) != nullptr;
}

QStringList HostLibrary::presentExports() const
{
    QStringList names;
    for (const library::ExportEntry& entry : library::kExports)
        if (has(entry.name))
            names << QString::fromUtf8(entry.name.data(), qsizetype(entry.name.size()));
    return names;
}

void HostLibrary::dbSync(db::EngineSession* sessionHandle)
{
    auto fn = reinterpret_cast<library::DBSyncExport>(symbol("DBSync"));
    fn(nullptr, sessionHandle, nullptr);
    synchronised_ = true;
}

void HostLibrary::libExit()
{
    auto fn = reinterpret_cast<library::LibExitExport>(symbol("LibExit"));
    synchronised_ = false;
    released_ = true;
    fn();
}

} // namespace torka::host
