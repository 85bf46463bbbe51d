// The price-table types (TORKA_VEN.TIPO_TABELA) without a screen: the list of every type with
// its approval level and the "Sim"/"Não" texts of its flags, in a cached-update query; a new
// type's key and defaults (no approval, permission, cost table or campaign; price change and
// sales table on); the texts recomputed before each post.
#pragma once

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

namespace torka::registry::sales {

class TiposTabela {
public:
    TiposTabela();

    db::Query MainTable{QStringLiteral("Data_Base")};
    db::UpdateSQL UpdateSQL1;
    db::DataSource DS_MainTable{&MainTable};

    void Abre();
};

} // namespace torka::registry::sales
