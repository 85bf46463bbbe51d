// The local postal-code table (TORKA_FIN.CEP) as the register keeps it by hand, without a
// screen: every CEP with its street and its city's key and name (outer-joined, wrapped as a
// sub-select so that the list can sort and filter it), in a cached-update query whose CEP
// carries the mask "00000\-000;1;_" (the hyphen stored, as the lookup stores it). Its statements
// write the CEP, the street and the city's key only: the district the lookup wrote stays.
#pragma once

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

namespace torka::registry::postal {

class CadastroCep {
public:
    CadastroCep();

    db::Query MainTable{QStringLiteral("Data_Base")};
    db::UpdateSQL UpdateSQL1;
    db::DataSource DS_MainTable{&MainTable};

    void Abre();
    // CIDADE: the name of the city whose ID_CIDADE is the row's CODIGO_CIDADE (blank without one).
    void CidadeSaida();
};

} // namespace torka::registry::postal
