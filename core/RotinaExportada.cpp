#include "core/RotinaExportada.h"

#include <dlfcn.h>

namespace torka {

namespace {

// The load address of the binary that holds address; nullptr when it lies in none.
const void* BaseDoBinario(const void* endereco)
{
    Dl_info info{};
    if (!endereco || dladdr(endereco, &info) == 0)
        return nullptr;
    return info.dli_fbase;
}

} // namespace

QString NomeRotinaExportada(const QString& nome) { return nome.trimmed().toUpper(); }

void* ProcuraRotinaExportada(const QString& nome)
{
    const QByteArray simbolo = NomeRotinaExportada(nome).toUtf8();
    if (simbolo.isEmpty())
        return nullptr;
    Dl_info proprio{};
    if (dladdr(reinterpret_cast<const void*>(&ProcuraRotinaExportada), &proprio) == 0)
        return nullptr;
    // This binary's own handle (already loaded: nothing is loaded here); the program itself
    // when the code is linked into it.
    void* binario = dlopen(proprio.dli_fname, RTLD_LAZY | RTLD_NOLOAD);
    if (!binario)
        binario = dlopen(nullptr, RTLD_LAZY);
    if (!binario)
        return nullptr;
    void* rotina = dlsym(binario, simbolo.constData());
    dlclose(binario);
    // A symbol found in another binary (a program's handle searches every library) is not ours.
    return rotina && BaseDoBinario(rotina) == proprio.dli_fbase ? rotina : nullptr;
}

} // namespace torka
