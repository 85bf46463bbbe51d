// TORKA_FIN.PKG_INSTRUCAO_COBRANCA: which collection instructions the session's user may
// give; the bank-withdrawal test of a receivable title of TORKA_FIN.PKG_TITULO_RECEBER; and
// TORKA_FIN.PKG_SERASA_PEFIN_ITEM.GERA_BOLETO_PEFIN, the temporary title of a PEFIN boleto.
#include "platform/db/packages/DatabasePackages.h"

#include "platform/db/EngineStatement.h"
#include "platform/db/dialect/OracleSession.h"
#include "platform/db/packages/PackageSupport.h"
#include "platform/db/DatabaseError.h"

#include <sqlite3.h>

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
    r.define("TORKA_FIN.PKG_SERASA_PEFIN_ITEM.GERA_BOLETO_PEFIN",
             [](OracleSession& s, std::vector<SqlValue>& args) {
                 requireArgs(args, 1, "GERA_BOLETO_PEFIN");
                 // The item's boleto as a receivable title: the client, bank and account of its first
                 // document's title, the item's company, kind, value, dates and numbers.
                 // Temporary titles take keys of a sequence of their own, above the titles' sequence.
                 EngineStatement chave(s.db, "SELECT ora_nextval('torka_fin__sq_titulo_receber_temporario')");
                 chave.step();
                 const long long nova = chave.integer(0);
                 EngineStatement ins(s.db,
                     "INSERT INTO torka_fin__titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, "
                     "codigo_cliente, numero_titulo, data_emissao, data_vencimento, data_vencimento_original, valor, codigo_indice, "
                     "codigo_banco, sequencial_conta_corrente, id_especie_cobranca, numero_titulo_banco, sequencial_especie_titulo, origem, manual) "
                     "SELECT ?1, i.codigo_empresa, i.codigo_empresa, t.codigo_cliente, i.numero_titulo, i.data_emissao, i.data_vencimento, "
                     "i.data_vencimento, i.valor_boleto, t.codigo_indice, t.codigo_banco, t.sequencial_conta_corrente, i.id_especie_cobranca, "
                     "i.numero_titulo_banco, t.sequencial_especie_titulo, 'D', 0 "
                     "FROM torka_fin__serasa_pefin_item i "
                     "JOIN torka_fin__titulo_receber t ON t.sequencial_titulo_receber = (SELECT MIN(d.sequencial_titulo_receber) "
                     "FROM torka_fin__serasa_pefin_item_documento d WHERE d.id_serasa_pefin_item = i.id_serasa_pefin_item) "
                     "WHERE i.id_serasa_pefin_item = ?2");
                 ins.bindAll(nova, args[0].number()).run();
                 if (sqlite3_changes(s.db) == 0)
                     throw OracleError(20001, "ORA-20001: Item PEFIN sem documentos.");
                 EngineStatement upd(s.db, "UPDATE torka_fin__serasa_pefin_item SET sequencial_titulo_gerado = ?1 WHERE id_serasa_pefin_item = ?2");
                 upd.bindAll(nova, args[0].number()).run();
                 return SqlValue::null();
             },
             "makes the temporary receivable title of a PEFIN boleto item and stores its key in SEQUENCIAL_TITULO_GERADO");
}

} // namespace torka::db::oracle
