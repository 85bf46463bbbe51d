// TF_Entidade2_Transportadora_Serie ("Detalhes Configuração por Empresa"): one company's CT-e
// and MDF-e series of the carrier; the out-of-state series is typed only when the carrier uses
// it, and the company typed shows its name.
// It owns no data: its controls are bound to the carrier editor's child list, which the carrier
// editor passes to NovoRegistro or AlteraRegistro; the save is the base's, inside the entity
// editor's transaction.
#pragma once

#include "core/forms/C_DetailGrid5.h"

namespace torka::registry {

class FilhosTransportadora;

class TF_Entidade2_Transportadora_Serie : public forms::TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_Entidade2_Transportadora_Serie(QWidget* owner, FilhosTransportadora& filhos);

private:
    void aoMostrar();
    FilhosTransportadora& filhos_;
};

} // namespace torka::registry
