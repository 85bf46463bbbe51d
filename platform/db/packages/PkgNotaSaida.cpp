// TORKA_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO(seq_romaneio, sequencial_pedido): the invoicing
// of an order on a load taken back: its exit invoices on that load whose NF-e never left
// typing are removed with them, a re-delivered order leaves the load (its delivery control),
// and the order goes back from invoiced ("F") to approved ("A"). An NF-e that reached the
// authority is left alone (the manager allows that only for a re-delivery).
#include "platform/db/packages/DatabasePackages.h"

#include "platform/db/dialect/OracleSession.h"
#include "platform/db/packages/PackageSupport.h"

#include <vector>

namespace torka::db::oracle {

void registerPkgNotaSaida(PackageRegistry& r)
{
    r.define("TORKA_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO", [](OracleSession& s, std::vector<SqlValue>& a) {
        requireArgs(a, 2, "DESFAZER_FATURAMENTO");
        const double romaneio = a[0].number(), pedido = a[1].number();
        // The order's invoices on the load whose NF-e never left typing (or has none).
        std::vector<double> notas, nfes;
        EngineStatement q = cachedStatement(
            s, "SELECT ns.sequencial_nota_saida, ns.id_nota_fiscal FROM torka_mat__nota_saida ns LEFT JOIN torka_nfe__nota_fiscal nf "
               "ON nf.id_nota_fiscal = ns.id_nota_fiscal WHERE ns.sequencial_romaneio = ?1 AND ns.sequencial_pedido = ?2 "
               "AND (nf.id_nota_fiscal IS NULL OR nf.situacao = 'D')");
        q.bind(1, romaneio).bind(2, pedido);
        while (q.step()) {
            notas.push_back(q.real(0));
            if (!q.isNull(1))
                nfes.push_back(q.real(1));
        }
        q = EngineStatement();
        for (double n : notas)
            cachedStatement(s, "DELETE FROM torka_mat__nota_saida WHERE sequencial_nota_saida = ?1").bind(1, n).run();
        for (double n : nfes)
            cachedStatement(s, "DELETE FROM torka_nfe__nota_fiscal WHERE id_nota_fiscal = ?1").bind(1, n).run();
        // A re-delivered order leaves the load.
        cachedStatement(s, "DELETE FROM torka_ven__controle_entrega WHERE sequencial_romaneio = ?1 AND sequencial_pedido = ?2")
            .bind(1, romaneio)
            .bind(2, pedido)
            .run();
        cachedStatement(s, "UPDATE torka_ven__pedido SET situacao = 'A' WHERE situacao = 'F' AND sequencial_pedido = ?1")
            .bind(1, pedido)
            .run();
        return SqlValue::null();
    }, "an order's invoicing on a load taken back (load, order): its exit invoices with NF-e in typing removed, a "
       "re-delivery off the load, the order back to approved");
}

} // namespace torka::db::oracle
