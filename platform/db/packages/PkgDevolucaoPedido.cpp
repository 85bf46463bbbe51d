// TORKA_VEN.PKG_DEVOLUCAO_PEDIDO: a merchandise return of an order. INCLUI_DEVOLUCAO records
// the return and answers its id in the last argument, and refuses an order that already has
// a return (two workstations recording the same return would otherwise return the order's
// goods twice; the caller's write transaction makes the check and the insert one step);
// ATUALIZA_PEDIDO records one returned
// product with its discount and quantity (a product given twice to one return is refused,
// as the returned order would otherwise lose the quantity twice); RELACIONA_INSTRUCAO links
// a collection instruction to the return.
#include "platform/db/packages/DatabasePackages.h"

#include "platform/db/EngineStatement.h"
#include "platform/db/dialect/OracleSession.h"
#include "platform/db/packages/PackageSupport.h"

#include <sqlite3.h>
#include <string>

namespace torka::db::oracle {

namespace {

void bindNumberOrNull(EngineStatement& st, int index, const SqlValue& v)
{
    if (v.isNull() || v.number() == 0)
        st.bind(index, nullptr);
    else
        st.bind(index, v.number());
}

} // namespace

void registerPkgDevolucaoPedido(PackageRegistry& r)
{
    r.define("TORKA_VEN.PKG_DEVOLUCAO_PEDIDO.INCLUI_DEVOLUCAO",
             [](OracleSession& s, std::vector<SqlValue>& args) {
                 requireArgs(args, 6, "INCLUI_DEVOLUCAO");
                 EngineStatement ja(s.db, "SELECT MIN(id_devolucao_pedido) FROM torka_ven__devolucao_pedido "
                                          "WHERE sequencial_pedido = ?1");
                 ja.bind(1, args[0].number());
                 if (ja.step() && !ja.isNull(0))
                     throw OracleError(20001, "ORA-20001: O pedido " + args[0].toText() + " já tem a devolução " +
                                                  std::to_string(ja.integer(0)) + " registrada.");
                 EngineStatement seq(s.db, "SELECT ora_nextval('torka_ven__sq_devolucao_pedido')");
                 seq.step();
                 const long long id = seq.integer(0);
                 EngineStatement ins(s.db, "INSERT INTO torka_ven__devolucao_pedido (id_devolucao_pedido, sequencial_pedido, "
                                           "sequencial_nota_saida, codigo_motivo_devolucao, tipo_devolucao, "
                                           "sequencial_pedido_abatimento, usuario, data) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
                 ins.bind(1, id);
                 ins.bind(2, args[0].number());
                 bindNumberOrNull(ins, 3, args[1]);
                 ins.bind(4, args[2].number());
                 ins.bind(5, args[3].toText());
                 bindNumberOrNull(ins, 6, args[4]);
                 ins.bind(7, s.user);
                 ins.bind(8, s.sysdate());
                 ins.run();
                 args[5] = SqlValue::of(id);
                 return SqlValue::null();
             },
             "records a merchandise return of an order and answers its id (P_ID_DEVOLUCAO_PEDIDO)");
    r.define("TORKA_VEN.PKG_DEVOLUCAO_PEDIDO.ATUALIZA_PEDIDO",
             [](OracleSession& s, std::vector<SqlValue>& args) {
                 requireArgs(args, 8, "ATUALIZA_PEDIDO");
                 EngineStatement ins(s.db, "INSERT INTO torka_ven__devolucao_pedido_item (id_devolucao_pedido, "
                                           "sequencial_produto, desconto, quantidade_devolvida) VALUES (?1, ?2, ?3, ?4)");
                 ins.bindAll(args[0].number(), args[3].number(), args[5].number(), args[6].number());
                 ins.run();
                 return SqlValue::null();
             },
             "records one returned product of a return with its discount and returned quantity");
    r.define("TORKA_VEN.PKG_DEVOLUCAO_PEDIDO.RELACIONA_INSTRUCAO",
             [](OracleSession& s, std::vector<SqlValue>& args) {
                 requireArgs(args, 2, "RELACIONA_INSTRUCAO");
                 EngineStatement ins(s.db, "INSERT OR IGNORE INTO torka_ven__devolucao_pedido_instrucao "
                                           "(id_devolucao_pedido, sequencial_instrucao_receber) VALUES (?1, ?2)");
                 ins.bindAll(args[0].number(), args[1].number());
                 ins.run();
                 return SqlValue::null();
             },
             "links a collection instruction (INSTRUCAO_TITULO) to the return that gave it");
}

} // namespace torka::db::oracle
