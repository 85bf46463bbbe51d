// TORKA_FIS.PKG_FECHAMENTO: the accounting period closing, as far as the approval
// worklist asks it whether an item's period is closed.
#include "platform/db/packages/DatabasePackages.h"

#include "platform/db/dialect/OracleSession.h"
#include "platform/db/packages/PackageSupport.h"

#include <string>

namespace torka::db::oracle {

void registerPkgFechamento(PackageRegistry& r)
{
    r.define("TORKA_FIS.PKG_FECHAMENTO.CONSULTA_FECHAMENTO",
             [](OracleSession& s, std::vector<SqlValue>& args) {
                 // company, date, table, key, kind of closing: "S" inside a closed
                 // period of the company, "N" otherwise.
                 requireArgs(args, 5, "CONSULTA_FECHAMENTO");
                 const bool closed = accountingPeriodClosed(s, args[0].number(), args[1].toText());
                 return SqlValue::of(std::string(closed ? "S" : "N"));
             },
             "whether a date of a company lies in a closed accounting period (company, date, table, key, kind): S or N");
}

} // namespace torka::db::oracle
