// TORKA.PKG_TORKA: the session's current company and the user's rights in it. A
// company not granted to the user (the owner's aside) is refused.
#include "platform/db/packages/DatabasePackages.h"

#include "platform/db/dialect/OracleSession.h"
#include "platform/db/packages/PackageSupport.h"

namespace torka::db::oracle {

void registerPkgTorka(PackageRegistry& r)
{
    r.define("TORKA.PKG_TORKA.SET_EMPRESA", [](OracleSession& s, std::vector<SqlValue>& args) {
        requireArgs(args, 1, "SET_EMPRESA");
        const double company = args[0].number();
        SqlValue rights[3];
        const bool granted = companyRow(s, company, rights);
        // Another user than the owner works only in the companies granted to him.
        if (!granted && s.checked)
            throw OracleError(20001, "A empresa " + numberValue(company).toText() + " não está liberada para o usuário " +
                                         s.user + " (TORKA.EMPRESAS_PERMITIDAS).");
        s.company = company;
        if (granted) {
            s.noInsert = rights[0].isNull() ? 0 : rights[0].integer;
            s.noUpdate = rights[1].isNull() ? 0 : rights[1].integer;
            s.noDelete = rights[2].isNull() ? 0 : rights[2].integer;
        } else {
            s.noInsert = s.noUpdate = s.noDelete = 0;
        }
        return SqlValue::null();
    }, "makes a company granted to the user the session's current one and loads the user's rights in it");
    r.define("TORKA.PKG_TORKA.GET_EMPRESA", [](OracleSession& s, std::vector<SqlValue>& args) {
        requireArgs(args, 0, "GET_EMPRESA");
        return numberValue(s.company);
    }, "the session's current company");
    r.define("TORKA.PKG_TORKA.GET_NO_INSERT", [](OracleSession& s, std::vector<SqlValue>&) {
        return SqlValue::of(s.noInsert);
    }, "1 when the user may not insert in the current company");
    r.define("TORKA.PKG_TORKA.GET_NO_UPDATE", [](OracleSession& s, std::vector<SqlValue>&) {
        return SqlValue::of(s.noUpdate);
    }, "1 when the user may not change records in the current company");
    r.define("TORKA.PKG_TORKA.GET_NO_DELETE", [](OracleSession& s, std::vector<SqlValue>&) {
        return SqlValue::of(s.noDelete);
    }, "1 when the user may not delete in the current company");
}

} // namespace torka::db::oracle
