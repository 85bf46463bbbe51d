// TF_Pesquisa_Entidade2 ("Pesquisa Entidade"): the entity list's role filter as a dialog that
// stays on top, shown without a modal loop. Nine role boxes, all ticked at first; OK lists the
// entities of the ticked roles (and those without any role), with the role types read by the
// dialog itself, keeping the list's active choice and search.
#pragma once

#include "core/forms/C_Filter.h"
#include "registry/entities/CadastroEntidade.h"

#include <functional>
#include <utility>
#include <vector>

namespace torka::ui {
class CheckBox;
}

namespace torka::registry {

class TF_Pesquisa_Entidade2 : public forms::TFilter {
    Q_OBJECT
public:
    // filtra lists the entities of the roles given, with their type ids (the entity list's).
    using Filtro = std::function<void(const std::vector<Papel>&, const IdsTipoPapel&)>;
    TF_Pesquisa_Entidade2(QWidget* owner, Filtro filtra);

    // The box of a role.
    ui::CheckBox* CaixaPapel(Papel papel) const;
    // OK: the list read again with the ticked roles, then the dialog closes.
    void OkClick(QObject* sender);

private:
    Filtro filtra_;
};

} // namespace torka::registry
