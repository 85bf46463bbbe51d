#include "edoc/frame/layout/DadosNotaFormulario.h"

#include "platform/report/DataPipeline.h"
#include "edoc/frame/layout/EditorLayoutNotaFiscal.h"

namespace torka::edoc {

namespace {

// Amounts printed as text: groups and two decimals in the session's separators.
constexpr const char* kValor = "'FM999G999G999G990D00'";

// What both branches select besides their own columns: the invoice's row, the recipient's
// document with a "-" before its check digit, the recipient's and the issuer's places, the
// totals as text, the IVA (ICMS) of the items at 5 and 10 %, the carrier and the nature of
// the operation split into its code (4 characters) and its text; the invoice's situation and
// emission form in words, and the order's payment term (its condition's largest number of
// days), cash or credit by its condition's type, and the first export sales order of the
// order with its first invoice, its ship, container, trade term and the advance paid on it
// (the net value is the total less that advance); the total in Spanish and in English words in
// the currency of the index the branch gives.
QString colunasComuns(const QString& indiceMoeda)
{
    return QStringLiteral(
               "n.*, 1 AS sel, "
               "CASE WHEN LENGTH(n.cnpj_cpf_destinatario) > 1 THEN SUBSTR(n.cnpj_cpf_destinatario, 1, "
               "LENGTH(n.cnpj_cpf_destinatario) - 1) || '-' || SUBSTR(n.cnpj_cpf_destinatario, LENGTH(n.cnpj_cpf_destinatario), 1) "
               "ELSE n.cnpj_cpf_destinatario END AS cnpj_cpf_dest, "
               "e.cidade AS municipio_dest, e.endereco || ', ' || e.numero AS endereco_dest, "
               "TO_CHAR(NVL(n.valor_produtos, 0), %1) AS total_produtos, "
               "TO_CHAR(NVL(n.valor_base_icms, 0), %1) AS base_calculo_icms, "
               "TO_CHAR(NVL(n.valor_outras_despesas, 0), %1) AS despesas_acessorias, "
               "emp.cgc AS cnpj_emit, "
               "(SELECT NVL(SUM(i.valor_icms), 0) FROM torka_nfe.item_nota_fiscal i WHERE i.id_nota_fiscal = n.id_nota_fiscal "
               "AND i.aliquota_icms = 5) AS valor_iva_5, "
               "(SELECT NVL(SUM(i.valor_icms), 0) FROM torka_nfe.item_nota_fiscal i WHERE i.id_nota_fiscal = n.id_nota_fiscal "
               "AND i.aliquota_icms = 10) AS valor_iva_10, "
               "(SELECT NVL(SUM(i.valor_icms), 0) FROM torka_nfe.item_nota_fiscal i WHERE i.id_nota_fiscal = n.id_nota_fiscal "
               "AND i.aliquota_icms IN (5, 10)) AS valor_iva, "
               "t.razao_social AS razao_social_transp, t.cgc AS cnpj_transp, "
               "emp.endereco || ', ' || emp.numero || ' - ' || emp.cidade AS ponto_partida, "
               "e.endereco || ', ' || e.numero || ' - ' || e.cidade AS ponto_chegada, "
               "SUBSTR(n.natureza_operacao, 1, 4) AS codigo_natureza_operacao, "
               "SUBSTR(n.natureza_operacao, 5) AS desc_natureza_operacao, "
               "TO_CHAR(SYSDATE, 'HH24:MI:SS') AS hora_emissao, "
               "t.endereco AS xender_trans, t.cidade AS xmun_trans, t.uf AS uf_trans, t.inscricao_estadual AS ie_trans, "
               "t.cgc AS cpf_cnpj_trans, "
               "SUBSTR(torka_nfe.descricao_situacao(n.situacao, 'NF'), 1, 100) AS situacao_nota, "
               "SUBSTR(torka_nfe.descricao_forma_emissao(NVL(n.forma_emissao, 1)), 1, 100) AS modo, "
               "(SELECT MAX(pc.dias) FROM torka_ven.parcela_condicao pc "
               "WHERE pc.sequencial_condicao_pagamento = p.sequencial_condicao_pagamento) AS prazo, "
               "CASE WHEN (SELECT c.tipo FROM torka_ven.condicao_pagamento c "
               "WHERE c.sequencial_condicao_pagamento = p.sequencial_condicao_pagamento) = 0 "
               "THEN 'CONTADO' ELSE 'CREDITO' END AS condicao_venda, "
               "ov.numero_referencia_frigorifico, ov.descricao AS desc_ordem_venda, inv.numero_invoice, "
               "ov.nome_navio, ov.numero_container, ov.codigo_incoterms, inc.descricao AS desc_incoterms, "
               "ov.valor_adiantamento, NVL(n.valor_total, 0) - NVL(ov.valor_adiantamento, 0) AS valor_liquido, "
               "torka_pro.extenso_espanhol(NVL(n.valor_total, 0), %2) AS valor_total_extenso, "
               "torka_pro.extenso_ingles(NVL(n.valor_total, 0), %2) AS valor_total_extenso_ingles, ")
        .arg(QLatin1String(kValor), indiceMoeda);
}

// The order's first export sales order with its trade term, and that order's first invoice
// (aliases ov, inc and inv).
constexpr const char* kOrdemExportacao =
    "LEFT JOIN torka_ven.ordem_venda ov ON ov.sequencial_ordem_venda = "
    "(SELECT MIN(o.sequencial_ordem_venda) FROM torka_ven.ordem_venda o WHERE o.sequencial_pedido = p.sequencial_pedido) "
    "LEFT JOIN torka_ven.incoterms inc ON inc.codigo_incoterms = ov.codigo_incoterms "
    "LEFT JOIN torka_ven.invoice inv ON inv.sequencial_invoice = "
    "(SELECT MIN(x.sequencial_invoice) FROM torka_ven.invoice x WHERE x.sequencial_ordem_venda = ov.sequencial_ordem_venda) ";

} // namespace

QString SqlNotaFiscalFormulario()
{
    const QString valor = QLatin1String(kValor);
    // Exit invoices: the category, order, load and carrier through the exit note; the load's
    // driver (an employee, with the entity's registration and address) and vehicle; the order's
    // currency is its company's index (1, the national currency, when it names none).
    const QString saida =
        QStringLiteral("SELECT ") + colunasComuns(QStringLiteral("NVL(ep.codigo_indice, 1)")) +
        QStringLiteral("TO_CHAR(NVL(ns.peso_bruto, 0), %1) AS peso_bruto, TO_CHAR(NVL(ns.peso_liquido, 0), %1) AS peso_liquido, "
                       "'Saída' AS tipo, NVL(cp.id_layout_nota_fiscal, 0) AS id_layout_nota_fiscal, cp.descricao AS desc_categoria, "
                       "p.numero_pedido, p.sequencial_condicao_pagamento, r.data_saida AS data_saida_romaneio, "
                       "'EMBARQUE No.: ' || ns.sequencial_romaneio || ' Pedido: ' || p.numero_pedido || ' NF: ' || "
                       "n.numero_documento AS rodape, ns.observacoes_corpo, ' ' AS entrada, 'X' AS saida, "
                       "mot.nome AS nome_motorista, me.rg_inscricao AS rg_motorista, "
                       "CASE WHEN me.endereco IS NOT NULL THEN me.endereco || ', ' || me.numero || ' - ' || me.cidade END "
                       "AS endereco_motorista, vei.descricao AS desc_marca_veiculo "
                       "FROM torka_nfe.nota_fiscal n "
                       "LEFT JOIN torka_mat.nota_saida ns ON ns.id_nota_fiscal = n.id_nota_fiscal "
                       "LEFT JOIN torka_ven.pedido p ON p.sequencial_pedido = ns.sequencial_pedido "
                       "LEFT JOIN torka_ven.categoria_pedido cp ON cp.sequencial_categoria_pedido = p.sequencial_categoria_pedido "
                       "LEFT JOIN torka_fis.empresa ep ON ep.codigo_empresa = p.codigo_empresa "
                       "LEFT JOIN torka_ven.romaneio r ON r.sequencial_romaneio = ns.sequencial_romaneio "
                       "%2"
                       "LEFT JOIN torka_rh.funcionario mot ON mot.codigo_funcionario = r.codigo_motorista "
                       "LEFT JOIN torka_ven.entidade me ON me.id_entidade = mot.id_entidade "
                       "LEFT JOIN torka_fro.equipamento vei ON vei.codigo_equipamento = r.codigo_veiculo "
                       "LEFT JOIN torka_ven.transportadora t ON t.sequencial_transportadora = "
                       "NVL(n.sequencial_transportadora, r.sequencial_transportadora) "
                       "LEFT JOIN torka_ven.entidade e ON e.codigo_entidade = n.codigo_entidade "
                       "LEFT JOIN torka_fis.empresa emp ON emp.codigo_empresa = n.codigo_empresa "
                       "WHERE n.id_nota_fiscal = :id_nota_fiscal AND NVL(n.tipo_documento, 1) <> 0 ")
            .arg(valor, QLatin1String(kOrdemExportacao));
    // Entry invoices: the entry note's category, the order of its return report; the total in
    // words in the national currency (index 1).
    const QString entrada =
        QStringLiteral("SELECT ") + colunasComuns(QStringLiteral("1")) +
        QStringLiteral("TO_CHAR(NVL(ne.peso_bruto, 0), %1) AS peso_bruto, TO_CHAR(NVL(ne.peso_liquido, 0), %1) AS peso_liquido, "
                       "'Entrada' AS tipo, NVL(ce.id_layout_nota_fiscal, 0) AS id_layout_nota_fiscal, ce.descricao AS desc_categoria, "
                       "p.numero_pedido, p.sequencial_condicao_pagamento, NULL AS data_saida_romaneio, "
                       "'EMBARQUE No.:  Pedido: ' || p.numero_pedido || ' NF: ' || n.numero_documento AS rodape, "
                       "NULL AS observacoes_corpo, 'X' AS entrada, ' ' AS saida, NULL AS nome_motorista, NULL AS rg_motorista, "
                       "NULL AS endereco_motorista, NULL AS desc_marca_veiculo "
                       "FROM torka_nfe.nota_fiscal n "
                       "LEFT JOIN torka_mat.nota_entrada ne ON ne.id_nota_fiscal = n.id_nota_fiscal "
                       "LEFT JOIN torka_mat.categoria_nota_entrada ce ON ce.id_categoria = ne.id_categoria "
                       "LEFT JOIN torka_ven.boletim_ocorrencia_dev bo ON bo.id_boletim_ocorrencia_dev = "
                       "(SELECT MIN(b.id_boletim_ocorrencia_dev) FROM torka_ven.boletim_ocorrencia_dev b "
                       "WHERE b.sequencial_nota_entrada = ne.sequencial_nota_entrada) "
                       "LEFT JOIN torka_ven.pedido p ON p.sequencial_pedido = bo.sequencial_pedido "
                       "%2"
                       "LEFT JOIN torka_ven.transportadora t ON t.sequencial_transportadora = "
                       "NVL(n.sequencial_transportadora, ne.sequencial_transportadora) "
                       "LEFT JOIN torka_ven.entidade e ON e.codigo_entidade = n.codigo_entidade "
                       "LEFT JOIN torka_fis.empresa emp ON emp.codigo_empresa = n.codigo_empresa "
                       "WHERE n.id_nota_fiscal = :id_nota_fiscal AND n.tipo_documento = 0")
            .arg(valor, QLatin1String(kOrdemExportacao));
    return saida + QStringLiteral("UNION ALL ") + entrada;
}

QString SqlItemNotaFormulario()
{
    // An item in KG is weighed: its invoice quantity is the weight; any other is counted.
    // The bases by IVA (ICMS) rate are the item's total in its rate's group (exempt, 5, 10),
    // the totals the invoice's.
    return QStringLiteral(
               "SELECT i.id_item_nota, i.ordem, i.codigo_produto, "
               "CASE WHEN UPPER(i.unidade) = 'KG' THEN NULL ELSE i.quantidade END AS quantidade, "
               "CASE WHEN UPPER(i.unidade) = 'KG' THEN i.quantidade ELSE NULL END AS peso, "
               "i.quantidade AS quantidadecomercial, i.descricao, TO_CHAR(NVL(i.valor_unitario, 0), %1) AS valor_unitario, "
               "CASE WHEN NVL(i.aliquota_icms, 0) = 0 THEN i.valor_total ELSE 0 END AS base_iva_isentas, "
               "CASE WHEN i.aliquota_icms = 5 THEN i.valor_total ELSE 0 END AS base_iva_5, "
               "CASE WHEN i.aliquota_icms = 10 THEN i.valor_total ELSE 0 END AS base_iva_10, "
               "t.total_iva_isentas, t.total_iva_5, t.total_iva_10, "
               "REPLACE(TO_CHAR(i.quantidade), '.', ',') || ' UNID. ' || i.descricao || ' ' || "
               "REPLACE(TO_CHAR(CASE WHEN UPPER(i.unidade) = 'KG' THEN i.quantidade ELSE 0 END, 'FM999999990.00'), '.', ',') || "
               "' KG.' AS desc_item, "
               "i.unidade AS unidade_medida, TO_CHAR(NVL(i.valor_total, 0), 'FM999G999G999G990D00000') AS total_item, "
               "i.valor_total AS valor_total_item, i.ncm AS classificacao_fiscal, LPAD(i.tag_icms, 3, '0') AS situacao_tributaria, "
               "i.ncm, i.cfop, i.unidade, i.valor_total, i.aliquota_icms, i.base_icms, i.valor_icms, "
               "t.quantidade_total, t.peso_total "
               "FROM torka_nfe.item_nota_fiscal i, "
               "(SELECT SUM(CASE WHEN NVL(aliquota_icms, 0) = 0 THEN NVL(valor_total, 0) ELSE 0 END) AS total_iva_isentas, "
               "SUM(CASE WHEN aliquota_icms = 5 THEN NVL(valor_total, 0) ELSE 0 END) AS total_iva_5, "
               "SUM(CASE WHEN aliquota_icms = 10 THEN NVL(valor_total, 0) ELSE 0 END) AS total_iva_10, "
               "SUM(NVL(quantidade, 0)) AS quantidade_total, "
               "SUM(CASE WHEN UPPER(unidade) = 'KG' THEN NVL(quantidade, 0) ELSE 0 END) AS peso_total "
               "FROM torka_nfe.item_nota_fiscal WHERE id_nota_fiscal = :id_nota_fiscal) t "
               "WHERE i.id_nota_fiscal = :id_nota_fiscal ORDER BY i.ordem, i.id_item_nota")
        .arg(QLatin1String(kValor));
}

DadosNotaFormulario::DadosNotaFormulario()
{
    Q_NotaFiscal.SQL().SetText(SqlNotaFiscalFormulario());
    Q_ItemNota.SQL().SetText(SqlItemNotaFormulario());
    Q_Imprime_Comprovante_Retencao.AddField(QStringLiteral("ID_RELACIONAMENTO_RETENCAO_IVA"), db::FieldType::Float);
    // The items follow the header's row.
    Q_NotaFiscal.AfterScroll = [this](db::Dataset& nota) {
        Q_ItemNota.Close();
        Q_ItemNota.ParamByName(QStringLiteral("id_nota_fiscal"))
            .SetValue(nota.IsEmpty() ? Variant() : nota.FieldByName(QStringLiteral("id_nota_fiscal")).AsVariant());
        Q_ItemNota.Open();
    };
}

DadosNotaFormulario::~DadosNotaFormulario() = default;

report::NamedPipelines DadosNotaFormulario::criarPipelines(double id_nota_fiscal)
{
    removerPipelines();
    Q_NotaFiscal.Close();
    Q_ItemNota.Close();
    Q_NotaFiscal.ParamByName(QStringLiteral("id_nota_fiscal")).SetAsFloat(id_nota_fiscal);
    Q_ItemNota.ParamByName(QStringLiteral("id_nota_fiscal")).SetAsFloat(id_nota_fiscal);
    Q_NotaFiscal.Open();
    if (!Q_ItemNota.Active())
        Q_ItemNota.Open();
    if (!Q_Imprime_Comprovante_Retencao.Active())
        Q_Imprime_Comprovante_Retencao.Open();
    RBpp_NotaFiscal = std::make_unique<report::DatasetPipeline>(Q_NotaFiscal);
    RBpp_ItemNota = std::make_unique<report::DatasetPipeline>(Q_ItemNota);
    RBpp_Imprime_Comprovante_Retencao = std::make_unique<report::DatasetPipeline>(Q_Imprime_Comprovante_Retencao);
    return {{PipelineNotaFiscal, RBpp_NotaFiscal.get()},
            {PipelineItemNota, RBpp_ItemNota.get()},
            {PipelineComprovanteRetencao, RBpp_Imprime_Comprovante_Retencao.get()}};
}

void DadosNotaFormulario::removerPipelines()
{
    RBpp_NotaFiscal.reset();
    RBpp_ItemNota.reset();
    RBpp_Imprime_Comprovante_Retencao.reset();
}

report::NamedPipelines DadosNotaFormulario::pipelinesDoDesenho(double id_layout_nota_fiscal)
{
    db::Query ultima;
    ultima.SQL().SetText(QStringLiteral(
        "SELECT MAX(id_nota_fiscal) AS id_nota_fiscal FROM ("
        "SELECT ns.id_nota_fiscal FROM torka_mat.nota_saida ns "
        "JOIN torka_ven.pedido p ON p.sequencial_pedido = ns.sequencial_pedido "
        "JOIN torka_ven.categoria_pedido cp ON cp.sequencial_categoria_pedido = p.sequencial_categoria_pedido "
        "WHERE cp.id_layout_nota_fiscal = :id_layout_nota_fiscal "
        "UNION ALL SELECT ne.id_nota_fiscal FROM torka_mat.nota_entrada ne "
        "JOIN torka_mat.categoria_nota_entrada ce ON ce.id_categoria = ne.id_categoria "
        "WHERE ce.id_layout_nota_fiscal = :id_layout_nota_fiscal)"));
    ultima.ParamByName(QStringLiteral("id_layout_nota_fiscal")).SetAsFloat(id_layout_nota_fiscal);
    ultima.Open();
    const Variant id = ultima.IsEmpty() ? Variant() : ultima.FieldByName(QStringLiteral("id_nota_fiscal")).AsVariant();
    // No invoice yet: the statements opened for none give the fields without rows.
    return criarPipelines(id.isNull() ? -1 : id.AsFloat());
}

} // namespace torka::edoc
