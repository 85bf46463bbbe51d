// TORKA_FIN.PROCURA_CONTA_EMPENHO: the ledger account number an account ("empenho") is
// posted to in a company with a cost object: the CONTA of the company's ledger account
// (or its head company's, TORKA_FIS.FILIAL) numbered as the account, when that ledger
// account takes the object (it allows it, or it allows no objects at all); null otherwise.
#include "platform/db/packages/DatabasePackages.h"

#include "platform/db/EngineStatement.h"
#include "platform/db/dialect/OracleSession.h"
#include "platform/db/packages/PackageSupport.h"

namespace torka::db::oracle {

void registerContaEmpenhoRoutines(PackageRegistry& r)
{
    r.define("TORKA_FIN.PROCURA_CONTA_EMPENHO", [](OracleSession& s, std::vector<SqlValue>& a) {
        requireArgs(a, 3, "PROCURA_CONTA_EMPENHO");
        if (a[0].isNull())
            return SqlValue::null();
        EngineStatement st(s.db,
                           "SELECT c.conta FROM torka_fis__conta_contabil c WHERE c.conta = ?1 "
                           "AND (c.codigo_empresa = ?2 OR c.codigo_empresa IN "
                           "     (SELECT f.codigo_empresa FROM torka_fis__filial f WHERE f.codigo_empresa_filial = ?2)) "
                           "AND (?3 IS NULL OR NOT EXISTS (SELECT 1 FROM torka_fis__conta_contabil_objeto_custo o "
                           "                              WHERE o.codigo_conta_contabil = c.codigo_conta_contabil) "
                           "     OR EXISTS (SELECT 1 FROM torka_fis__conta_contabil_objeto_custo o "
                           "                WHERE o.codigo_conta_contabil = c.codigo_conta_contabil AND o.codigo_objeto_custo = ?3)) "
                           "ORDER BY CASE WHEN c.codigo_empresa = ?2 THEN 0 ELSE 1 END LIMIT 1");
        st.bind(1, a[0].number());
        st.bind(2, a[1].number());
        if (!a[2].isNull()) st.bind(3, a[2].number());
        return st.step() ? SqlValue::of(st.integer(0)) : SqlValue::null();
    }, "the ledger account number of an account in a company with a cost object (empenho, company, object), or null");
}

} // namespace torka::db::oracle
