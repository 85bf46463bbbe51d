// TF_Entidade2_Fornecedor: the supplier role editor of an entity, a record editor whose
// controls show the entity prepared by TF_Entidade2_Detalhe (its dsEntidade) and the entity's
// supplier row (TORKA_MAT.FORNECEDOR by ID_ENTIDADE). Other screens show it to look at a
// supplier, with every control off but B_Sair (SomenteSair).
#pragma once

#include "core/forms/C_DetailGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

namespace torka::registry {

class TF_Entidade2_Detalhe;

class TF_Entidade2_Fornecedor : public forms::TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Entidade2_Fornecedor(QWidget* owner, TF_Entidade2_Detalhe& entidade);

    // Switches every control off except the exit button.
    void SomenteSair();

    db::Query Q_Fornecedor;
    db::DataSource DS_Fornecedor{&Q_Fornecedor};
};

inline TF_Entidade2_Fornecedor* F_Entidade2_Fornecedor = nullptr;

} // namespace torka::registry
