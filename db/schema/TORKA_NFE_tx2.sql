-- The NF-e items and the layout views the NF-e tag queries read: one row per note
-- (VW_NFE2: every column of the note, what the manager screen shows of it, its issuer, the
-- issuer's state code and the company's NF-e settings) and one per item (VW_ITEM_NFE2: the item in the note's row order).
CREATE TABLE torka_nfe.item_nota_fiscal (
  id_item_nota       NUMBER(15) NOT NULL PRIMARY KEY,
  id_nota_fiscal     NUMBER(15) NOT NULL,
  ordem              NUMBER(5),
  codigo_produto     VARCHAR2(60),
  descricao          VARCHAR2(120),
  ean                VARCHAR2(14),
  ncm                VARCHAR2(8),
  cfop               VARCHAR2(4),
  unidade            VARCHAR2(6),
  quantidade         NUMBER(15,4),
  valor_unitario     NUMBER(21,10),
  valor_total        NUMBER(15,2),
  -- ICMS: origin digit and CST, or a three-digit CSOSN; base mode, base, rate, value and
  -- the poverty-fund rate and value included in them.
  tag_icms           VARCHAR2(3),
  modalidade_bc      NUMBER(1),
  base_icms          NUMBER(15,2),
  aliquota_icms      NUMBER(7,4),
  valor_icms         NUMBER(15,2),
  aliquota_fcp       NUMBER(7,4),
  valor_fcp          NUMBER(15,2),
  -- IPI: its CST and framing code; PIS and COFINS: CST, base, rate, value.
  tag_ipi            VARCHAR2(2),
  enquadramento_ipi  VARCHAR2(3),
  base_ipi           NUMBER(15,2),
  aliquota_ipi       NUMBER(7,4),
  valor_ipi          NUMBER(15,2),
  cst_pis            VARCHAR2(2),
  base_pis           NUMBER(15,2),
  aliquota_pis       NUMBER(7,4),
  valor_pis          NUMBER(15,2),
  cst_cofins         VARCHAR2(2),
  base_cofins        NUMBER(15,2),
  aliquota_cofins    NUMBER(7,4),
  valor_cofins       NUMBER(15,2),
  -- ICMS ST: base mode, value-added margin, base, rate, value, and the FCP-ST base, rate
  -- and value included in them; base reductions; the relieved value and its reason and the
  -- benefit code; deferral (the operation's ICMS, deferred per cent and value).
  modalidade_bc_st   NUMBER(1),
  mva_st             NUMBER(7,4),
  base_st            NUMBER(15,2),
  aliquota_st        NUMBER(7,4),
  valor_st           NUMBER(15,2),
  base_fcp_st        NUMBER(15,2),
  aliquota_fcp_st    NUMBER(7,4),
  valor_fcp_st       NUMBER(15,2),
  reducao_bc         NUMBER(7,4),
  reducao_bc_st      NUMBER(7,4),
  valor_desonerado   NUMBER(15,2),
  motivo_desoneracao NUMBER(2),
  codigo_beneficio   VARCHAR2(10),
  valor_icms_operacao NUMBER(15,2),
  percentual_diferimento NUMBER(7,4),
  valor_icms_diferido NUMBER(15,2),
  -- ST retained before (CST 60): base, value, the final consumer's rate, the substitute's own
  -- ICMS, the retained FCP-ST's base, rate and value; the Simples Nacional credit's rate and value.
  base_st_retido     NUMBER(15,2),
  valor_st_retido    NUMBER(15,2),
  aliquota_st_consumidor NUMBER(7,4),
  valor_icms_substituto NUMBER(15,2),
  base_fcp_st_retido NUMBER(15,2),
  aliquota_fcp_st_retido NUMBER(7,4),
  valor_fcp_st_retido NUMBER(15,2),
  aliquota_credito_sn NUMBER(7,4),
  valor_credito_sn   NUMBER(15,2),
  -- Import tax: base, customs expenses, tax and IOF values.
  base_ii            NUMBER(15,2),
  despesas_aduaneiras NUMBER(15,2),
  valor_ii           NUMBER(15,2),
  valor_iof          NUMBER(15,2),
  -- Fuel: the ANP product code and description, the biodiesel blend, the consumption state
  -- and the RECOPI number.
  codigo_anp         NUMBER(10),
  descricao_anp      VARCHAR2(95),
  percentual_biodiesel NUMBER(7,4),
  uf_consumo         VARCHAR2(2),
  numero_recopi      VARCHAR2(20),
  -- The customer's order and item number.
  pedido_cliente     VARCHAR2(60),
  item_pedido_cliente NUMBER(6),
  -- The barcode other than GTIN (the same for the taxable unit).
  codigo_barras      VARCHAR2(30),
  -- An interstate sale to a final consumer: the destination state's base, its poverty-fund
  -- and internal rates, the interstate rate, the destination's share, and the fund's, the
  -- destination's and the issuer's values.
  base_uf_destino    NUMBER(15,2),
  aliquota_fcp_uf_destino NUMBER(7,4),
  aliquota_interna_uf_destino NUMBER(7,4),
  aliquota_interestadual NUMBER(7,4),
  percentual_partilha NUMBER(7,4),
  valor_fcp_uf_destino NUMBER(15,2),
  valor_icms_uf_destino NUMBER(15,2),
  valor_icms_uf_remetente NUMBER(15,2),
  -- The commercial unit's DUN-14 (goes before the EAN), the customer's own reference of the
  -- item (written before the description) and the CEST code (an item of relevant scale).
  dun14              VARCHAR2(14),
  -- The drawback act the item is exported under.
  numero_drawback    VARCHAR2(20),
  -- The product (TORKA_VEN.PRODUTO) whose packing the item may go out in.
  sequencial_produto NUMBER(10),
  referencia_cliente VARCHAR2(60),
  cest               VARCHAR2(7),
  -- Monophasic fuel ICMS (CST 02, 15, 53, 61) of an item flagged monophasic (1): the taxed
  -- quantity, the ad rem rate and the tax, own, withheld (15, with the rate's reduction and its
  -- reason) and withheld earlier (61); for 53 the operation's and the deferred tax.
  monofasico         NUMBER(1),
  quantidade_base_mono NUMBER(15,4),
  aliquota_adrem     NUMBER(7,4),
  valor_icms_mono    NUMBER(15,2),
  quantidade_base_mono_reten NUMBER(15,4),
  aliquota_adrem_reten NUMBER(7,4),
  valor_icms_mono_reten NUMBER(15,2),
  percentual_reducao_adrem NUMBER(5,2),
  motivo_reducao_adrem NUMBER(1),
  valor_icms_mono_operacao NUMBER(15,2),
  valor_icms_mono_diferido NUMBER(15,2),
  quantidade_base_mono_ret NUMBER(15,4),
  aliquota_adrem_ret NUMBER(7,4),
  valor_icms_mono_ret NUMBER(15,2),
  -- The item's share of the note's freight, insurance, discount and other expenses (the note's
  -- totals are their sums), the approximate taxes, and of a return the returned per cent and
  -- the IPI returned with it.
  valor_frete        NUMBER(15,2),
  valor_seguro       NUMBER(15,2),
  valor_desconto     NUMBER(15,2),
  valor_outras_despesas NUMBER(15,2),
  valor_total_tributos NUMBER(15,2),
  percentual_devolucao NUMBER(5,2),
  valor_ipi_devolvido NUMBER(15,2)
);
CREATE INDEX torka_nfe.item_nota_fiscal_nota ON item_nota_fiscal (id_nota_fiscal);

CREATE VIEW torka_nfe.vw_nfe2 AS
SELECT n.id_nota_fiscal, n.numero_documento, n.serie, n.situacao, n.codigo_empresa, n.chave_acesso, n.emitente,
       n.forma_emissao, n.arquivo_nfe, n.usuario_criacao, n.data_criacao, n.id_modelo_documento_efd, n.tipo_documento,
       n.origem, n.sequencial_nota, n.especie, n.data_emissao, n.data_saida_entrada, n.valor_total, n.codigo_entidade,
       n.razao_social, n.data_autorizacao, n.data_cancelamento, n.usuario_cancelamento, n.visualizar,
       n.sequencial_titulo_receber, n.usuario_transmissao, n.numero_protocolo, n.justificativa_contingencia,
       n.sequencial_transportadora, n.natureza_operacao, n.finalidade_emissao, n.senha_chave_acesso,
       n.cnpj_cpf_destinatario, n.ie_destinatario, n.indicador_ie_destinatario, n.uf_destinatario,
       n.municipio_destinatario, n.valor_produtos, n.valor_base_icms, n.valor_icms, n.valor_fcp, n.modalidade_frete,
       n.utiliza_intermediador, n.arquivo_tx2, n.forma_pgto_sefaz, n.descricao_pagamento, n.data_contingencia,
       n.valor_base_st, n.valor_st, n.valor_fcp_st, n.valor_fcp_st_retido, n.uf_saida_pais, n.local_exportacao,
       n.valor_fcp_uf_destino, n.valor_icms_uf_destino, n.valor_icms_uf_remetente,
       n.valor_icms_desonerado, n.valor_frete, n.valor_seguro, n.valor_desconto, n.valor_ii, n.valor_ipi,
       n.valor_ipi_devolvido, n.valor_pis, n.valor_cofins, n.valor_outras_despesas, n.valor_total_tributos,
       n.forma_pagamento, n.transp_valor_servico, n.transp_base_icms_retencao, n.transp_aliquota_icms_retencao,
       n.transp_valor_icms_retencao, n.transp_cfop_retencao,
       -- What the manager screen shows of the note: the issuer's CNPJ in digits, the kind, the
       -- state and the emission mode in words, each protocol with its date, and the digitable
       -- line of the note's boleto.
       torka.so_numero(e.cgc) AS cnpj_emit,
       CASE WHEN n.tipo_documento = 1 THEN 'Saída' ELSE 'Entrada' END AS tipo,
       SUBSTR(torka_nfe.descricao_situacao(n.situacao, 'NF'), 1, 100) AS situacao_nota,
       SUBSTR(torka_nfe.descricao_forma_emissao(NVL(n.forma_emissao, 1)), 1, 100) AS modo,
       n.protocolo || ' - ' || TO_CHAR(n.data_autorizacao, 'dd/mm/yyyy HH24:MI:SS') AS protocolo,
       n.protocolo_cancelamento || ' - ' || TO_CHAR(n.data_cancelamento, 'dd/mm/yyyy HH24:MI:SS') AS protocolo_cancelamento,
       torka_nfe.pkg_nota_fiscal.linha_digitavel_nota(n.id_nota_fiscal) AS linha_digitavel,
       -- What the NF-e's TX2 block reads of the issuer, its state and the company's settings.
       m.codigo AS modelo, e.cgc AS cnpj_emitente, e.razao_social AS nome_emitente, e.inscricao_estadual AS ie_emitente,
       e.uf AS uf_emitente, e.codigo_municipio AS municipio_emitente, e.tipo_pessoa AS tipo_pessoa_emitente,
       e.regime_tributario, est.codigo_orgao_sefaz AS cuf, est.fuso_horario, p.versao_xml, p.versao_procedimento,
       p.identificacao_ambiente_nfe,
       -- The technical responsible of the company's settings.
       p.cnpj_resp_tecnico, p.nome_resp_tecnico, p.email_resp_tecnico, p.fone_resp_tecnico, p.envia_hash_resp_tecnico,
       p.id_csrt_resp_tecnico
  FROM torka_nfe.nota_fiscal n
  JOIN torka_fis.empresa e ON e.codigo_empresa = n.codigo_empresa
  LEFT JOIN torka_mat.estado est ON est.uf = e.uf
  LEFT JOIN torka_nfe.parametros p ON p.codigo_empresa = n.codigo_empresa
  LEFT JOIN torka_fis.modelo_documento_efd m ON m.id_modelo_documento_efd = n.id_modelo_documento_efd;

CREATE VIEW torka_nfe.vw_item_nfe2 AS
SELECT i.id_item_nota, i.id_nota_fiscal, i.ordem, i.codigo_produto, i.descricao, i.ean, i.ncm, i.cfop, i.unidade,
       i.quantidade, i.valor_unitario, i.valor_total, i.tag_icms, i.modalidade_bc, i.base_icms, i.aliquota_icms,
       i.valor_icms, i.aliquota_fcp, i.valor_fcp, i.tag_ipi, i.enquadramento_ipi, i.base_ipi, i.aliquota_ipi,
       i.valor_ipi, i.cst_pis, i.base_pis, i.aliquota_pis, i.valor_pis, i.cst_cofins, i.base_cofins,
       i.aliquota_cofins, i.valor_cofins, i.modalidade_bc_st, i.mva_st, i.base_st, i.aliquota_st, i.valor_st,
       i.base_fcp_st, i.aliquota_fcp_st, i.valor_fcp_st, i.reducao_bc, i.reducao_bc_st, i.valor_desonerado,
       i.motivo_desoneracao, i.codigo_beneficio, i.valor_icms_operacao, i.percentual_diferimento,
       i.valor_icms_diferido, i.base_st_retido, i.valor_st_retido, i.aliquota_st_consumidor, i.valor_icms_substituto,
       i.base_fcp_st_retido, i.aliquota_fcp_st_retido, i.valor_fcp_st_retido, i.aliquota_credito_sn, i.valor_credito_sn,
       i.base_ii, i.despesas_aduaneiras, i.valor_ii, i.valor_iof, i.codigo_anp, i.descricao_anp,
       i.percentual_biodiesel, i.uf_consumo, i.numero_recopi, i.pedido_cliente, i.item_pedido_cliente,
       i.codigo_barras, i.base_uf_destino, i.aliquota_fcp_uf_destino, i.aliquota_interna_uf_destino,
       i.aliquota_interestadual, i.percentual_partilha, i.valor_fcp_uf_destino, i.valor_icms_uf_destino,
       i.valor_icms_uf_remetente, i.numero_drawback, i.sequencial_produto, i.dun14, i.referencia_cliente, i.cest, i.monofasico, i.quantidade_base_mono,
       i.aliquota_adrem, i.valor_icms_mono, i.quantidade_base_mono_reten, i.aliquota_adrem_reten,
       i.valor_icms_mono_reten, i.percentual_reducao_adrem, i.motivo_reducao_adrem, i.valor_icms_mono_operacao,
       i.valor_icms_mono_diferido, i.quantidade_base_mono_ret, i.aliquota_adrem_ret, i.valor_icms_mono_ret,
       i.valor_frete, i.valor_seguro, i.valor_desconto, i.valor_outras_despesas, i.valor_total_tributos,
       i.percentual_devolucao, i.valor_ipi_devolvido
  FROM torka_nfe.item_nota_fiscal i;

-- The installments of a note's invoice (number of the invoice, due date, value, discount),
-- and the billing view the invoice and installment rows of the NF-e read.
CREATE TABLE torka_nfe.nota_fiscal_parcela (
  id_nota_fiscal_parcela  NUMBER(15) NOT NULL PRIMARY KEY,
  id_nota_fiscal          NUMBER(15) NOT NULL,
  numero_fatura           VARCHAR2(60),
  data_vencimento         DATE,
  valor                   NUMBER(15,2),
  valor_desconto          NUMBER(15,2)
);
CREATE INDEX torka_nfe.nota_fiscal_parcela_nota ON nota_fiscal_parcela (id_nota_fiscal);

CREATE VIEW torka_nfe.vw_fatura2 AS
SELECT p.id_nota_fiscal_parcela, p.id_nota_fiscal, p.numero_fatura, p.data_vencimento, p.valor, p.valor_desconto
  FROM torka_nfe.nota_fiscal_parcela p;
