#include "purchasing/invoices/items/PkgItensNota.h"

#include "platform/db/dialect/OracleSession.h"
#include "platform/db/packages/PackageSupport.h"

#include <optional>
#include <string>
#include <vector>

namespace torka::purchasing::items {

namespace {

using db::EngineStatement;
using db::oracle::OracleSession;
using db::oracle::PackageRegistry;
using db::oracle::SqlValue;
using db::oracle::cachedStatement;
using db::oracle::numberValue;
using db::oracle::requireArgs;

constexpr const char* kGeraTributacaoItem = "TORKA_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_ITEM";
constexpr const char* kGeraLote = "TORKA_MAT.PKG_LOTE_VALIDADE.GERA_LOTE_VALIDADE";
constexpr const char* kQuantidadeEstoque = "TORKA_MAT.PKG_CONTA_CORRENTE_ESTOQUE.QUANTIDADE_CONVERTIDA";
constexpr const char* kQuantidadeProduto = "TORKA_VEN.PKG_CONTA_CORRENTE_PRODUTO.QUANTIDADE_CONVERTIDA";
constexpr const char* kUnidadeCompra = "TORKA_MAT.F_UNIDADE_COMPRA";
constexpr const char* kFatorCompra = "TORKA_MAT.F_FATOR_CONVERSAO_COMPRA";

// The summary of the product items, grouped by tax, CFOP and kind in one statement, so an
// invoice of hundreds of items costs one pass over its rows. ?1 is the invoice.
const char* const kResumoItens =
    "WITH itens AS (SELECT i.codigo_natureza_operacao cfop,"
    " IFNULL((SELECT s.codigo_tipo_tributacao FROM torka_fis__situacao_tributaria s"
    "  WHERE s.codigo_situacao_tributaria = i.codigo_situacao_tributaria), 1) k_icms,"
    " IFNULL((SELECT s.codigo_tipo_tributacao FROM torka_fis__situacao_tributaria_ipi s"
    "  WHERE s.codigo_situacao_ipi = i.situacao_tributaria_ipi), 1) k_ipi,"
    " IFNULL((SELECT s.codigo_tipo_tributacao FROM torka_fis__situacao_tributaria_pis_cofins s"
    "  WHERE s.codigo_situacao_pis_cofins = i.situacao_tributaria_pis), 1) k_pis,"
    " i.base_calculo_icms b1, i.valor_icms_nfe v1, i.base_calculo_ipi b2, i.valor_ipi_nfe v2,"
    " i.base_calculo_pis b3, i.valor_pis_nfe v3, IFNULL(i.base_calculo_cofins, i.base_calculo_pis) b4,"
    " i.valor_cofins_nfe v4 FROM torka_mat__item_entrada i WHERE i.sequencial_nota_entrada = ?1),"
    " linhas AS (SELECT 1 imposto, cfop, k_icms kind, b1 base, v1 valor FROM itens"
    " UNION ALL SELECT 2, cfop, k_ipi, b2, v2 FROM itens UNION ALL SELECT 3, cfop, k_pis, b3, v3 FROM itens"
    " UNION ALL SELECT 4, cfop, k_pis, b4, v4 FROM itens)"
    " SELECT imposto, cfop, CASE WHEN kind BETWEEN 1 AND 5 THEN kind ELSE 1 END k,"
    " ROUND(IFNULL(SUM(base), 0), 2) base, ROUND(IFNULL(SUM(valor), 0), 2) valor FROM linhas GROUP BY imposto, cfop, k";

SqlValue GeraTributacaoItem(OracleSession& s, std::vector<SqlValue>& a)
{
    requireArgs(a, 1, "GERA_TRIBUTACAO_ITEM");
    const double nota = a[0].number();
    // The new rows are made beside the old ones (ORIGEM 'N' for the moment), each taking the
    // observation of the old row of its tax, CFOP and kind; then the old rows go.
    cachedStatement(s, std::string("INSERT INTO torka_mat__tributacao_entrada (sequencial_tributacao_entrada, "
                                   "sequencial_nota_entrada, codigo_tipo_imposto, codigo_natureza_operacao, codigo_tipo_tributacao, "
                                   "base_calculo, aliquota, imposto_creditado, imposto_calculado, reducao_base_icms, observacoes, "
                                   "origem) SELECT ora_nextval('torka_mat__sq_tributacao_entrada'), ?1, r.imposto, r.cfop, r.k, "
                                   "r.base, CASE WHEN r.base <> 0 THEN ROUND(r.valor / r.base * 100, 4) ELSE 0 END, r.valor, "
                                   "r.valor, 0, (SELECT o.observacoes FROM torka_mat__tributacao_entrada o "
                                   "WHERE o.sequencial_nota_entrada = ?1 AND o.origem = 'G' AND o.codigo_tipo_imposto = r.imposto "
                                   "AND IFNULL(o.codigo_natureza_operacao, 0) = IFNULL(r.cfop, 0) AND o.codigo_tipo_tributacao = r.k "
                                   "AND o.observacoes IS NOT NULL LIMIT 1), 'N' FROM (") +
                           kResumoItens + ") r")
        .bindAll(nota)
        .run();
    cachedStatement(s, "DELETE FROM torka_mat__tributacao_entrada WHERE sequencial_nota_entrada = ?1 AND origem = 'G'")
        .bindAll(nota)
        .run();
    cachedStatement(s, "UPDATE torka_mat__tributacao_entrada SET origem = 'G' WHERE sequencial_nota_entrada = ?1 AND origem = 'N'")
        .bindAll(nota)
        .run();
    return SqlValue::null();
}

SqlValue GeraLote(OracleSession& s, std::vector<SqlValue>& a)
{
    requireArgs(a, 2, "GERA_LOTE_VALIDADE");
    const double item = a[0].number();
    EngineStatement existe = cachedStatement(
        s, "SELECT 1 FROM torka_mat__lote_validade WHERE sequencial_item_entrada = ?1 "
           "UNION ALL SELECT 1 FROM torka_mat__lote_validade_transferencia WHERE sequencial_item_entrada = ?1");
    if (existe.bindAll(item).step())
        return SqlValue::null();
    cachedStatement(s, "INSERT INTO torka_mat__lote_validade (id_lote_validade, sequencial_item_entrada, sequencial_produto, "
                       "quantidade, etiqueta_impressa) SELECT ora_nextval('torka_mat__sq_lote_validade'), i.sequencial_item_entrada, "
                       "p.sequencial_produto, IFNULL(i.quantidade_und, 0), 0 FROM torka_mat__item_entrada i "
                       "JOIN torka_ven__produto p ON p.sequencial_produto = (SELECT MIN(p2.sequencial_produto) FROM "
                       "torka_ven__produto p2 WHERE p2.codigo_material = ?2) WHERE i.sequencial_item_entrada = ?1")
        .bindAll(item, a[1].number())
        .run();
    return SqlValue::null();
}

// Stock units in one `unidade` of the material; none when the material does not know the unit.
std::optional<double> Fator(OracleSession& s, double material, const std::string& unidade)
{
    EngineStatement q = cachedStatement(
        s, "SELECT 1 FROM torka_mat__material WHERE codigo_material = ?1 AND unidade_medida = ?2 "
           "UNION ALL SELECT 1 FROM torka_mat__unidade_equivalente WHERE codigo_material = ?1 AND codigo_unidade_medida = ?2 "
           "UNION ALL SELECT fator FROM torka_mat__conversao_unidade WHERE codigo_material = ?1 AND unidade_medida_conversao = ?2 "
           "AND IFNULL(fator, 0) <> 0");
    if (!q.bindAll(material, unidade).step())
        return std::nullopt;
    return q.real(0);
}

SqlValue QuantidadeEstoque(OracleSession& s, std::vector<SqlValue>& a)
{
    requireArgs(a, 3, "QUANTIDADE_CONVERTIDA");
    const auto fator = Fator(s, a[0].number(), a[2].toText());
    return fator ? numberValue(a[1].number() / *fator) : SqlValue::null();
}

SqlValue QuantidadeProduto(OracleSession& s, std::vector<SqlValue>& a)
{
    requireArgs(a, 2, "QUANTIDADE_CONVERTIDA");
    EngineStatement p = cachedStatement(s, "SELECT codigo_material, IFNULL(unidade_medida, '') FROM torka_ven__produto "
                                           "WHERE sequencial_produto = ?1");
    if (!p.bindAll(a[0].number()).step())
        return numberValue(a[1].number());
    const double material = p.real(0);
    const std::string unidade = p.text(1);
    const auto fator = Fator(s, material, unidade);
    return numberValue(a[1].number() * fator.value_or(1.0));
}

SqlValue UnidadeCompra(OracleSession& s, std::vector<SqlValue>& a)
{
    requireArgs(a, 2, "F_UNIDADE_COMPRA");
    EngineStatement q = cachedStatement(
        s, "SELECT mf.codigo_unidade_medida FROM torka_mat__material_fornecedor mf JOIN torka_mat__nota_entrada n "
           "ON n.codigo_fornecedor = mf.codigo_fornecedor WHERE n.sequencial_nota_entrada = ?1 AND mf.codigo_material = ?2 "
           "AND mf.codigo_unidade_medida IS NOT NULL UNION ALL SELECT unidade_medida FROM torka_mat__material "
           "WHERE codigo_material = ?2");
    if (!q.bindAll(a[0].number(), a[1].number()).step())
        return SqlValue::null();
    return SqlValue::of(q.text(0));
}

SqlValue FatorCompra(OracleSession& s, std::vector<SqlValue>& a)
{
    requireArgs(a, 2, "F_FATOR_CONVERSAO_COMPRA");
    return numberValue(Fator(s, a[0].number(), a[1].toText()).value_or(1.0));
}

} // namespace

void DefinePkgItensNota()
{
    auto& r = PackageRegistry::instance();
    r.define(kGeraTributacaoItem, GeraTributacaoItem, "regenerates a purchase invoice's summary tax rows from its product items");
    r.define(kGeraLote, GeraLote, "gives a purchase-invoice item without lots one lot of its whole stock quantity");
    r.define(kQuantidadeEstoque, QuantidadeEstoque, "a stock quantity counted in another unit of the material");
    r.define(kQuantidadeProduto, QuantidadeProduto, "a product's quantity in its material's stock unit");
    r.define(kUnidadeCompra, UnidadeCompra, "the unit an invoice's supplier sells a material in");
    r.define(kFatorCompra, FatorCompra, "stock units in one purchase unit of a material");
}

void RemovePkgItensNota()
{
    auto& r = PackageRegistry::instance();
    for (const char* nome : {kGeraTributacaoItem, kGeraLote, kQuantidadeEstoque, kQuantidadeProduto, kUnidadeCompra, kFatorCompra})
        r.undefine(nome);
}

} // namespace torka::purchasing::items
