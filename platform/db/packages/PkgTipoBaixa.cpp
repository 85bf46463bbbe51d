// TORKA_FIN.PKG_TIPO_BAIXA: who may use a write-off type and which current accounts
// it may receive into. A type without rows in its permission table is open to all.
#include "platform/db/packages/DatabasePackages.h"

#include "platform/db/EngineStatement.h"
#include "platform/db/dialect/OracleSession.h"
#include "platform/db/packages/PackageSupport.h"

#include <string>

namespace torka::db::oracle {

namespace {

// 1 when the type has no row in the table, or a row whose column matches the value.
long long permitido(OracleSession& s, const char* tabela, const char* coluna, const SqlValue& tipo,
                    const SqlValue& valor)
{
    if (tipo.isNull() || valor.isNull())
        return 0;
    const std::string base = std::string("SELECT COUNT(1), SUM(CASE WHEN ") + coluna +
                             " = ?2 THEN 1 ELSE 0 END) FROM " + tabela + " WHERE codigo_tipo_baixa = ?1";
    EngineStatement st(s.db, base);
    st.bind(1, tipo.number());
    if (valor.type == SqlValue::Text)
        st.bind(2, valor.toText());
    else
        st.bind(2, valor.number());
    st.step();
    return st.integer(0) == 0 || st.integer(1) > 0 ? 1 : 0;
}

} // namespace

void registerPkgTipoBaixa(PackageRegistry& r)
{
    r.define("TORKA_FIN.PKG_TIPO_BAIXA.PERMISSAO_USUARIO",
             [](OracleSession& s, std::vector<SqlValue>& args) {
                 requireArgs(args, 1, "PERMISSAO_USUARIO");
                 return SqlValue::of(permitido(s, "torka_fin__tipo_baixa_usuario", "username", args[0],
                                               SqlValue::of(std::string(s.user))));
             },
             "1 when the session's user may use the write-off type (no rows: everyone)");
    r.define("TORKA_FIN.PKG_TIPO_BAIXA.PERMISSAO_CONTA_CORRENTE",
             [](OracleSession& s, std::vector<SqlValue>& args) {
                 requireArgs(args, 2, "PERMISSAO_CONTA_CORRENTE");
                 return SqlValue::of(permitido(s, "torka_fin__tipo_baixa_conta_corrente", "sequencial_conta_corrente",
                                               args[0], args[1]));
             },
             "1 when the write-off type may receive into the current account (no rows: any account)");
}

} // namespace torka::db::oracle
