// The library as the host ERP loads it: dlopen, the exports by name (dlsym),
// DBSync with the host's session handle, and LibExit before dlclose.
#pragma once

#include "library/ExportCatalog.h"

#include <QString>
#include <QStringList>

namespace torka::db {
class EngineSession;
}

namespace torka::host {

class HostLibrary {
public:
    // Loads the library at path (RTLD_NOW); raises torka::Exception with the
    // loader's message when it cannot be loaded or lacks DBSync or LibExit.
    explicit HostLibrary(const QString& path);
    // Calls LibExit when the host has not called it yet, then unloads.
    ~HostLibrary();
    HostLibrary(const HostLibrary&) = delete;
    HostLibrary& operator=(const HostLibrary&) = delete;

    // The library the host finds by default: libtorka.so in the lib folder next
    // to the host's bin folder, else the one the dynamic loader finds.
    static QString defaultPath();

    const QString& path() const { return path_; }
    // The export's address, or nullptr when the library does not have it.
    void* symbol(const char* name) const;
    bool has(std::string_view name) const;
    // Names of the catalogue's exports the library has, in catalogue order.
    QStringList presentExports() const;

    // Hands the host's database session over (the second argument of DBSync).
    void dbSync(db::EngineSession* sessionHandle);
    // Releases the library's start-up forms and data module.
    void libExit();
    bool synchronised() const { return synchronised_; }
    bool released() const { return released_; }

private:
    QString path_;
    void* handle_ = nullptr;
    bool synchronised_ = false;
    bool released_ = false;
};

} // namespace torka::host
