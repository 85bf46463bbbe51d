// TORKA_FIN.PKG_CLIENTE: the clients package, as far as the credit panels and the client's
// product lines use it. LIMITE_CREDITO is the client's credit limit, VALOR_DEBITO what its
// receivables still owe, PEDIDOS_PENDENTES what its orders not yet invoiced hold against the
// limit; SIF_BLOQUEADO lists the SIF plants the client refuses for one of its product lines.
#include "platform/db/packages/DatabasePackages.h"

#include "platform/db/EngineStatement.h"
#include "platform/db/dialect/OracleSession.h"
#include "platform/db/packages/PackageSupport.h"

namespace torka::db::oracle {

namespace {

// The value of the client's pending orders: open (situation 'A' or none, never cancelled)
// and without an issued invoice, of the company (every company with 0), the order being
// typed left out (it is what the limit is checked for). An item is worth its quantity
// times its unit value, a unit item ('U') times its product's net weight too, to cents,
// as the order grid totals it.
double pedidosPendentes(OracleSession& s, const SqlValue& cliente, const SqlValue& empresa, const SqlValue& pedido)
{
    EngineStatement st(s.db,
                       "SELECT COALESCE(SUM(ROUND(CASE WHEN i.tipo_unidade_medida = 'U' "
                       "THEN i.quantidade * COALESCE(pr.peso_liquido, 1) * i.valor_unitario "
                       "ELSE i.quantidade * i.valor_unitario END, 2)), 0) "
                       "FROM torka_ven__pedido p JOIN torka_ven__item_pedido i ON i.sequencial_pedido = p.sequencial_pedido "
                       "LEFT JOIN torka_ven__produto pr ON pr.sequencial_produto = i.sequencial_produto "
                       "WHERE p.codigo_cliente = ?1 AND (?2 = 0 OR p.codigo_empresa = ?2) AND p.sequencial_pedido <> ?3 "
                       "AND COALESCE(p.situacao, 'A') = 'A' AND p.data_cancelamento IS NULL "
                       "AND NOT EXISTS (SELECT 1 FROM torka_mat__nota_saida n WHERE n.sequencial_pedido = p.sequencial_pedido "
                       "AND n.situacao = 'I')");
    st.bindAll(cliente.number(), empresa.isNull() ? 0.0 : empresa.number(), pedido.isNull() ? 0.0 : pedido.number());
    return st.step() ? st.real(0) : 0.0;
}

// The open value of every receivable of the client not settled yet, each as the
// receivables package gives it.
double valorDebito(OracleSession& s, const SqlValue& cliente)
{
    EngineStatement st(s.db, "SELECT sequencial_titulo_receber FROM torka_fin__titulo_receber "
                             "WHERE codigo_cliente = ?1 AND data_baixa IS NULL");
    st.bindAll(cliente.number());
    double total = 0;
    while (st.step()) {
        std::vector<SqlValue> titulo{SqlValue::of(st.real(0))};
        total += PackageRegistry::instance().call("TORKA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO", s, titulo).number();
    }
    return total;
}

} // namespace

// The SIF plants the client refuses for a product line (ID_LINHA_CLIENTE), in order, separated
// by ", ".
static SqlValue sifBloqueado(OracleSession& s, const SqlValue& linha)
{
    EngineStatement st(s.db, "SELECT group_concat(codigo_sif, ', ') FROM (SELECT codigo_sif FROM torka_ven__restricao_sif_cliente "
                             "WHERE id_linha_cliente = ?1 AND codigo_sif IS NOT NULL ORDER BY codigo_sif)");
    st.bind(1, linha.number());
    return st.step() && !st.isNull(0) ? SqlValue::of(st.text(0)) : SqlValue::null();
}

void registerPkgCliente(PackageRegistry& r)
{
    r.define("TORKA_FIN.PKG_CLIENTE.SIF_BLOQUEADO",
             [](OracleSession& s, std::vector<SqlValue>& args) {
                 requireArgs(args, 1, "SIF_BLOQUEADO");
                 return sifBloqueado(s, args[0]);
             },
             "the SIF plants a client refuses for one of its product lines (ID_LINHA_CLIENTE), separated by ', '");
    r.define("TORKA_FIN.PKG_CLIENTE.LIMITE_CREDITO",
             [](OracleSession& s, std::vector<SqlValue>& args) {
                 requireArgs(args, 1, "LIMITE_CREDITO");
                 if (args[0].isNull())
                     return numberValue(0);
                 EngineStatement st(s.db, "SELECT COALESCE(limite_credito, 0) FROM torka_fin__cliente WHERE codigo_cliente = ?1");
                 st.bindAll(args[0].number());
                 return numberValue(st.step() ? st.real(0) : 0.0);
             },
             "a client's credit limit (0 when it has none)");
    r.define("TORKA_FIN.PKG_CLIENTE.VALOR_DEBITO",
             [](OracleSession& s, std::vector<SqlValue>& args) {
                 requireArgs(args, 1, "VALOR_DEBITO");
                 if (args[0].isNull())
                     return numberValue(0);
                 return numberValue(round2(valorDebito(s, args[0])));
             },
             "what a client's receivables not settled still owe");
    r.define("TORKA_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES",
             [](OracleSession& s, std::vector<SqlValue>& args) {
                 requireArgs(args, 3, "PEDIDOS_PENDENTES");
                 if (args[0].isNull())
                     return numberValue(0);
                 return numberValue(round2(pedidosPendentes(s, args[0], args[1], args[2])));
             },
             "the value of a client's open orders without an issued invoice (client, company or 0, order left out)");
}

} // namespace torka::db::oracle
