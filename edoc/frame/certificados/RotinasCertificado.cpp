#include "edoc/frame/certificados/RotinasCertificado.h"

#include <map>

namespace torka::edoc::certificados {

namespace {

std::map<QString, RotinaCertificado>& rotinas()
{
    static std::map<QString, RotinaCertificado> registro;
    return registro;
}

QString chave(const QString& nome) { return nome.trimmed().toCaseFolded(); }

} // namespace

const RotinaCertificado* RotinaDeCertificado(const QString& nome)
{
    if (nome.trimmed().isEmpty())
        return nullptr;
    const auto it = rotinas().find(chave(nome));
    return it == rotinas().end() || !it->second ? nullptr : &it->second;
}

void RegistraRotinaCertificado(const QString& nome, RotinaCertificado rotina) { rotinas()[chave(nome)] = std::move(rotina); }

void RemoveRotinaCertificado(const QString& nome) { rotinas().erase(chave(nome)); }

} // namespace torka::edoc::certificados
