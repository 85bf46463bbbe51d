// TORKA_FIS.PKG_CONTA_CONTABIL: the chart of accounts. POSSUI_FILHOS tells whether a
// ledger account has accounts below it (only the last level takes entries).
#include "platform/db/packages/DatabasePackages.h"

#include "platform/db/EngineStatement.h"
#include "platform/db/dialect/OracleSession.h"
#include "platform/db/packages/PackageSupport.h"

namespace torka::db::oracle {

void registerPkgContaContabil(PackageRegistry& r)
{
    r.define("TORKA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS", [](OracleSession& s, std::vector<SqlValue>& args) {
        requireArgs(args, 1, "POSSUI_FILHOS");
        if (args[0].isNull())
            return SqlValue::of(0LL);
        EngineStatement st(s.db, "SELECT 1 FROM torka_fis__conta_contabil WHERE codigo_conta_contabil_pai = ?1 LIMIT 1");
        st.bind(1, args[0].number());
        return SqlValue::of(st.step() ? 1LL : 0LL);
    }, "1 when the ledger account has accounts below it in the chart, else 0");
}

} // namespace torka::db::oracle
