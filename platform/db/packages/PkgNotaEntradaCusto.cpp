// TORKA_MAT.PKG_NOTA_ENTRADA_CUSTO: the cost distribution of purchase invoices.
// GERA_CUSTO_TITULO_PAGAR replaces a payable title's cost lines by its invoice's
// distribution, each line in the share of the title's value that the invoice line
// has of the invoice's distribution; the last line takes the cents the shares
// leave, so the lines add up to the title's value. The lines get ORIGEM 'A'.
#include "platform/db/packages/DatabasePackages.h"

#include "platform/db/EngineStatement.h"
#include "platform/db/dialect/OracleSession.h"
#include "platform/db/packages/PackageSupport.h"

#include <cmath>
#include <vector>

namespace torka::db::oracle {

namespace {

struct LinhaNota {
    SqlValue empenho, objeto, historico;
    double valor = 0;
};

double centavos(double v) { return std::round(v * 100.0) / 100.0; }

} // namespace

void registerPkgNotaEntradaCusto(PackageRegistry& r)
{
    r.define("TORKA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR", [](OracleSession& s, std::vector<SqlValue>& a) {
        requireArgs(a, 3, "GERA_CUSTO_TITULO_PAGAR");
        EngineStatement titulo(s.db, "SELECT valor FROM torka_fin__titulo_pagar WHERE sequencial_titulo_pagar = ?1");
        titulo.bind(1, a[1].number());
        if (!titulo.step())
            throw OracleError(20001, "Título a pagar não encontrado.");
        const double valor = titulo.real(0);

        std::vector<LinhaNota> linhas;
        double total = 0;
        EngineStatement nota(s.db, "SELECT codigo_empenho, codigo_objeto_custo, id_historico, valor "
                                   "FROM torka_mat__nota_entrada_custo WHERE sequencial_nota_entrada = ?1 "
                                   "ORDER BY codigo_empenho, codigo_objeto_custo");
        nota.bind(1, a[0].number());
        while (nota.step()) {
            LinhaNota l;
            l.empenho = SqlValue::of(nota.integer(0));
            if (!nota.isNull(1)) l.objeto = SqlValue::of(nota.integer(1));
            if (!nota.isNull(2)) l.historico = SqlValue::of(nota.integer(2));
            l.valor = nota.real(3);
            total += l.valor;
            linhas.push_back(l);
        }
        if (linhas.empty() || total <= 0)
            throw OracleError(20001, "A Nota de Entrada não possui Distribuição Financeira.");

        EngineStatement(s.db, "DELETE FROM torka_fin__custo_titulo_pagar WHERE sequencial_titulo_pagar = ?1")
            .bindAll(a[1].number())
            .run();
        double distribuido = 0;
        for (size_t i = 0; i < linhas.size(); ++i) {
            const double parte = i + 1 == linhas.size() ? centavos(valor - distribuido)
                                                        : centavos(valor * linhas[i].valor / total);
            distribuido += parte;
            EngineStatement ins(s.db, "INSERT INTO torka_fin__custo_titulo_pagar (id_custo_titulo_pagar, "
                                      "sequencial_titulo_pagar, codigo_empenho, codigo_objeto_custo, id_historico, valor, origem) "
                                      "VALUES (ora_nextval('torka_fin__sq_custo_titulo_pagar'), ?1, ?2, ?3, ?4, ?5, 'A')");
            ins.bind(1, a[1].number());
            ins.bind(2, linhas[i].empenho.integer);
            if (!linhas[i].objeto.isNull()) ins.bind(3, linhas[i].objeto.integer);
            if (!linhas[i].historico.isNull()) ins.bind(4, linhas[i].historico.integer);
            ins.bind(5, parte);
            ins.run();
        }
        return SqlValue::null();
    }, "replaces a payable title's cost lines by its purchase invoice's distribution in the title's share (invoice, title, due date)");
}

} // namespace torka::db::oracle
