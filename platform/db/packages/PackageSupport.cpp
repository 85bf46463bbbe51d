#include "platform/db/packages/PackageSupport.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/EngineSession.h"
#include "platform/db/EngineStatement.h"
#include "platform/db/dialect/DictionaryAccess.h"
#include "platform/db/dialect/OracleSession.h"
#include "platform/db/dialect/TablePrivileges.h"

#include <cmath>
#include <string>

namespace torka::db::oracle {

EngineStatement cachedStatement(OracleSession& s, const std::string& sqliteText)
{
    if (!s.engine)
        return EngineStatement(s.db, sqliteText);
    // Prepared with the owner's rights: cached apart from the session's own statements.
    return EngineStatement::cached(*s.engine, definerStatement(sqliteText));
}

SqlValue numberValue(double v)
{
    if (v == std::floor(v) && std::fabs(v) < 9e15)
        return SqlValue::of(static_cast<long long>(v));
    return SqlValue::of(v);
}

double round2(double v) { return std::round(v * 100.0) / 100.0; }

void requireArgs(const std::vector<SqlValue>& args, size_t n, const char* routine)
{
    if (args.size() != n)
        throw OracleError(6550, std::string("PLS-00306: wrong number or types of arguments in call to '") + routine + "'");
}

bool companyRow(OracleSession& s, double company, SqlValue* rights)
{
    // A file without the dictionary's company table grants nothing.
    try {
        DictionaryAccess access(s);
        EngineStatement st(s.db, "SELECT no_insert, no_update, no_delete FROM ora_user_companies "
                                 "WHERE username = ?1 AND codigo_empresa = ?2");
        if (!st.bindAll(s.user, company).step())
            return false;
        if (rights)
            for (int i = 0; i < 3; ++i)
                rights[i] = st.isNull(i) ? SqlValue::null() : SqlValue::of(st.integer(i));
        return true;
    } catch (const DatabaseError&) {
        return false;
    }
}

bool accountingPeriodClosed(OracleSession& s, double company, const std::string& date)
{
    if (date.empty())
        return false;
    EngineStatement st = cachedStatement(s, "SELECT 1 FROM torka_fis__fechamento_periodo WHERE codigo_empresa = ?1 "
                                            "AND substr(?2, 1, 10) BETWEEN substr(data_inicial, 1, 10) AND substr(data_final, 1, 10)");
    st.bindAll(company, date);
    return st.step();
}

} // namespace torka::db::oracle
