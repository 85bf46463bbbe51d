// The routines the card checkout calls in the database: TORKA_VEN.PKG_PEDIDO's
// notification of an order's payment link (the e-mail to the client, which belongs to
// the database: nothing to answer here), the order's pre-authorisation margin and
// amount, and TORKA.PKG_RPL's replication mode of the session (the replication belongs
// to the database too; a test reads the calls).
//
// ATUALIZA_PERC_PRE_AUTORIZACAO gives the order the margin of its company
// (TORKA_VEN.PARAMETROS.PERC_PRE_AUTORIZACAO, 0 without one); BUSCA_VALOR_PRE_AUTORIZACAO
// answers the order's items' value (quantity times unit value) raised by that margin,
// rounded to cents.
#include "platform/db/packages/DatabasePackages.h"

#include "platform/db/EngineStatement.h"
#include "platform/db/dialect/OracleSession.h"
#include "platform/db/packages/PackageSupport.h"

namespace torka::db::oracle {

void registerPkgPedidoLinkPagamento(PackageRegistry& r)
{
    r.define("TORKA_VEN.PKG_PEDIDO.INSERIR_NOTIFICACAO_LINK_PGTO",
             [](OracleSession&, std::vector<SqlValue>& args) {
                 requireArgs(args, 1, "INSERIR_NOTIFICACAO_LINK_PGTO");
                 return SqlValue::null();
             },
             "queues the e-mail that sends an order's payment link to its client");
    r.define("TORKA_VEN.PKG_PEDIDO.ATUALIZA_PERC_PRE_AUTORIZACAO",
             [](OracleSession& s, std::vector<SqlValue>& args) {
                 requireArgs(args, 1, "ATUALIZA_PERC_PRE_AUTORIZACAO");
                 EngineStatement st(s.db, "UPDATE torka_ven__pedido SET perc_pre_autorizacao = "
                                          "IFNULL((SELECT pa.perc_pre_autorizacao FROM torka_ven__parametros pa "
                                          "WHERE pa.codigo_empresa = torka_ven__pedido.codigo_empresa), 0) "
                                          "WHERE sequencial_pedido = ?1");
                 st.bindAll(args[0].number());
                 st.step();
                 return SqlValue::null();
             },
             "gives an order the card pre-authorisation margin of its company");
    r.define("TORKA_VEN.PKG_PEDIDO.BUSCA_VALOR_PRE_AUTORIZACAO",
             [](OracleSession& s, std::vector<SqlValue>& args) {
                 requireArgs(args, 1, "BUSCA_VALOR_PRE_AUTORIZACAO");
                 EngineStatement st(s.db, "SELECT (SELECT SUM(IFNULL(i.quantidade, 0) * IFNULL(i.valor_unitario, 0)) "
                                          "FROM torka_ven__item_pedido i WHERE i.sequencial_pedido = p.sequencial_pedido) "
                                          "* (1 + IFNULL(p.perc_pre_autorizacao, 0) / 100.0) "
                                          "FROM torka_ven__pedido p WHERE p.sequencial_pedido = ?1");
                 st.bindAll(args[0].number());
                 if (!st.step() || st.isNull(0))
                     return SqlValue::null();
                 return numberValue(round2(st.real(0)));
             },
             "the amount to pre-authorise on the card for an order: its items' value and the margin");
    r.define("TORKA.PKG_RPL.ENABLE_REPLICATION_MODE",
             [](OracleSession&, std::vector<SqlValue>&) { return SqlValue::null(); },
             "switches the session's replication mode on (its writes are not replicated back)");
    r.define("TORKA.PKG_RPL.DISABLE_REPLICATION_MODE",
             [](OracleSession&, std::vector<SqlValue>&) { return SqlValue::null(); },
             "switches the session's replication mode off");
}

} // namespace torka::db::oracle
