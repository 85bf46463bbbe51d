/*
 * Keeps one process-wide table of duplicata print routines and decides, from the configured layout
 * value, whether to run the default callback, a registered routine or a message. The fixed list of
 * accepted names is checked before the table, so registering a routine under another name does not
 * make that layout printable.
 */
#include "edoc/frame/documentos/RotinasDuplicata.h"

#include <map>

namespace torka::edoc {

namespace {

std::map<QString, RotinaDuplicata>& rotinas()
{
    static std::map<QString, RotinaDuplicata> registro;
    return registro;
}

// Registration, lookup and removal all use this key, so names differing only in case or outer
// spaces reach the same entry.
QString chave(const QString& nome) { return nome.trimmed().toCaseFolded(); }

} // namespace

bool LayoutDuplicataHomologado(const QString& nome)
{
    const QString n = nome.trimmed().toUpper();
    return n == QLatin1String("EX_EDOC_IMPRESSAO_DUPLICATA_GRANDVELLE") || n == QLatin1String("EX_EDOC_IMPRESSAO_DUPLICATA_OSTREVINA") ||
           n == QLatin1String("EX_IMPRESSAO_DUPLICATA_GRANDVELLE");
}

const RotinaDuplicata* RotinaDeDuplicata(const QString& nome)
{
    if (nome.trimmed().isEmpty())
        return nullptr;
    const auto it = rotinas().find(chave(nome));
    // An entry holding an empty function counts as absent. The pointer leads into the map and is
    // valid only until that name is removed.
    return it == rotinas().end() || !it->second ? nullptr : &it->second;
}

void RegistraRotinaDuplicata(const QString& nome, RotinaDuplicata rotina) { rotinas()[chave(nome)] = std::move(rotina); }

void RemoveRotinaDuplicata(const QString& nome) { rotinas().erase(chave(nome)); }

bool ImprimeDuplicatas(const QString& imprimeDuplicata, QWidget* gerenciador, const std::function<void()>& padrao,
                       const std::function<void(const QString& texto, bool erro)>& mensagem)
{
    const QString valor = imprimeDuplicata.toUpper();
    if (valor.trimmed().isEmpty())
        return true;
    if (valor == QLatin1String("PADRAO")) {
        padrao();
        return true;
    }
    if (LayoutDuplicataHomologado(valor)) {
        // A missing routine reports an error but still answers true; only an unknown layout
        // answers false.
        if (const RotinaDuplicata* rotina = RotinaDeDuplicata(valor))
            (*rotina)(gerenciador);
        else
            mensagem(QStringLiteral("Não foi possível executar a impressão da(s) duplicata(s)!"), true);
        return true;
    }
    mensagem(QStringLiteral("Layout de Duplicata (") + imprimeDuplicata +
                 QStringLiteral(") não homologado para o eDoc! Verifique os parametros de configuração do sistema."),
             false);
    return false;
}

} // namespace torka::edoc
