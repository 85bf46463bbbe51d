// The main table the rural-property editor edits: the rows of TORKA_PEC.PROPRIEDADE_RURAL of a
// rancher (entity) with the owner's name (PECUARISTA), the city and state of the postal code,
// the owner's TIPO_ENTIDADE and the rancher's POSSUI_CNPJ, in cached updates, its update
// object storing the property's own columns by ID_PROPRIEDADE_RURAL. The opener creates it and
// hands it to the editor's NovoRegistro / AlteraRegistro.
#pragma once

#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

namespace torka::integrations {

class ConsultaPropriedadeRural {
public:
    ConsultaPropriedadeRural();
    // The rancher's properties (the parameter ID_ENTIDADE).
    void Abre(double idEntidade);

    db::Query Q_Propriedade{QStringLiteral("Data_Base")};
    db::UpdateSQL Upd_Propriedade;
};

// The property's columns that the editor stores, in the table's order.
const QStringList& ColunasPropriedadeRural();

} // namespace torka::integrations
