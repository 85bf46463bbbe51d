// TORKA_FIS.PKG_INCONSISTENCIA_CONTABIL: the host database's accounting package.
// It fills and clears the inconsistency table from the session's postings; here
// it only answers, so the blocks that call it run and tests can record the calls.
#include "platform/db/packages/DatabasePackages.h"

namespace torka::db::oracle {

void registerPkgInconsistenciaContabil(PackageRegistry& r)
{
    r.define("TORKA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA",
             [](OracleSession&, std::vector<SqlValue>&) { return SqlValue::null(); },
             "records the session's accounting inconsistencies (the host database's package)");
    r.define("TORKA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA",
             [](OracleSession&, std::vector<SqlValue>&) { return SqlValue::null(); },
             "clears the session's accounting inconsistencies (the host database's package)");
}

} // namespace torka::db::oracle
