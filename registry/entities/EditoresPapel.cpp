#include "registry/entities/EditoresPapel.h"

#include <array>
#include <utility>

namespace torka::registry {

namespace {

// By CODIGO_TIPO_ENTIDADE (1 to 10).
std::array<AbreEditorPapel, 11>& Editores()
{
    static std::array<AbreEditorPapel, 11> editores;
    return editores;
}

} // namespace

AbreEditorPapel RegistraEditorPapel(Papel papel, AbreEditorPapel abre)
{
    return std::exchange(Editores()[static_cast<std::size_t>(papel)], std::move(abre));
}

const AbreEditorPapel* EditorPapel(Papel papel)
{
    const AbreEditorPapel& abre = Editores()[static_cast<std::size_t>(papel)];
    return abre ? &abre : nullptr;
}

} // namespace torka::registry
