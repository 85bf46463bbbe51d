// TORKA_AGR.PKG_CPR: the rural product notes package, as far as the crop-credit simulator
// uses it. CONVERTE_VALOR_UNIDADE turns an amount into units of a crop at the crop's last
// quotation on or before a date (TORKA_AGR.COTACAO_CULTURA), in whole units rounded half away
// from zero; a crop without a quotation by then (or a zero one) converts to 0.
#include "platform/db/packages/DatabasePackages.h"

#include "platform/db/EngineStatement.h"
#include "platform/db/dialect/OracleSession.h"
#include "platform/db/packages/PackageSupport.h"

#include <cmath>

namespace torka::db::oracle {

void registerPkgCpr(PackageRegistry& r)
{
    r.define("TORKA_AGR.PKG_CPR.CONVERTE_VALOR_UNIDADE",
             [](OracleSession& s, std::vector<SqlValue>& args) {
                 requireArgs(args, 3, "CONVERTE_VALOR_UNIDADE");
                 if (args[0].isNull() || args[1].isNull())
                     return numberValue(0);
                 // Dates reach the stand-ins as the engine's text ("YYYY-MM-DD HH:MM:SS").
                 EngineStatement st(s.db, "SELECT valor_unidade FROM torka_agr__cotacao_cultura WHERE id_cultura = ?1 "
                                          "AND date(data) <= date(?2) ORDER BY data DESC LIMIT 1");
                 st.bindAll(args[0].number(), args[2].isNull() ? s.sysdate() : args[2].toText());
                 const double cotacao = st.step() ? st.real(0) : 0.0;
                 if (cotacao == 0)
                     return numberValue(0);
                 return numberValue(std::round(args[1].number() / cotacao));
             },
             "an amount in whole units of a crop at its last quotation by a date (crop id, amount, date)");
}

} // namespace torka::db::oracle
