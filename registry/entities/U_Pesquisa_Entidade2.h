// TF_Pesquisa_Entidade2 ("Pesquisa Entidade"): the entity list's role filter as a dialog that
// stays on top, shown without a modal loop. Nine role boxes, all ticked at first; OK lists the
// entities of the ticked roles (and those without any role), with the role types read by the
// dialog itself, keeping the list's active choice and search.
#pragma once

#include "core/forms/C_Filter.h"
#include "registry/entities/CadastroEntidade.h"

#include <utility>

namespace torka::ui {
class CheckBox;
}

namespace torka::registry {

class TF_Entidade2;

class TF_Pesquisa_Entidade2 : public forms::TFilter {
    Q_OBJECT
public:
    TF_Pesquisa_Entidade2(TF_Entidade2& lista);

    // The box of a role.
    ui::CheckBox* CaixaPapel(Papel papel) const;
    // OK: the list read again with the ticked roles, then the dialog closes.
    void OkClick(QObject* sender);

private:
    TF_Entidade2& lista_;
};

} // namespace torka::registry
