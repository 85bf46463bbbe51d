// TORKA.PKG_TORKA: the session's current company and the user's rights in it.
#include "platform/db/packages/DatabasePackages.h"

#include "platform/db/dialect/OracleSession.h"
#include "platform/db/packages/PackageSupport.h"

namespace torka::db::oracle {

void registerPkgTorka(PackageRegistry& r)
{
    r.define("TORKA.PKG_TORKA.SET_EMPRESA", [](OracleSession& s, std::vector<SqlValue>& args) {
        requireArgs(args, 1, "SET_EMPRESA");
        s.company = args[0].number();
        SqlValue rights[3];
        if (companyRow(s, s.company, rights)) {
            s.noInsert = rights[0].isNull() ? 0 : rights[0].integer;
            s.noUpdate = rights[1].isNull() ? 0 : rights[1].integer;
            s.noDelete = rights[2].isNull() ? 0 : rights[2].integer;
        } else {
            s.noInsert = s.noUpdate = s.noDelete = 0;
        }
        return SqlValue::null();
    }, "makes a company the session's current one and loads the user's rights in it");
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
