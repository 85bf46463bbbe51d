// TORKA_VEN.PKG_TABELA_PRECO: the prices a price table allows for a product. PPL_TABELA_PRECO
// answers, in its last eight arguments, the minimum price, the base table (0 when the table
// has none), the product's row in the base table (null when the base table lacks it), the
// base table's number, and the base, released and promotional prices and the minimum
// negotiated weight, read from the table's TORKA_VEN.ITEM_PRECO row. VALOR_UNITARIO_TABELA is
// the table unit value of that row.
#include "platform/db/packages/DatabasePackages.h"

#include "platform/db/EngineStatement.h"
#include "platform/db/dialect/OracleSession.h"
#include "platform/db/packages/PackageSupport.h"

namespace torka::db::oracle {

namespace {

SqlValue numberOrNull(const EngineStatement& st, int column)
{
    return st.isNull(column) ? SqlValue::null() : numberValue(st.real(column));
}

} // namespace

void registerPkgTabelaPreco(PackageRegistry& r)
{
    r.define("TORKA_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO",
             [](OracleSession& s, std::vector<SqlValue>& args) {
                 requireArgs(args, 20, "PPL_TABELA_PRECO");
                 const double tabela = args[0].number();
                 const double produto = args[1].number();
                 for (size_t i = 12; i < 20; ++i)
                     args[i] = SqlValue::null();
                 args[13] = SqlValue::of(0LL);
                 EngineStatement item(s.db, "SELECT preco_minimo, preco_base, preco_liberado, preco_promocao, "
                                            "peso_minimo_negociado FROM torka_ven__item_preco "
                                            "WHERE sequencial_tabela_preco = ?1 AND sequencial_produto = ?2");
                 item.bindAll(tabela, produto);
                 if (item.step()) {
                     args[12] = numberOrNull(item, 0);
                     args[16] = numberOrNull(item, 1);
                     args[17] = numberOrNull(item, 2);
                     args[18] = numberOrNull(item, 3);
                     args[19] = numberOrNull(item, 4);
                 }
                 EngineStatement base(s.db, "SELECT b.sequencial_tabela_preco, b.numero_tabela, "
                                            "(SELECT ib.sequencial_produto FROM torka_ven__item_preco ib "
                                            "  WHERE ib.sequencial_tabela_preco = b.sequencial_tabela_preco AND ib.sequencial_produto = ?2) "
                                            "FROM torka_ven__tabela_preco t JOIN torka_ven__tabela_preco b "
                                            "ON b.sequencial_tabela_preco = t.sequencial_tabela_base "
                                            "WHERE t.sequencial_tabela_preco = ?1");
                 base.bindAll(tabela, produto);
                 if (base.step()) {
                     args[13] = numberValue(base.real(0));
                     args[15] = numberOrNull(base, 1);
                     args[14] = numberOrNull(base, 2);
                 }
                 return SqlValue::null();
             },
             "the prices a price table allows for a product (minimum, base, released, promotional) and its base table");
    r.define("TORKA_VEN.PKG_TABELA_PRECO.VALOR_UNITARIO_TABELA",
             [](OracleSession& s, std::vector<SqlValue>& args) {
                 requireArgs(args, 6, "VALOR_UNITARIO_TABELA");
                 EngineStatement st(s.db, "SELECT valor_unitario_tabela FROM torka_ven__item_preco "
                                          "WHERE sequencial_tabela_preco = ?1 AND sequencial_produto = ?2");
                 st.bindAll(args[0].number(), args[1].number());
                 if (!st.step() || st.isNull(0))
                     return SqlValue::of(0LL);
                 return numberValue(st.real(0));
             },
             "the table unit value of a product in a price table (0 without one)");
}

} // namespace torka::db::oracle
