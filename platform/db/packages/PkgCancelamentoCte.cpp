// TORKA_FIS.PKG_CTE.CANCELAR_CTE: the registration of a CT-e's cancellation by the database
// (the date and the state given, 'C', and the user). A CT-e already registered is left alone,
// so a run that registers the cancellation again changes nothing.
#include "platform/db/packages/DatabasePackages.h"

#include "platform/db/dialect/OracleSession.h"
#include "platform/db/packages/PackageSupport.h"

namespace torka::db::oracle {

void registerPkgCancelamentoCte(PackageRegistry& r)
{
    r.define("TORKA_FIS.PKG_CTE.CANCELAR_CTE", [](OracleSession& s, std::vector<SqlValue>& a) {
        requireArgs(a, 3, "CANCELAR_CTE");
        const double cte = a[0].number();
        EngineStatement q = cachedStatement(
            s, "SELECT codigo_empresa, data_registro_cancelamento FROM torka_fis__cte WHERE id_cte = ?1");
        q.bind(1, cte);
        if (!q.step())
            throw OracleError(20001, "CT-e " + numberValue(cte).toText() + " não encontrado.");
        const double empresa = q.real(0);
        const bool registrado = !q.isNull(1);
        q = EngineStatement();
        if (s.checked && !companyRow(s, empresa, nullptr))
            throw OracleError(20001, "O CT-e " + numberValue(cte).toText() + " é da empresa " +
                                         numberValue(empresa).toText() + ", não liberada para o usuário " + s.user + ".");
        if (registrado)
            return SqlValue::null();
        EngineStatement u = cachedStatement(
            s, "UPDATE torka_fis__cte SET situacao = ?2, data_cancelamento = COALESCE(?3, datetime('now', 'localtime')), "
               "usuario_cancelamento = ?4, data_registro_cancelamento = datetime('now', 'localtime') WHERE id_cte = ?1");
        u.bind(1, cte).bind(2, a[2].isNull() ? std::string("C") : a[2].toText());
        if (a[1].isNull())
            u.bind(3, nullptr);
        else
            u.bind(3, a[1].toText());
        u.bind(4, s.user);
        u.run();
        return SqlValue::null();
    }, "a CT-e's cancellation registered (CT-e, date, state); a CT-e already registered is left alone");
}

} // namespace torka::db::oracle
