// TF_Entidade2_Transportadora_CND ("Certidão de Negatividade de Débitos"): one debt-clearance
// certificate of the carrier.
// It owns no data: its controls are bound to the carrier editor's child list, which the carrier
// editor passes to NovoRegistro or AlteraRegistro; the save is the base's, inside the entity
// editor's transaction.
#pragma once

#include "core/forms/C_DetailGrid5.h"

namespace torka::registry {

class FilhosTransportadora;

class TF_Entidade2_Transportadora_CND : public forms::TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_Entidade2_Transportadora_CND(QWidget* owner, FilhosTransportadora& filhos);

private:
    FilhosTransportadora& filhos_;
};

} // namespace torka::registry
