// The tax rows of purchase invoices:
// - TORKA_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_RESUMIDA (invoice) and GERA_TRIB_GADO_AVULSA
//   (invoice, company) replace the invoice's generated summary rows (ORIGEM 'G') by the sums of
//   its free-description, cattle-species and customer-return items: one row per tax (1 ICMS,
//   2 IPI, 3 PIS, 4 COFINS), CFOP and kind of taxation (the situation code's, 1 when it has
//   none), its rate the amount over the base. The observation typed on a row survives the
//   regeneration of the same tax, CFOP and kind. Rows entered by hand stay.
// - TORKA_MAT.PKG_NOTA_ENTRADA.VALIDAR_NOTA_IMPOSTO (invoice) refuses an invoice whose tax rows
//   carry a negative base or amount.
// - TORKA_VEN.PKG_DEVOLUCAO_CLIENTE.ATUALIZAR_NOTA (return, invoice) puts the return items'
//   totals into the invoice: products, IPI, ICMS-ST and the invoice's total.
// None of them commits: they write inside the caller's transaction.
#include "platform/db/packages/DatabasePackages.h"

#include "platform/db/EngineStatement.h"
#include "platform/db/dialect/OracleSession.h"
#include "platform/db/packages/PackageSupport.h"

#include <cmath>
#include <map>
#include <string>
#include <tuple>

namespace torka::db::oracle {

namespace {

// Each item of the invoice as (tax, CFOP, kind, base, amount), over the three kinds of item.
// ?1 is the invoice.
const char* const kTributosItens =
    "WITH itens AS ("
    " SELECT i.codigo_natureza_operacao cfop, i.codigo_situacao_tributaria cst_icms, i.situacao_tributaria_ipi cst_ipi,"
    " i.situacao_tributaria_pis cst_pis,"
    " CASE WHEN IFNULL(i.codigo_unidade_medida, '') = 'KG' THEN i.valor_unitario * IFNULL(i.peso, 0)"
    " ELSE i.valor_unitario * IFNULL(i.quantidade, 0) END base_icms, i.valor_icms_nfe v_icms,"
    " CASE WHEN IFNULL(i.codigo_unidade_medida, '') = 'KG' THEN i.valor_unitario * IFNULL(i.peso, 0)"
    " ELSE i.valor_unitario * IFNULL(i.quantidade, 0) END base_ipi, i.valor_ipi v_ipi,"
    " i.base_calculo_pis base_pis, i.valor_pis_nfe v_pis, i.base_calculo_pis base_cofins, i.valor_cofins_nfe v_cofins"
    " FROM torka_pec__item_descricao_nota i WHERE i.sequencial_nota_entrada = ?1"
    " UNION ALL SELECT e.codigo_natureza_operacao, e.codigo_situacao_tributaria, e.situacao_tributaria_ipi,"
    " e.situacao_tributaria_pis, e.base_calculo_icms, e.valor_icms_nfe, e.base_calculo_ipi, e.valor_ipi_nfe,"
    " e.base_calculo_pis, e.valor_pis_nfe, e.base_calculo_pis, e.valor_cofins_nfe"
    " FROM torka_pec__item_especie_nota e WHERE e.sequencial_nota_entrada = ?1"
    " UNION ALL SELECT d.codigo_natureza_operacao, d.situacao_tributaria_icms, d.situacao_tributaria_ipi,"
    " d.situacao_tributaria_pis, d.base_calculo_icms, d.valor_icms_nfe, d.base_calculo_ipi, d.valor_ipi_nfe,"
    " d.base_calculo_pis, d.valor_pis_nfe, IFNULL(d.base_calculo_cofins, d.base_calculo_pis), d.valor_cofins_nfe"
    " FROM torka_ven__devolucao_cliente_item d"
    " JOIN torka_ven__devolucao_cliente_nota dn ON dn.id_devolucao_cliente_nota = d.id_devolucao_cliente_nota"
    " JOIN torka_ven__devolucao_cliente dc ON dc.id_devolucao_cliente = dn.id_devolucao_cliente"
    " WHERE dc.sequencial_nota_entrada = ?1)"
    " SELECT 1, cfop, (SELECT codigo_tipo_tributacao FROM torka_fis__situacao_tributaria s"
    " WHERE s.codigo_situacao_tributaria = cst_icms), base_icms, v_icms FROM itens"
    " UNION ALL SELECT 2, cfop, (SELECT codigo_tipo_tributacao FROM torka_fis__situacao_tributaria_ipi s"
    " WHERE s.codigo_situacao_ipi = cst_ipi), base_ipi, v_ipi FROM itens"
    " UNION ALL SELECT 3, cfop, (SELECT codigo_tipo_tributacao FROM torka_fis__situacao_tributaria_pis_cofins s"
    " WHERE s.codigo_situacao_pis_cofins = cst_pis), base_pis, v_pis FROM itens"
    " UNION ALL SELECT 4, cfop, (SELECT codigo_tipo_tributacao FROM torka_fis__situacao_tributaria_pis_cofins s"
    " WHERE s.codigo_situacao_pis_cofins = cst_pis), base_cofins, v_cofins FROM itens";

using Chave = std::tuple<long long, long long, long long>;  // tax, CFOP, kind

struct Soma {
    double base = 0, valor = 0;
};

void geraResumo(OracleSession& s, double nota)
{
    std::map<Chave, Soma> somas;
    EngineStatement itens(s.db, kTributosItens);
    itens.bind(1, nota);
    while (itens.step()) {
        const long long tipo = itens.integer(2);
        // Kinds of taxation run from 1 to 5; a code without one counts as taxed.
        const long long kind = itens.isNull(2) || tipo < 1 || tipo > 5 ? 1 : tipo;
        Soma& soma = somas[{itens.integer(0), itens.isNull(1) ? 0 : itens.integer(1), kind}];
        soma.base += itens.real(3);
        soma.valor += itens.real(4);
    }

    std::map<Chave, SqlValue> observacoes;
    EngineStatement antigas(s.db, "SELECT codigo_tipo_imposto, IFNULL(codigo_natureza_operacao, 0), codigo_tipo_tributacao, "
                                  "observacoes FROM torka_mat__tributacao_entrada WHERE sequencial_nota_entrada = ?1 "
                                  "AND origem = 'G' AND observacoes IS NOT NULL");
    antigas.bind(1, nota);
    while (antigas.step())
        observacoes[{antigas.integer(0), antigas.integer(1), antigas.integer(2)}] = SqlValue::of(antigas.text(3));
    EngineStatement(s.db, "DELETE FROM torka_mat__tributacao_entrada WHERE sequencial_nota_entrada = ?1 AND origem = 'G'")
        .bindAll(nota)
        .run();

    for (const auto& [chave, soma] : somas) {
        const auto& [imposto, cfop, kind] = chave;
        const double base = round2(soma.base), valor = round2(soma.valor);
        EngineStatement ins(s.db, "INSERT INTO torka_mat__tributacao_entrada (sequencial_tributacao_entrada, "
                                  "sequencial_nota_entrada, codigo_tipo_imposto, codigo_tipo_tributacao, codigo_natureza_operacao, "
                                  "base_calculo, aliquota, imposto_creditado, imposto_calculado, reducao_base_icms, observacoes, "
                                  "origem) VALUES (ora_nextval('torka_mat__sq_tributacao_entrada'), ?1, ?2, ?3, ?4, ?5, ?6, ?7, ?7, "
                                  "0, ?8, 'G')");
        ins.bind(1, nota);
        ins.bind(2, imposto);
        ins.bind(3, kind);
        if (cfop != 0) ins.bind(4, cfop);
        ins.bind(5, base);
        ins.bind(6, base != 0 ? std::round(valor / base * 100.0 * 10000.0) / 10000.0 : 0.0);
        ins.bind(7, valor);
        if (const auto o = observacoes.find(chave); o != observacoes.end()) ins.bind(8, o->second.text);
        ins.run();
    }
}

} // namespace

void registerPkgTributacaoEntrada(PackageRegistry& r)
{
    r.define("TORKA_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_RESUMIDA", [](OracleSession& s, std::vector<SqlValue>& a) {
        requireArgs(a, 1, "GERA_TRIBUTACAO_RESUMIDA");
        geraResumo(s, a[0].number());
        return SqlValue::null();
    }, "regenerates a purchase invoice's summary tax rows from its special items (invoice)");
    r.define("TORKA_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIB_GADO_AVULSA", [](OracleSession& s, std::vector<SqlValue>& a) {
        requireArgs(a, 2, "GERA_TRIB_GADO_AVULSA");
        geraResumo(s, a[0].number());
        return SqlValue::null();
    }, "regenerates a purchase invoice's summary tax rows after a free-description item is saved (invoice, company)");
    r.define("TORKA_MAT.PKG_NOTA_ENTRADA.VALIDAR_NOTA_IMPOSTO", [](OracleSession& s, std::vector<SqlValue>& a) {
        requireArgs(a, 1, "VALIDAR_NOTA_IMPOSTO");
        EngineStatement q(s.db, "SELECT 1 FROM torka_mat__tributacao_entrada WHERE sequencial_nota_entrada = ?1 "
                                "AND (IFNULL(base_calculo, 0) < 0 OR IFNULL(imposto_creditado, 0) < 0)");
        q.bind(1, a[0].number());
        if (q.step())
            throw OracleError(20001, "A tributação da nota possui base ou valor de imposto negativo! Verifique.");
        return SqlValue::null();
    }, "checks a purchase invoice's tax rows before the editor closes (invoice)");
    r.define("TORKA_VEN.PKG_DEVOLUCAO_CLIENTE.ATUALIZAR_NOTA", [](OracleSession& s, std::vector<SqlValue>& a) {
        requireArgs(a, 2, "ATUALIZAR_NOTA");
        EngineStatement somas(s.db, "SELECT IFNULL(SUM(ROUND(CASE WHEN p.unidade_medida = 'KG' AND IFNULL(d.peso, 0) > 0 "
                                    "THEN d.peso ELSE IFNULL(d.quantidade, 0) END * IFNULL(d.valor_unitario, 0), 2)), 0), "
                                    "IFNULL(SUM(d.valor_ipi_nfe), 0), IFNULL(SUM(d.valor_icms_st), 0), "
                                    "IFNULL(SUM(IFNULL(d.valor_frete, 0) + IFNULL(d.valor_seguro, 0)), 0) "
                                    "FROM torka_ven__devolucao_cliente_item d "
                                    "JOIN torka_ven__devolucao_cliente_nota dn ON dn.id_devolucao_cliente_nota = d.id_devolucao_cliente_nota "
                                    "LEFT JOIN torka_ven__produto p ON p.sequencial_produto = d.sequencial_produto "
                                    "WHERE dn.id_devolucao_cliente = ?1");
        somas.bind(1, a[0].number());
        somas.step();
        const double produtos = round2(somas.real(0)), ipi = round2(somas.real(1)), st = round2(somas.real(2)),
                     acessorios = round2(somas.real(3));
        EngineStatement upd(s.db, "UPDATE torka_mat__nota_entrada SET total_produtos = ?2, valor_ipi = ?3, substituicao_icms = ?4, "
                                  "valor_total = ?5 WHERE sequencial_nota_entrada = ?1");
        upd.bind(1, a[1].number());
        upd.bind(2, produtos);
        upd.bind(3, ipi);
        upd.bind(4, st);
        upd.bind(5, round2(produtos + ipi + st + acessorios));
        upd.run();
        return SqlValue::null();
    }, "puts a customer return's item totals into its purchase invoice (return, invoice)");
}

} // namespace torka::db::oracle
