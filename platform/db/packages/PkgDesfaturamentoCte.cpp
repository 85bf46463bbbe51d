// TORKA_FIS.PKG_CTE.DESFATURAR_CTE (trip, CT-e) and DESFATURAR_CTE_ROMANEIO (0, CT-e): the undo of
// a CT-e's invoicing. Only a CT-e in typing ("D") may be undone: it leaves its trip (the trip
// given, or every trip of a load's CT-e) and is removed. Another state is refused, and a CT-e
// that is no longer there is left alone, so a second run changes nothing.
#include "platform/db/packages/DatabasePackages.h"

#include "platform/db/dialect/OracleSession.h"
#include "platform/db/packages/PackageSupport.h"

namespace torka::db::oracle {

namespace {

SqlValue desfaturar(OracleSession& s, double viagem, double cte)
{
    EngineStatement q = cachedStatement(s, "SELECT codigo_empresa, situacao, numero_documento FROM torka_fis__cte WHERE id_cte = ?1");
    q.bind(1, cte);
    if (!q.step())
        return SqlValue::null();
    const double empresa = q.real(0);
    const std::string situacao = q.isNull(1) ? std::string() : q.text(1);
    const std::string numero = q.isNull(2) ? numberValue(cte).toText() : numberValue(q.real(2)).toText();
    q = EngineStatement();
    if (s.checked && !companyRow(s, empresa, nullptr))
        throw OracleError(20001, "O CT-e " + numero + " é da empresa " + numberValue(empresa).toText() +
                                     ", não liberada para o usuário " + s.user + ".");
    if (situacao != "D")
        throw OracleError(20001, "O CT-e " + numero + " não está em digitação; o faturamento não pode ser desfeito.");
    if (viagem > 0)
        cachedStatement(s, "UPDATE torka_fis__cte_viagem SET id_cte = NULL WHERE id_cte = ?1 AND id_cte_viagem = ?2")
            .bind(1, cte)
            .bind(2, viagem)
            .run();
    else
        cachedStatement(s, "UPDATE torka_fis__cte_viagem SET id_cte = NULL WHERE id_cte = ?1").bind(1, cte).run();
    cachedStatement(s, "DELETE FROM torka_fis__cte WHERE id_cte = ?1").bind(1, cte).run();
    return SqlValue::null();
}

} // namespace

void registerPkgDesfaturamentoCte(PackageRegistry& r)
{
    r.define("TORKA_FIS.PKG_CTE.DESFATURAR_CTE", [](OracleSession& s, std::vector<SqlValue>& a) {
        requireArgs(a, 2, "DESFATURAR_CTE");
        return desfaturar(s, a[0].isNull() ? 0 : a[0].number(), a[1].number());
    }, "a trip's CT-e in typing taken off the trip and removed (trip, CT-e); other states refused");
    r.define("TORKA_FIS.PKG_CTE.DESFATURAR_CTE_ROMANEIO", [](OracleSession& s, std::vector<SqlValue>& a) {
        requireArgs(a, 2, "DESFATURAR_CTE_ROMANEIO");
        return desfaturar(s, 0, a[1].number());
    }, "a load's CT-e in typing taken off its trips and removed (0, CT-e); other states refused");
}

} // namespace torka::db::oracle
