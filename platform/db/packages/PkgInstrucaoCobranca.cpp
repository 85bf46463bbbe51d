// TORKA_FIN.PKG_INSTRUCAO_COBRANCA: which collection instructions the session's user may
// give; and the bank-withdrawal test of a receivable title of TORKA_FIN.PKG_TITULO_RECEBER.
#include "platform/db/packages/DatabasePackages.h"

#include "platform/db/EngineStatement.h"
#include "platform/db/dialect/OracleSession.h"
#include "platform/db/packages/PackageSupport.h"

namespace torka::db::oracle {

void registerPkgInstrucaoCobranca(PackageRegistry& r)
{
    r.define("TORKA_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO",
             [](OracleSession& s, std::vector<SqlValue>& args) {
                 requireArgs(args, 1, "PERMISSAO_USUARIO");
                 if (args[0].isNull())
                     return SqlValue::of(0LL);
                 // An instruction with a list of users is given only by them; one without, by all.
                 EngineStatement todos(s.db, "SELECT COUNT(*) FROM torka_fin__instrucao_cobranca_usuario "
                                             "WHERE id_instrucao_cobranca = ?1");
                 todos.bind(1, args[0].number());
                 todos.step();
                 if (todos.integer(0) == 0)
                     return SqlValue::of(1LL);
                 EngineStatement st(s.db, "SELECT COUNT(*) FROM torka_fin__instrucao_cobranca_usuario "
                                          "WHERE id_instrucao_cobranca = ?1 AND username = ?2");
                 st.bindAll(args[0].number(), s.user);
                 st.step();
                 return SqlValue::of(st.integer(0) > 0 ? 1LL : 0LL);
             },
             "1 when the session's user may give the collection instruction (its user list, or every user without one)");
    r.define("TORKA_FIN.PKG_TITULO_RECEBER.POSSUI_RETIRADA_BANCO",
             [](OracleSession& s, std::vector<SqlValue>& args) {
                 requireArgs(args, 1, "POSSUI_RETIRADA_BANCO");
                 // The withdrawal instruction is the company's cancellation instruction of the sales parameters.
                 EngineStatement st(s.db, "SELECT COUNT(*) FROM torka_fin__instrucao_titulo i "
                                          "JOIN torka_fin__titulo_receber t ON t.sequencial_titulo_receber = i.sequencial_titulo_receber "
                                          "JOIN torka_ven__parametros p ON p.codigo_empresa = t.codigo_empresa "
                                          "WHERE i.sequencial_titulo_receber = ?1 "
                                          "AND i.id_instrucao_cobranca = p.codigo_instrucao_cancelamento");
                 st.bind(1, args[0].number());
                 st.step();
                 return SqlValue::of(st.integer(0) > 0 ? 1LL : 0LL);
             },
             "1 when the receivable title carries its company's bank-withdrawal instruction (codigo_instrucao_cancelamento)");
}

} // namespace torka::db::oracle
