// TORKA_FIN.PKG_OCORRENCIA_PAGAR: the occurrence kinds of payables. PERMISSAO_USUARIO
// tells whether the session's user may give a kind: a kind listed in
// TORKA_FIN.OCORRENCIA_PAGAR_USUARIO is reserved to the users listed there; a kind
// without rows there is open to all.
#include "platform/db/packages/DatabasePackages.h"

#include "platform/db/EngineStatement.h"
#include "platform/db/dialect/OracleSession.h"
#include "platform/db/packages/PackageSupport.h"

namespace torka::db::oracle {

void registerPkgOcorrenciaPagar(PackageRegistry& r)
{
    r.define("TORKA_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO", [](OracleSession& s, std::vector<SqlValue>& a) {
        requireArgs(a, 1, "PERMISSAO_USUARIO");
        EngineStatement st(s.db, "SELECT COUNT(*), SUM(CASE WHEN usuario = ?2 THEN 1 ELSE 0 END) "
                                 "FROM torka_fin__ocorrencia_pagar_usuario WHERE id_ocorrencia_pagar = ?1");
        st.bind(1, a[0].number());
        st.bind(2, s.user);
        st.step();
        const bool reservado = st.integer(0) > 0;
        return SqlValue::of(!reservado || st.integer(1) > 0 ? 1LL : 0LL);
    }, "1 when the session's user may give the payable occurrence kind, else 0");
}

} // namespace torka::db::oracle
