// TORKA_FIN.PKG_TITULO_PAGAR: the payables package.
#include "platform/db/packages/DatabasePackages.h"

namespace torka::db::oracle {

void registerPkgTituloPagar(PackageRegistry& r)
{
    r.define("TORKA_FIN.PKG_TITULO_PAGAR.LIBERACAOVENCIMENTOPAGAR",
             [](OracleSession&, std::vector<SqlValue>&) { return SqlValue::of(0LL); },
             "whether a user released a payable's due date (company, supplier, title, user, due date): 0 here");
}

} // namespace torka::db::oracle
