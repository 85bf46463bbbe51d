// TORKA_FIN.PKG_TITULO_PAGAR.NOME_EMPENHO: the accounts (empenhos) a payable
// title is booked to, as the approval worklist shows them beside its observation.
#include "platform/db/packages/DatabasePackages.h"

#include "platform/db/EngineStatement.h"
#include "platform/db/dialect/OracleSession.h"
#include "platform/db/packages/PackageSupport.h"

#include <string>

namespace torka::db::oracle {

void registerPkgTituloPagarEmpenho(PackageRegistry& r)
{
    r.define("TORKA_FIN.PKG_TITULO_PAGAR.NOME_EMPENHO",
             [](OracleSession& s, std::vector<SqlValue>& args) {
                 requireArgs(args, 1, "NOME_EMPENHO");
                 // The distinct accounts of the title's cost lines, in code order, each
                 // as its description (the code when it has none), joined by ", ".
                 // Most titles have one line: a single row is its own distinct, ordered
                 // list, read without the sort (the worklist asks this for each row).
                 EngineStatement few = cachedStatement(s, "SELECT COALESCE(e.descricao, c.codigo_empenho) "
                                                          "FROM torka_fin__custo_titulo_pagar c "
                                                          "LEFT JOIN torka_ger__empenho e ON e.codigo_empenho = c.codigo_empenho "
                                                          "WHERE c.sequencial_titulo_pagar = ?1 AND c.codigo_empenho IS NOT NULL "
                                                          "LIMIT 2");
                 few.bind(1, args[0].number());
                 std::string names;
                 int rows = 0;
                 while (few.step() && ++rows == 1)
                     names = few.text(0);
                 few = EngineStatement();
                 if (rows <= 1)
                     return SqlValue::of(std::move(names));
                 names.clear();
                 EngineStatement st = cachedStatement(s, "SELECT DISTINCT c.codigo_empenho, COALESCE(e.descricao, c.codigo_empenho) "
                                          "FROM torka_fin__custo_titulo_pagar c "
                                          "LEFT JOIN torka_ger__empenho e ON e.codigo_empenho = c.codigo_empenho "
                                          "WHERE c.sequencial_titulo_pagar = ?1 AND c.codigo_empenho IS NOT NULL "
                                          "ORDER BY 1");
                 st.bind(1, args[0].number());
                 while (st.step())
                     names += (names.empty() ? "" : ", ") + st.text(1);
                 return SqlValue::of(std::move(names));
             },
             "the accounts (empenhos) of a payable title's cost lines (title): their descriptions joined by commas");
}

} // namespace torka::db::oracle
