// TORKA_FIN's stand-alone routines.
#include "platform/db/packages/DatabasePackages.h"

#include "platform/db/EngineStatement.h"
#include "platform/db/dialect/OracleSession.h"
#include "platform/db/packages/PackageSupport.h"

#include <string>

namespace torka::db::oracle {

void registerTorkaFinRoutines(PackageRegistry& r)
{
    r.define("TORKA_FIN.PARCELA", [](OracleSession& s, std::vector<SqlValue>& args) {
        requireArgs(args, 1, "PARCELA");
        // Called for each row of the boleto selection: prepared once per connection.
        EngineStatement st =
            cachedStatement(s, "SELECT parcela FROM torka_fin__titulo_receber WHERE sequencial_titulo_receber = ?1");
        st.bind(1, args[0].number());
        long long parcela = 1;
        if (st.step() && !st.isNull(0) && st.integer(0) > 0)
            parcela = st.integer(0);
        std::string texto = std::to_string(parcela);
        if (texto.size() < 3)
            texto.insert(0, 3 - texto.size(), '0');
        return SqlValue::of(std::move(texto));
    }, "a receivable's installment in three digits ('001' when it has none)");
    r.define("TORKA_FIN.DESCRICAO_TITULO_RECEBER", [](OracleSession& s, std::vector<SqlValue>& args) {
        requireArgs(args, 1, "DESCRICAO_TITULO_RECEBER");
        EngineStatement st(s.db, "SELECT c.razao_social FROM torka_fin__titulo_receber t "
                                 "JOIN torka_fin__cliente c ON c.codigo_cliente = t.codigo_cliente "
                                 "WHERE t.sequencial_titulo_receber = ?1");
        st.bind(1, args[0].number());
        if (!st.step() || st.isNull(0))
            return SqlValue::null();
        return SqlValue::of(st.text(0));
    }, "a receivable's description (title): the name of its client");
}

} // namespace torka::db::oracle
