// TORKA_FIN.VALOR_INDICE: the quotation of a currency index on a day.
#include "platform/db/packages/DatabasePackages.h"

#include "platform/db/EngineStatement.h"
#include "platform/db/dialect/OracleSession.h"
#include "platform/db/packages/PackageSupport.h"

#include <string>

namespace torka::db::oracle {

void registerTorkaFinIndices(PackageRegistry& r)
{
    r.define("TORKA_FIN.VALOR_INDICE", [](OracleSession& s, std::vector<SqlValue>& args) {
        requireArgs(args, 2, "VALOR_INDICE");
        if (args[0].isNull() || args[1].isNull())
            return SqlValue::null();
        // The day's quotation; a day without one (a weekend, a holiday) takes the
        // last one before it. Null when the index has none up to the day.
        EngineStatement st(s.db, "SELECT valor FROM torka_fin__movimento_indice "
                                 "WHERE codigo_indice = ?1 AND substr(data, 1, 10) <= substr(?2, 1, 10) "
                                 "AND valor IS NOT NULL ORDER BY data DESC LIMIT 1");
        st.bindAll(args[0].number(), args[1].toText());
        if (!st.step())
            return SqlValue::null();
        return numberValue(st.real(0));
    }, "the quotation of a currency index on a day (index, day): the day's, or the last one before it; null when none");
}

} // namespace torka::db::oracle
