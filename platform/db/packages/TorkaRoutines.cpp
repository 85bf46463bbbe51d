// The TORKA schema's stand-alone routines: SET_NLS_PARAMETERS and PERMISSAO_EMPRESA.
#include "platform/db/packages/DatabasePackages.h"

#include "platform/db/dialect/OracleSession.h"
#include "platform/db/packages/PackageSupport.h"

namespace torka::db::oracle {

void registerTorkaRoutines(PackageRegistry& r)
{
    r.define("TORKA.SET_NLS_PARAMETERS", [](OracleSession& s, std::vector<SqlValue>&) {
        s.nls = NlsSettings{};
        return SqlValue::null();
    }, "sets the session's Brazilian NLS settings (dd/mm/yyyy dates, decimal comma)");
    r.define("TORKA.PERMISSAO_EMPRESA", [](OracleSession& s, std::vector<SqlValue>& args) {
        requireArgs(args, 1, "PERMISSAO_EMPRESA");
        if (args[0].isNull())
            return SqlValue::of(0LL);
        return SqlValue::of(companyRow(s, args[0].number(), nullptr) ? 1LL : 0LL);
    }, "1 when the session's user may work in the company, else 0");
}

} // namespace torka::db::oracle
