// TORKA_VEN.PKG_PRODUTO_ORIGEM_COMBUSTIVEL: the fuel products' taxation package.
#include "platform/db/packages/DatabasePackages.h"

namespace torka::db::oracle {

void registerPkgProdutoOrigemCombustivel(PackageRegistry& r)
{
    r.define("TORKA_VEN.PKG_PRODUTO_ORIGEM_COMBUSTIVEL.PRODUTO_TRIBUTACAO_MONOFASICA",
             [](OracleSession&, std::vector<SqlValue>&) { return SqlValue::of(0LL); },
             "the single-phase fuel taxation of a product for a kind of operation: 0 (none) here");
}

} // namespace torka::db::oracle
