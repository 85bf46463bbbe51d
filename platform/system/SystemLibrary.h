// A shared library of the system opened by its soname on first use, not at
// start: a library the platform links is mapped, relocated and initialised in
// every process, although most jobs never call it (libcurl alone brings about
// twenty libraries of TLS, Kerberos and LDAP with it).
//
// The library is opened once, by the dynamic loader's usual search, and stays
// loaded; every symbol a caller needs is resolved when it opens, so a missing
// one fails there, with the library's and the symbol's names, and never later
// halfway through a call.
#pragma once

#include "platform/values/Exceptions.h"

#include <QString>

#include <initializer_list>
#include <mutex>
#include <utility>

namespace torka::sys {

// The slot OpenSystemLibrary fills for a function pointer of an API table.
template <typename Function>
void** Slot(Function*& pointer)
{
    return reinterpret_cast<void**>(&pointer);
}

// Opens `soname` and resolves each named symbol into its slot, in order.
// Throws Exception naming the library (and the symbol) when one is missing.
void OpenSystemLibrary(const char* soname, std::initializer_list<std::pair<const char*, void**>> symbols);

// A table of function pointers filled on its first use: `Api` is a struct of
// pointers and `resolve(api)` calls OpenSystemLibrary with their names.
// Thread-safe; a failed opening throws to its caller and is tried again next time.
template <typename Api, void (*Resolve)(Api&)>
const Api& SystemLibraryApi()
{
    static Api api{};
    static std::once_flag opened;
    std::call_once(opened, [] { Resolve(api); });
    return api;
}

} // namespace torka::sys
