/*
 * Answers two database package routines with statements on the engine's own tables and splits the
 * money in whole cents. DefinePkgDistribuicao enters the handlers in the registry; when called,
 * each reads its invoice, collects the targets with their weights in a fixed order, passes the
 * amount to a split function and writes one share per target. Both refuse before their first
 * write, so a refusal leaves no partial rows.
 */
#include "purchasing/invoices/distribution/PkgDistribuicao.h"

#include "platform/db/dialect/OracleSession.h"
#include "platform/db/packages/PackageSupport.h"

#include <cmath>
#include <numeric>

namespace torka::purchasing::distribution {

namespace {

using db::EngineStatement;
using db::oracle::OracleError;
using db::oracle::OracleSession;
using db::oracle::PackageRegistry;
using db::oracle::SqlValue;
using db::oracle::requireArgs;

constexpr const char* kIncluirNotaCusto = "TORKA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_NOTA_ENTRADA_CUSTO";
constexpr const char* kGeraRateioItens = "TORKA_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_RATEIO_ITENS";

// Rounds to the nearest whole cent, halves away from zero. Comparing these integers avoids the
// binary error of doubles: 0.1 + 0.2 and 0.3 both give 30.
long long EmCentavos(double v) { return std::llround(v * 100.0); }

SqlValue IncluirNotaEntradaCusto(OracleSession& s, std::vector<SqlValue>& a)
{
    requireArgs(a, 2, "INCLUIR_NOTA_ENTRADA_CUSTO");
    const double tabela = a[0].number();
    const double nota = a[1].number();
    // SUM over no rows is null, so IFNULL lets an invoice without rows keep its whole total;
    // 1000.00 with rows of 300.00 leaves 700.00.
    EngineStatement n(s.db, "SELECT n.codigo_empresa, IFNULL(n.valor_total, 0) - IFNULL((SELECT SUM(c.valor) FROM "
                            "torka_mat__nota_entrada_custo c WHERE c.sequencial_nota_entrada = n.sequencial_nota_entrada), 0) "
                            "FROM torka_mat__nota_entrada n WHERE n.sequencial_nota_entrada = ?1");
    n.bind(1, nota);
    if (!n.step())
        throw OracleError(20001, "Nota de Entrada não encontrada.");
    const long long empresa = n.integer(0);
    const double saldo = std::round(n.real(1) * 100.0) / 100.0;

    struct Item {
        long long empenho;
        bool temObjeto;
        long long objeto;
    };
    std::vector<Item> itens;
    std::vector<double> percentuais;
    // The order decides which item comes last and so may take the rounding remainder; itens and
    // percentuais are filled together and share one index.
    EngineStatement t(s.db, "SELECT codigo_empenho, codigo_objeto_custo, IFNULL(percentual, 0) FROM torka_ger__tabela_rateio_item "
                            "WHERE id_tabela_rateio = ?1 ORDER BY codigo_empenho, codigo_objeto_custo");
    t.bind(1, tabela);
    while (t.step()) {
        itens.push_back({t.integer(0), !t.isNull(1), t.integer(1)});
        percentuais.push_back(t.real(2));
    }
    if (itens.empty())
        throw OracleError(20001, "Tabela de Rateio sem itens.");
    if (EmCentavos(saldo) <= 0)
        throw OracleError(20001, "Não há saldo a distribuir na Nota de Entrada.");

    const std::vector<double> partes = PartesPorPercentual(saldo, percentuais);
    for (size_t i = 0; i < itens.size(); ++i) {
        // The commitment in ?2 also serves as the account number. The account may belong to the
        // invoice's company or to one that has it as a branch; MIN picks one when several match
        // and yields null when none does.
        EngineStatement ins(
            s.db, "INSERT INTO torka_mat__nota_entrada_custo (id_nota_entrada_custo, sequencial_nota_entrada, codigo_empenho, "
                  "codigo_objeto_custo, codigo_conta_contabil, valor, origem) VALUES (ora_nextval('torka_mat__sq_nota_entrada_custo'), "
                  "?1, ?2, ?3, (SELECT MIN(c.codigo_conta_contabil) FROM torka_fis__conta_contabil c WHERE c.conta = ?2 AND "
                  "(c.codigo_empresa = ?5 OR c.codigo_empresa IN (SELECT f.codigo_empresa FROM torka_fis__filial f "
                  "WHERE f.codigo_empresa_filial = ?5))), ?4, 'T')");
        ins.bind(1, nota);
        ins.bind(2, itens[i].empenho);
        // The statement is built anew for each row, so a skipped bind cannot leave the previous
        // item's cost object in ?3.
        if (itens[i].temObjeto)
            ins.bind(3, itens[i].objeto);
        ins.bind(4, partes[i]);
        ins.bind(5, empresa);
        ins.run();
    }
    return SqlValue::null();
}

SqlValue GeraRateioItens(OracleSession& s, std::vector<SqlValue>& a)
{
    requireArgs(a, 1, "GERA_RATEIO_ITENS");
    const double nota = a[0].number();
    EngineStatement n(s.db, "SELECT IFNULL(descontos, 0) FROM torka_mat__nota_entrada WHERE sequencial_nota_entrada = ?1");
    n.bind(1, nota);
    if (!n.step())
        throw OracleError(20001, "Nota de Entrada não encontrada.");
    const double desconto = n.real(0);
    std::vector<long long> itens;
    std::vector<double> pesos;
    EngineStatement i(s.db, "SELECT sequencial_item_entrada, IFNULL(valor_mercadoria, 0) FROM torka_mat__item_entrada "
                            "WHERE sequencial_nota_entrada = ?1 ORDER BY sequencial_item_entrada");
    i.bind(1, nota);
    while (i.step()) {
        itens.push_back(i.integer(0));
        pesos.push_back(i.real(1));
    }
    const std::vector<double> partes = PartesProporcionais(desconto, pesos);
    for (size_t k = 0; k < itens.size(); ++k) {
        // Overwrites the earlier share instead of adding to it, so a second run on the same data
        // gives the same result.
        EngineStatement up(s.db, "UPDATE torka_mat__item_entrada SET desconto_nota = ?2 WHERE sequencial_item_entrada = ?1");
        up.bind(1, itens[k]);
        up.bind(2, partes[k]);
        up.run();
    }
    return SqlValue::null();
}

} // namespace

std::vector<double> PartesPorPercentual(double valor, const std::vector<double>& percentuais)
{
    const long long total = EmCentavos(valor);
    const double soma = std::accumulate(percentuais.begin(), percentuais.end(), 0.0);
    // Summed doubles may miss 100 by a tiny error, hence the 1e-9. Below 100 the rest stays
    // undistributed: 50 and 25 of 200.00 give 100.00 and 50.00.
    const bool completa = std::fabs(soma - 100.0) < 1e-9;
    std::vector<double> partes;
    long long distribuido = 0;
    for (size_t i = 0; i < percentuais.size(); ++i) {
        // Splitting 0.05 by 50 and 50, the first part is 2.5 cents rounded to 3 and the last takes
        // 5 - 3 = 2; rounding it too would give 6 cents in all.
        const long long parte = completa && i + 1 == percentuais.size() ? total - distribuido
                                                                         : std::llround(static_cast<double>(total) * percentuais[i] / 100.0);
        distribuido += parte;
        partes.push_back(static_cast<double>(parte) / 100.0);
    }
    return partes;
}

std::vector<double> PartesProporcionais(double valor, const std::vector<double>& pesos)
{
    const double soma = std::accumulate(pesos.begin(), pesos.end(), 0.0);
    // Avoids a division by zero and still returns one part per weight, which the caller indexes by
    // position.
    if (soma == 0)
        return std::vector<double>(pesos.size(), 0.0);
    std::vector<double> percentuais;
    for (double p : pesos)
        percentuais.push_back(p * 100.0 / soma);
    // The shares add up to 100 % by construction: the last takes the remainder.
    std::vector<double> partes = PartesPorPercentual(valor, percentuais);
    // Works the remainder out again in cents, so the total holds even if the computed percentages
    // miss the tolerance in PartesPorPercentual. With 10.00 over weights 1, 1, 1 the first two get
    // 3.33 and the last 3.34.
    if (!partes.empty()) {
        long long resto = EmCentavos(valor);
        for (size_t i = 0; i + 1 < partes.size(); ++i)
            resto -= EmCentavos(partes[i]);
        partes.back() = static_cast<double>(resto) / 100.0;
    }
    return partes;
}

void DefinePkgDistribuicao()
{
    auto& r = PackageRegistry::instance();
    r.define(kIncluirNotaCusto, IncluirNotaEntradaCusto,
             "spreads what a purchase invoice has left to distribute over a rate table's shares (p_id_tabela_rateio, "
             "p_sequencial_nota_entrada)");
    r.define(kGeraRateioItens, GeraRateioItens, "spreads a purchase invoice's discount over its product items");
}

void RemovePkgDistribuicao()
{
    auto& r = PackageRegistry::instance();
    for (const char* nome : {kIncluirNotaCusto, kGeraRateioItens})
        r.undefine(nome);
}

} // namespace torka::purchasing::distribution
