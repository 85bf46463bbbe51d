// TORKA_VEN.PKG_ITEM_PEDIDO_LOTE: what the database does when shipped boxes move between
// order items. ATUALIZA_ITEM_PEDIDO sets an item's shipped quantity and weight from the
// boxes that hang on it; ATUALIZA_CONSIST_ITEM_RECEPCAO puts a box's reception
// consistency rows on the order of the item the box now hangs on. TORKA_MAT.COMPOSICAO_VIRTUAL
// tells whether a material is shipped by a virtual composition: this database keeps none,
// so it answers 0. Called through a link (PKG@MASTER) they work on the link's database.
#include "platform/db/packages/DatabasePackages.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/dialect/OracleSession.h"
#include "platform/db/packages/PackageSupport.h"

namespace torka::db::oracle {

namespace {

void run(OracleSession& s, const std::string& sql, double key)
{
    try {
        EngineStatement st(s.db, sql);
        st.bind(1, key);
        st.run();
    } catch (const DatabaseError& e) {
        throw OracleError::fromMessage(e.Message().toStdString());
    }
}

} // namespace

void registerPkgItemPedidoLote(PackageRegistry& r)
{
    r.define("TORKA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO",
             [](OracleSession& s, std::vector<SqlValue>& args) {
                 requireArgs(args, 1, "ATUALIZA_ITEM_PEDIDO");
                 const std::string lotes = s.table("torka_ven__item_pedido_lote");
                 run(s,
                     "UPDATE " + s.table("torka_ven__item_pedido") +
                         " AS i SET quantidade_expedido = (SELECT coalesce(sum(l.quantidade), 0) FROM " + lotes +
                         " l WHERE l.sequencial_item_pedido = i.sequencial_item_pedido), "
                         "quantidade_peso = (SELECT coalesce(sum(l.peso), 0) FROM " + lotes +
                         " l WHERE l.sequencial_item_pedido = i.sequencial_item_pedido) "
                         "WHERE i.sequencial_item_pedido = ?1",
                     args[0].number());
                 return SqlValue::null();
             },
             "sets an order item's shipped quantity and weight from its boxes");
    r.define("TORKA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_CONSIST_ITEM_RECEPCAO",
             [](OracleSession& s, std::vector<SqlValue>& args) {
                 requireArgs(args, 1, "ATUALIZA_CONSIST_ITEM_RECEPCAO");
                 run(s,
                     "UPDATE " + s.table("torka_ven__consistencia_item_recepcao") +
                         " AS c SET sequencial_pedido = (SELECT i.sequencial_pedido FROM " +
                         s.table("torka_ven__item_pedido_lote") + " l JOIN " + s.table("torka_ven__item_pedido") +
                         " i ON i.sequencial_item_pedido = l.sequencial_item_pedido "
                         "WHERE l.id_item_pedido_lote = c.id_item_pedido_lote) "
                         "WHERE c.id_item_pedido_lote = ?1",
                     args[0].number());
                 return SqlValue::null();
             },
             "puts a box's reception consistency on the order its item belongs to");
    r.define("TORKA_MAT.COMPOSICAO_VIRTUAL",
             [](OracleSession&, std::vector<SqlValue>& args) {
                 requireArgs(args, 1, "COMPOSICAO_VIRTUAL");
                 return SqlValue::of(0LL);
             },
             "whether a material ships by a virtual composition (none in this database)");
}

} // namespace torka::db::oracle
