// TF_PropriedadeRuralDetalhe ("Detalhes das Propriedades Rurais"): one rural property of the
// client's entity (TORKA_AGR.PROPRIEDADE_RURAL), edited on the client editor's list
// (PropriedadesCliente) through the record editor's NovoRegistro, AlteraRegistro and
// ExcluiRegistro: every column of the row under its label (identification, address, registry
// office, areas, productivity, agronomist and the people in charge, tenure, collection point),
// the units', states' and collection point's descriptions read-only. The client editor makes one
// when it is made and keeps it while it lives. The save writes inside the entity editor's
// transaction.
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
