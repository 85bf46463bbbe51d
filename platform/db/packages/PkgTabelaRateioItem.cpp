// TORKA_GER.PKG_TABELA_RATEIO_ITEM: rate tables. INCLUIR_CUSTO_TITULO_PAGAR adds to a
// payable title one cost line per item of the table, each the item's percentage of
// the title's value in cents; the last line takes what the percentages leave of the
// value, so a table of 100 % adds lines that sum to the value.
#include "platform/db/packages/DatabasePackages.h"

#include "platform/db/EngineStatement.h"
#include "platform/db/dialect/OracleSession.h"
#include "platform/db/packages/PackageSupport.h"

#include <cmath>
#include <vector>

namespace torka::db::oracle {

void registerPkgTabelaRateioItem(PackageRegistry& r)
{
    r.define("TORKA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_CUSTO_TITULO_PAGAR", [](OracleSession& s, std::vector<SqlValue>& a) {
        requireArgs(a, 2, "INCLUIR_CUSTO_TITULO_PAGAR");
        EngineStatement titulo(s.db, "SELECT valor FROM torka_fin__titulo_pagar WHERE sequencial_titulo_pagar = ?1");
        titulo.bind(1, a[1].number());
        if (!titulo.step())
            throw OracleError(20001, "Título a pagar não encontrado.");
        const double valor = titulo.real(0);
        struct Item {
            long long empenho;
            bool temObjeto;
            long long objeto;
            double percentual;
        };
        std::vector<Item> itens;
        double soma = 0;
        EngineStatement t(s.db, "SELECT codigo_empenho, codigo_objeto_custo, percentual FROM torka_ger__tabela_rateio_item "
                                "WHERE id_tabela_rateio = ?1 ORDER BY codigo_empenho, codigo_objeto_custo");
        t.bind(1, a[0].number());
        while (t.step()) {
            itens.push_back({t.integer(0), !t.isNull(1), t.integer(1), t.real(2)});
            soma += t.real(2);
        }
        if (itens.empty())
            throw OracleError(20001, "Tabela de Rateio sem itens.");
        double distribuido = 0;
        for (size_t i = 0; i < itens.size(); ++i) {
            const bool ultima = i + 1 == itens.size() && std::fabs(soma - 100.0) < 1e-9;
            const double parte = ultima ? std::round((valor - distribuido) * 100.0) / 100.0
                                        : std::round(valor * itens[i].percentual) / 100.0;
            distribuido += parte;
            EngineStatement ins(s.db, "INSERT INTO torka_fin__custo_titulo_pagar (id_custo_titulo_pagar, "
                                      "sequencial_titulo_pagar, codigo_empenho, codigo_objeto_custo, valor) "
                                      "VALUES (ora_nextval('torka_fin__sq_custo_titulo_pagar'), ?1, ?2, ?3, ?4)");
            ins.bind(1, a[1].number());
            ins.bind(2, itens[i].empenho);
            if (itens[i].temObjeto) ins.bind(3, itens[i].objeto);
            ins.bind(4, parte);
            ins.run();
        }
        return SqlValue::null();
    }, "adds a payable title's cost lines by the percentages of a rate table (p_id_tabela_rateio, p_sequencial_titulo_pagar)");
}

} // namespace torka::db::oracle
