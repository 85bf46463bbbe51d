// The balances of a current account: TORKA_FIN.SALDO_ANTERIOR (the book balance
// before a day) and TORKA_FIN.PKG_SALDO_CONTA.VALOR_NAO_COMPENSADO (what separates
// the book from the bank statement before that day).
#include "platform/db/packages/DatabasePackages.h"

#include "platform/db/EngineStatement.h"
#include "platform/db/dialect/OracleSession.h"
#include "platform/db/packages/PackageSupport.h"

#include <cmath>
#include <string>

namespace torka::db::oracle {

namespace {

// A movement's value with its direction: credits add, debits subtract.
constexpr const char* kValorComSinal = "CASE WHEN e.tipo = 'C' THEN m.valor ELSE -m.valor END";

double somaDaConta(OracleSession& s, const std::string& sql, const std::vector<SqlValue>& args)
{
    EngineStatement st(s.db, sql.c_str());
    st.bindAll(args[0].number(), args[1].toText());
    return st.step() && !st.isNull(0) ? round2(st.real(0)) : 0.0;
}

} // namespace

void registerPkgSaldoConta(PackageRegistry& r)
{
    r.define("TORKA_FIN.SALDO_ANTERIOR", [](OracleSession& s, std::vector<SqlValue>& args) {
        requireArgs(args, 2, "SALDO_ANTERIOR");
        // Every movement dated before the day, whatever its kind: the book balance.
        // Appended piece by piece: GCC 12 takes a chain of + on a temporary for an overflow.
        std::string sql = "SELECT SUM(";
        sql += kValorComSinal;
        sql += ") FROM torka_fin__movimento_bancario m "
               "JOIN torka_fin__especie_movimento e ON e.codigo_especie_movimento = m.codigo_especie_movimento "
               "WHERE m.sequencial_conta_corrente = ?1 AND substr(m.data, 1, 10) < substr(?2, 1, 10)";
        return numberValue(somaDaConta(s, sql, args));
    }, "the book balance of an account before a day (account, day): its credits less its debits dated before the day");

    r.define("TORKA_FIN.PKG_SALDO_CONTA.VALOR_NAO_COMPENSADO", [](OracleSession& s, std::vector<SqlValue>& args) {
        requireArgs(args, 2, "VALOR_NAO_COMPENSADO");
        // A movement of a kind that clears on reconciliation (COMPENSACAO 1) is in the
        // book from its own day and on the statement from its reconciliation day. Before
        // the day the statement holds those reconciled before it; the book those dated
        // before it: the difference, with each value's direction, is returned, so that
        // the book balance before the day plus it is the statement's balance before it.
        std::string sql = "SELECT SUM((";
        sql += kValorComSinal;
        sql += ") * ("
               "(CASE WHEN m.data_conciliacao IS NOT NULL AND substr(m.data_conciliacao, 1, 10) < substr(?2, 1, 10) THEN 1 ELSE 0 END) - "
               "(CASE WHEN substr(m.data, 1, 10) < substr(?2, 1, 10) THEN 1 ELSE 0 END))) "
               "FROM torka_fin__movimento_bancario m "
               "JOIN torka_fin__especie_movimento e ON e.codigo_especie_movimento = m.codigo_especie_movimento "
               "WHERE m.sequencial_conta_corrente = ?1 AND e.compensacao = 1";
        return numberValue(somaDaConta(s, sql, args));
    }, "what the statement of an account differs from its book before a day (account, day): reconciled less dated movements of kinds that clear on reconciliation");
}

} // namespace torka::db::oracle
