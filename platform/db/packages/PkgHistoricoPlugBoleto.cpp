// TORKA_FIN.PKG_HISTORICO_PLUGBOLETO: the database's history of the calls to the
// boleto-registration service. INSERIR_LOG keeps one row per call in
// TORKA_FIN.HISTORICO_PLUGBOLETO with the session's user and the database time.
#include "platform/db/packages/DatabasePackages.h"
#include "platform/db/packages/PackageSupport.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/EngineStatement.h"
#include "platform/db/dialect/OracleSession.h"

namespace torka::db::oracle {

namespace {

void bindValue(EngineStatement& st, int index, const SqlValue& v)
{
    switch (v.type) {
    case SqlValue::Null:
        st.bind(index, nullptr);
        break;
    case SqlValue::Integer:
        st.bind(index, v.integer);
        break;
    case SqlValue::Real:
        st.bind(index, v.real);
        break;
    default:
        st.bind(index, std::string_view(v.text));
        break;
    }
}

} // namespace

void registerPkgHistoricoPlugBoleto(PackageRegistry& r)
{
    r.define("TORKA_FIN.PKG_HISTORICO_PLUGBOLETO.INSERIR_LOG",
             [](OracleSession& s, std::vector<SqlValue>& args) {
                 // title, JSON sent, JSON returned, result, message.
                 requireArgs(args, 5, "INSERIR_LOG");
                 try {
                     EngineStatement st(s.db, "INSERT INTO torka_fin__historico_plugboleto (id_historico_plugboleto, "
                                              "sequencial_titulo_receber, json_envio, json_retorno, resultado, "
                                              "mensagem, usuario, data_hora) VALUES ("
                                              "ora_nextval('torka_fin__sq_historico_plugboleto'), ?1, ?2, ?3, ?4, ?5, ?6, ?7)");
                     bindValue(st, 1, args[0].isNull() ? args[0] : numberValue(args[0].number()));
                     for (int i = 1; i < 5; ++i)
                         bindValue(st, i + 1, args[static_cast<size_t>(i)]);
                     st.bind(6, std::string_view(s.user));
                     st.bind(7, s.sysdate());
                     st.run();
                 } catch (const DatabaseError& e) {
                     throw OracleError::fromMessage(e.Message().toStdString());
                 }
                 return SqlValue::null();
             },
             "keeps one history row of a call to the boleto-registration service");
}

} // namespace torka::db::oracle
