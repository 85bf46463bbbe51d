// TF_PropriedadeRuralDetalhe ("Detalhes das Propriedades Rurais"): one rural property of the
// client's entity, edited on the client editor's list (PropriedadesCliente) through the record
// editor's NovoRegistro and AlteraRegistro: the property's identification, address, areas and
// collection point. The save writes inside the entity editor's transaction.
#pragma once

#include "core/forms/C_DetailGrid5.h"

namespace torka::registry {

class PropriedadesCliente;

class TF_PropriedadeRuralDetalhe : public forms::TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_PropriedadeRuralDetalhe(QWidget* owner, PropriedadesCliente& propriedades);

    void Adiciona();
    void Modifica();
    void Exclui();

    PropriedadesCliente& propriedades;
};

} // namespace torka::registry
