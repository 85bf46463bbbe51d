// TORKA_FIN.PKG_CHEQUE_PRE: the post-dated cheques package, as far as the receipts
// use it. EXCLUIR cancels the cheque settlement a cheque belongs to: the receipts
// linked to the cheque, every cheque linked to those receipts, their links, and the
// titles settled again from what receipts they have left. A settlement writes every
// title receipt linked to every cheque, so removing one cheque alone would leave its
// titles settled by money no longer held. VALOR_ABERTO is what a cheque still owes at
// a date: its value, with its surcharge and less its discount, while it has not cleared
// (its due date not passed) or once it came back unpaid; 0 after it cleared.
#include "platform/db/packages/DatabasePackages.h"

#include "platform/db/EngineStatement.h"
#include "platform/db/dialect/OracleSession.h"
#include "platform/db/packages/PackageSupport.h"

#include <set>
#include <vector>

namespace torka::db::oracle {

namespace {

std::set<long long> keys(OracleSession& s, const char* sql, long long key)
{
    std::set<long long> out;
    EngineStatement st(s.db, sql);
    st.bind(1, key);
    while (st.step())
        out.insert(st.integer(0));
    return out;
}

void excluir(OracleSession& s, const SqlValue& cheque)
{
    const long long chave = static_cast<long long>(cheque.number());
    EngineStatement existe(s.db, "SELECT 1 FROM torka_fin__cheque_pre WHERE sequencial_cheque_pre = ?1");
    existe.bind(1, chave);
    if (!existe.step())
        throw OracleError(20001, "ORA-20001: Cheque " + cheque.toText() + " não encontrado.");

    const auto recebimentos = keys(s, "SELECT id_recebimento_titulo_cheque FROM torka_fin__link_recebimento_cheque "
                                      "WHERE sequencial_cheque_pre = ?1", chave);
    std::set<long long> cheques{chave};
    std::set<long long> titulos;
    for (long long r : recebimentos) {
        for (long long c : keys(s, "SELECT sequencial_cheque_pre FROM torka_fin__link_recebimento_cheque "
                                   "WHERE id_recebimento_titulo_cheque = ?1", r))
            cheques.insert(c);
        for (long long t : keys(s, "SELECT sequencial_titulo_receber FROM torka_fin__recebimento_titulo_cheque "
                                   "WHERE id_recebimento_titulo_cheque = ?1", r))
            titulos.insert(t);
    }
    for (long long r : recebimentos) {
        EngineStatement(s.db, "DELETE FROM torka_fin__link_recebimento_cheque WHERE id_recebimento_titulo_cheque = ?1")
            .bindAll(r).run();
        EngineStatement(s.db, "DELETE FROM torka_fin__recebimento_titulo_cheque WHERE id_recebimento_titulo_cheque = ?1")
            .bindAll(r).run();
    }
    for (long long c : cheques) {
        EngineStatement(s.db, "DELETE FROM torka_fin__link_recebimento_cheque WHERE sequencial_cheque_pre = ?1")
            .bindAll(c).run();
        EngineStatement(s.db, "DELETE FROM torka_fin__cheque_pre WHERE sequencial_cheque_pre = ?1").bindAll(c).run();
    }
    for (long long t : titulos) {
        std::vector<SqlValue> args{SqlValue::of(t)};
        PackageRegistry::instance().call("TORKA_FIN.PKG_RECEBIMENTO_TITULO.ATUALIZA_BAIXA", s, args);
    }
}

double valorAberto(OracleSession& s, const SqlValue& cheque, const SqlValue& data)
{
    EngineStatement st(s.db, "SELECT CASE WHEN data_devolucao IS NOT NULL OR vencimento IS NULL OR date(vencimento) >= date(?2) "
                             "THEN valor + COALESCE(acrescimo, 0) - COALESCE(desconto, 0) ELSE 0 END "
                             "FROM torka_fin__cheque_pre WHERE sequencial_cheque_pre = ?1");
    st.bindAll(cheque.number(), data.toText());
    return st.step() ? round2(st.real(0)) : 0.0;
}

} // namespace

void registerPkgChequePre(PackageRegistry& r)
{
    r.define("TORKA_FIN.PKG_CHEQUE_PRE.VALOR_ABERTO",
             [](OracleSession& s, std::vector<SqlValue>& args) {
                 requireArgs(args, 2, "VALOR_ABERTO");
                 if (args[0].isNull() || args[1].isNull())
                     return numberValue(0);
                 return numberValue(valorAberto(s, args[0], args[1]));
             },
             "what a post-dated cheque still owes at a date (cheque, date): its value until it clears, or once returned");
    r.define("TORKA_FIN.PKG_CHEQUE_PRE.EXCLUIR",
             [](OracleSession& s, std::vector<SqlValue>& args) {
                 requireArgs(args, 1, "EXCLUIR");
                 excluir(s, args[0]);
                 return SqlValue::null();
             },
             "cancels the cheque settlement of a post-dated cheque: its receipts, cheques and links; the titles reopen");
}

} // namespace torka::db::oracle
