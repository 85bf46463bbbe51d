// The routines that regenerate an NF-e's fiscal data from its source document, as the EPEC
// contingency screen calls them before a note is transmitted again:
// TORKA_NFE.PKG_NOTA_FISCAL.GERAR_NFE (the note's source, its origin, 1) and
// TORKA_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE (an item of the source, the origin, 1). The fiscal
// rules they apply belong to the database; here they write nothing, and a test reads the calls.
#include "platform/db/packages/DatabasePackages.h"

#include "platform/db/packages/PackageSupport.h"

namespace torka::db::oracle {

void registerPkgGeracaoNfe(PackageRegistry& r)
{
    r.define("TORKA_NFE.PKG_NOTA_FISCAL.GERAR_NFE", [](OracleSession&, std::vector<SqlValue>& a) {
        requireArgs(a, 3, "GERAR_NFE");
        return SqlValue::null();
    }, "regenerates an NF-e's data from its source document (source, origin, 1): nothing to write here");
    r.define("TORKA_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE", [](OracleSession&, std::vector<SqlValue>& a) {
        requireArgs(a, 3, "GERAR_ITEM_NFE");
        return SqlValue::null();
    }, "regenerates an NF-e item from its source item (item, origin, 1): nothing to write here");
}

} // namespace torka::db::oracle
