// TORKA_FIN.PKG_TITULO_PAGAR.LiberacaoVencimentoPagar: whether a payable title is
// released from the minimum due term: 1 when TORKA_FIN.LIBERACAO_VENCIMENTO_PAGAR has
// a row for the company, supplier, title number and user (upper case) whose due date
// is empty or the title's, else 0.
#include "platform/db/packages/DatabasePackages.h"

#include "platform/db/EngineStatement.h"
#include "platform/db/dialect/OracleSession.h"
#include "platform/db/packages/PackageSupport.h"

namespace torka::db::oracle {

void registerPkgTituloPagarVencimento(PackageRegistry& r)
{
    r.define("TORKA_FIN.PKG_TITULO_PAGAR.LIBERACAOVENCIMENTOPAGAR", [](OracleSession& s, std::vector<SqlValue>& a) {
        requireArgs(a, 5, "LIBERACAOVENCIMENTOPAGAR");
        EngineStatement st(s.db, "SELECT 1 FROM torka_fin__liberacao_vencimento_pagar WHERE codigo_empresa = ?1 "
                                 "AND codigo_fornecedor = ?2 AND numero_titulo = ?3 AND upper(usuario_liberado) = upper(?4) "
                                 "AND (data_vencimento IS NULL OR substr(data_vencimento, 1, 10) = substr(?5, 1, 10)) LIMIT 1");
        st.bind(1, a[0].number());
        st.bind(2, a[1].number());
        st.bind(3, a[2].toText());
        st.bind(4, a[3].toText());
        st.bind(5, a[4].toText());
        return SqlValue::of(st.step() ? 1LL : 0LL);
    }, "1 when the payable title is released from the minimum due term (company, supplier, number, user, due date)");
}

} // namespace torka::db::oracle
