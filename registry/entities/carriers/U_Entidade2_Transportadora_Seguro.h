// TF_Entidade2_Transportadora_Seguro ("Detalhes Transportadora Seguro"): one cargo insurance
// policy of the carrier; the insurer typed shows its name, an unknown one is refused.
// It owns no data: its controls are bound to the carrier editor's child list, which the carrier
// editor passes to NovoRegistro or AlteraRegistro; the save is the base's, inside the entity
// editor's transaction.
#pragma once

#include "core/forms/C_DetailGrid5.h"

namespace torka::registry {

class FilhosTransportadora;

class TF_Entidade2_Transportadora_Seguro : public forms::TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_Entidade2_Transportadora_Seguro(QWidget* owner, FilhosTransportadora& filhos);

private:
    FilhosTransportadora& filhos_;
};

} // namespace torka::registry
