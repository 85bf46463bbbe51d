// The role editors that the entity editor's "&Detalhe" opens, by role. Each role's module
// registers its opener when the library loads (RegistraEditoresPapel, library/), so the entity
// module depends on none of them; a role without a registered editor opens nothing.
//
// An opener creates its editor with the application as owner, shows it modally and releases
// it, also when it raises; it writes inside the entity editor's transaction and commits
// nothing: the entity editor reloads the entity and commits when the opener returns.
#pragma once

#include "registry/entities/CadastroEntidade.h"

#include "platform/ui/Form.h"

#include <functional>

namespace torka::registry {

class TF_Entidade2_Detalhe;

using AbreEditorPapel = std::function<void(TF_Entidade2_Detalhe&)>;

// Installs (or, with an empty opener, removes) the editor of the role; returns the one before.
AbreEditorPapel RegistraEditorPapel(Papel papel, AbreEditorPapel abre);
// The role's opener; nullptr when none is registered.
const AbreEditorPapel* EditorPapel(Papel papel);

// The common opener: the editor class Editor (constructor Editor(owner, entity editor)) created
// into its global variable, shown modally and released.
template <class Editor>
void MostraEditorPapel(Editor*& variavel, TF_Entidade2_Detalhe& entidade)
{
    ui::CreateForm(variavel, nullptr, entidade);
    struct Libera {
        Editor*& v;
        ~Libera() { ui::FreeAndNil(v); }
    } libera{variavel};
    variavel->ShowModal();
}

} // namespace torka::registry
