#include "platform/system/SystemLibrary.h"

#include <dlfcn.h>

namespace torka::sys {

void OpenSystemLibrary(const char* soname, std::initializer_list<std::pair<const char*, void**>> symbols)
{
    // Never closed: the pointers handed out stay valid for the process.
    void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        throw Exception(QStringLiteral("A biblioteca do sistema %1 não pôde ser carregada: %2")
                            .arg(QString::fromLatin1(soname), QString::fromLocal8Bit(dlerror())));
    for (const auto& [name, slot] : symbols) {
        dlerror();
        void* address = dlsym(handle, name);
        if (!address)
            throw Exception(QStringLiteral("A biblioteca do sistema %1 não tem a função %2.")
                                .arg(QString::fromLatin1(soname), QString::fromLatin1(name)));
        *slot = address;
    }
}

} // namespace torka::sys
