// TORKA_MAT.PKG_INTEGRACAO_LOG: the database's writer of the integration console's call log.
// INSERIR_LOG keeps one row of TORKA_MAT.INTEGRACAO_LOG per call (key from
// SQ_INTEGRACAO_LOG, the database time) and the resource's moment and summary of its last
// call; its arguments are the resource, identifier, key, situation, JSON sent and returned,
// message, whether the call settles a pending one, and a contingency id (unused here).
#include "platform/db/packages/DatabasePackages.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/dialect/DictionaryAccess.h"
#include "platform/db/dialect/OracleSession.h"
#include "platform/db/packages/PackageSupport.h"

namespace torka::db::oracle {

namespace {

void bindText(EngineStatement& st, int index, const SqlValue& v)
{
    if (v.isNull())
        st.bind(index, nullptr);
    else
        st.bind(index, std::string_view(v.text.empty() && v.type != SqlValue::Text ? v.toText() : v.text));
}

} // namespace

void registerPkgIntegracaoLog(PackageRegistry& r)
{
    r.define("TORKA_MAT.PKG_INTEGRACAO_LOG.INSERIR_LOG",
             [](OracleSession& s, std::vector<SqlValue>& args) {
                 requireArgs(args, 9, "INSERIR_LOG");
                 try {
                     long long id = 0;
                     {
                         DictionaryAccess access(s);
                         EngineStatement next(s.db, "UPDATE ora_sequences SET last_value = last_value + increment_by "
                                                    "WHERE name = 'torka_mat__sq_integracao_log' RETURNING last_value");
                         if (!next.step())
                             throw OracleError(2289, "sequence does not exist");
                         id = next.integer(0);
                         next.run();
                     }
                     EngineStatement st(s.db, "INSERT INTO torka_mat__integracao_log (id_integracao_log, "
                                              "id_integracao_recurso, timestamp_log, identificador, chave, situacao, "
                                              "json_envio, json_retorno, mensagem_retorno, resolve_integracao) "
                                              "VALUES (?1, ?2, ?3, substr(?4, 1, 200), substr(?5, 1, 100), "
                                              "substr(?6, 1, 100), ?7, ?8, substr(?9, 1, 4000), ?10)");
                     st.bind(1, id);
                     if (args[0].isNull())
                         st.bind(2, nullptr);
                     else
                         st.bind(2, args[0].number());
                     st.bind(3, s.sysdate());
                     for (int i = 1; i <= 6; ++i)
                         bindText(st, i + 3, args[static_cast<size_t>(i)]);
                     st.bind(10, args[7].number());
                     st.run();
                     EngineStatement recurso(s.db, "UPDATE torka_mat__integracao_recurso SET ponteiro_integracao = "
                                                   "strftime('%d/%m/%Y %H:%M:%S', ?1), ultima_mensagem = "
                                                   "substr(?2, 1, 100) WHERE id_integracao_recurso = ?3");
                     recurso.bind(1, s.sysdate());
                     bindText(recurso, 2, args[3]);
                     recurso.bind(3, args[0].number());
                     recurso.run();
                 } catch (const DatabaseError& e) {
                     throw OracleError::fromMessage(e.Message().toStdString());
                 }
                 return SqlValue::null();
             },
             "keeps one row of the integration call log and the resource's last call");
}

} // namespace torka::db::oracle
