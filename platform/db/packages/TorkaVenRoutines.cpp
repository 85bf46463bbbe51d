// Stand-alone routines of TORKA_VEN: NOTAS_PEDIDO, the invoices an order was billed by.
#include "platform/db/packages/DatabasePackages.h"

#include "platform/db/EngineStatement.h"
#include "platform/db/dialect/OracleSession.h"
#include "platform/db/packages/PackageSupport.h"

#include <string>

namespace torka::db::oracle {

void registerTorkaVenRoutines(PackageRegistry& r)
{
    r.define("TORKA_VEN.NOTAS_PEDIDO",
             [](OracleSession& s, std::vector<SqlValue>& args) {
                 requireArgs(args, 1, "NOTAS_PEDIDO");
                 if (args[0].isNull())
                     return SqlValue::null();
                 EngineStatement st(s.db, "SELECT nota_saida FROM torka_mat__nota_saida WHERE sequencial_pedido = ?1 "
                                          "AND situacao = 'I' ORDER BY nota_saida");
                 st.bind(1, args[0].number());
                 std::string notas;
                 while (st.step()) {
                     if (!notas.empty())
                         notas += ", ";
                     notas += st.text(0);
                 }
                 return notas.empty() ? SqlValue::null() : SqlValue::of(notas);
             },
             "the numbers of the issued invoices of an order, in order, joined by \", \"; null without one");
}

} // namespace torka::db::oracle
