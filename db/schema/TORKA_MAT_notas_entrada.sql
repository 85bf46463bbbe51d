-- TORKA_MAT: what the purchase-invoice list and editor read beside the invoice row: the
-- document models, the change history, the items as far as the entry-date lock counts them,
-- the categories a user may see, and the view the list reads the invoices through.
CREATE TABLE torka_fis.modelo_documento_efd (
  id_modelo_documento_efd  NUMBER(10) NOT NULL PRIMARY KEY,
  codigo                   VARCHAR2(2),
  descricao                VARCHAR2(100),
  -- 1: an electronic document (the invoice needs its access key).
  eletronico               NUMBER(1)
);

-- The formats of an ICMS-ST withheld without credit use that an item may name: installation
-- data, listed through the view.
CREATE TABLE torka_fis.formato_icms_st_retido (
  codigo     NUMBER(1) NOT NULL PRIMARY KEY,
  descricao  VARCHAR2(100)
);
CREATE VIEW torka_fis.vw_formato_icms_st_retido AS
SELECT codigo, descricao FROM torka_fis.formato_icms_st_retido;

CREATE TABLE torka_mat.historico_alteracao_nf_entrada (
  sequencial_nota_entrada  NUMBER(15) NOT NULL,
  data                     DATE,
  usuario                  VARCHAR2(30),
  nome_tabela              VARCHAR2(60),
  nome_campo               VARCHAR2(60),
  valor_anterior           VARCHAR2(4000),
  valor_novo               VARCHAR2(4000)
);
CREATE INDEX torka_mat.historico_alteracao_nf_nota ON historico_alteracao_nf_entrada (sequencial_nota_entrada);

CREATE TABLE torka_mat.item_entrada (
  sequencial_item_entrada     NUMBER(15) NOT NULL PRIMARY KEY,
  sequencial_nota_entrada     NUMBER(15) NOT NULL,
  sequencial_material         NUMBER(10),
  tributacao_alterada_manual  NUMBER(1),
  -- The material, its stock quantity and the values its stock cost is made of.
  codigo_material             NUMBER(10),
  quantidade_und              NUMBER(15,4),
  valor_mercadoria            NUMBER(15,2),
  percentual_desconto         NUMBER(9,4),
  valor_desconto              NUMBER(15,2),
  percentual_acrescimo        NUMBER(9,4),
  valor_acrescimo             NUMBER(15,2),
  ipi                         NUMBER(9,4),
  valor_ipi                   NUMBER(15,2),
  credita_ipi                 NUMBER(1),
  icms                        NUMBER(9,4),
  reducao_icms                NUMBER(9,4),
  credita_icms                NUMBER(1),
  credita_pis                 NUMBER(1),
  valor_pis_nfe               NUMBER(15,2),
  credita_cofins              NUMBER(1),
  valor_cofins_nfe            NUMBER(15,2),
  credita_diferencial_aliquota NUMBER(1),
  valor_diferencial_aliquota  NUMBER(15,2),
  valor_icms_st               NUMBER(15,2),
  -- The item's CFOP.
  codigo_natureza_operacao    NUMBER(10),
  -- What the item editor shows and keeps: storehouse, units and quantities, the line value,
  -- the situation codes and the tax values with their release boxes.
  codigo_almoxarifado         NUMBER(5),
  codigo_material_fornecedor  VARCHAR2(30),
  id_classificacao_fiscal     NUMBER(10),
  id_item_nota                NUMBER(15),
  ncm                         VARCHAR2(12),
  utilizacao                  VARCHAR2(1),
  aplicacao_direta            NUMBER(1),
  codigo_unidade_medida       VARCHAR2(6),
  unidade_entrada             VARCHAR2(6),
  quantidade                  NUMBER(15,4),
  quantidade_conferida        NUMBER(15,4),
  quantidade_conversao        NUMBER(15,4),
  quantidade_caixa            NUMBER(10),
  valor_unitario              NUMBER(22,7),
  valor_unitario_item         NUMBER(22,7),
  custo_medio                 NUMBER(22,6),
  percentual_desconto_item    NUMBER(9,4),
  valor_desconto_item         NUMBER(15,2),
  valor_total                 NUMBER(15,2),
  valor_frete                 NUMBER(15,2),
  nota_remessa                NUMBER(10),
  sequencial_nota_saida       NUMBER(15),
  codigo_situacao_tributaria  VARCHAR2(4),
  situacao_tributaria_ipi     VARCHAR2(3),
  situacao_tributaria_pis     VARCHAR2(3),
  situacao_tributaria_cofins  VARCHAR2(3),
  codigo_base_credito         NUMBER(5),
  codigo_tipo_credito         NUMBER(5),
  base_calculo_icms           NUMBER(15,2),
  valor_icms_nfe              NUMBER(15,2),
  icms_diferido               NUMBER(9,4),
  valor_icms_destacado_nfe    NUMBER(15,2),
  aliquota_desoneracao        NUMBER(9,4),
  valor_desoneracao           NUMBER(15,2),
  libera_valor_desoneracao    NUMBER(1),
  motivo_desoneracao_icms     NUMBER(2),
  cod_ajuste_icms_desonerado  VARCHAR2(10),
  -- 1: the relief rests on a SEFAZ resolution (the adjustment code is then the category's).
  possui_resolucao_icms_sefaz NUMBER(1),
  base_calculo_icms_st        NUMBER(15,2),
  aliquota_icms_st            NUMBER(9,4),
  aliquota_reducao_icms_st    NUMBER(9,4),
  credita_icms_st             NUMBER(1),
  anulacao_proporcional       NUMBER(9,4),
  formato_icms_st_retido      NUMBER(1),
  base_calculo_icms_st_retido NUMBER(15,2),
  aliquota_icms_st_retido     NUMBER(9,4),
  aliquota_red_icms_st_retido NUMBER(9,4),
  valor_icms_st_retido        NUMBER(15,2),
  operacao_st_dief            NUMBER(5),
  base_calculo_ipi            NUMBER(15,2),
  valor_ipi_nfe               NUMBER(15,2),
  base_calculo_pis            NUMBER(15,2),
  base_calculo_cofins         NUMBER(15,2),
  aliquota_percentual_pis     NUMBER(9,4),
  aliquota_percentual_cofins  NUMBER(9,4),
  aliquota_pis                NUMBER(9,4),
  aliquota_cofins             NUMBER(9,4),
  credito_presumido_pis_cofins NUMBER(15,2),
  base_calculo_iss            NUMBER(15,2),
  aliquota_iss                NUMBER(9,4),
  valor_iss                   NUMBER(15,2),
  iva_inciso                  VARCHAR2(10),
  iva_caixa                   NUMBER(1),
  diferencial_aliquota        NUMBER(9,4),
  aliquota_estado_origem      NUMBER(9,4),
  aliquota_icms_interno       NUMBER(9,4),
  base_diferencial_aliquota   NUMBER(15,2),
  libera_base_dif_aliquota    NUMBER(1),
  forma_calculo_difal         VARCHAR2(1),
  difal_base_icms_destino     NUMBER(15,2),
  difal_aliquota_icms_destino NUMBER(9,4),
  difal_valor_icms_destino    NUMBER(15,2),
  difal_aliquota_reducao_destino NUMBER(9,4),
  difal_percentual_partilha   NUMBER(9,4),
  difal_percentual_pobreza    NUMBER(9,4),
  difal_valor_combate_pobreza NUMBER(15,2),
  difal_valor_icms_inicio     NUMBER(15,2),
  difal_aliquota_interestadual NUMBER(9,4),
  liberado_valor_icms_nfe     NUMBER(1),
  liberado_valor_ipi_nfe      NUMBER(1),
  liberado_valor_pis_nfe      NUMBER(1),
  liberado_valor_cofins_nfe   NUMBER(1),
  liberado_valor_iss          NUMBER(1),
  qbcmonoreten                NUMBER(15,4),
  adremicmsreten              NUMBER(15,4),
  vicmsmonoreten              NUMBER(15,2),
  motredadrem                 NUMBER(2),
  vicmsmonoop                 NUMBER(15,2),
  vicmsmonodif                NUMBER(15,2),
  qbcmonoret                  NUMBER(15,4),
  adremicmsret                NUMBER(15,4),
  vicmsmonoret                NUMBER(15,2),
  percentual_destino          NUMBER(9,4),
  percentual_indice_mistura   NUMBER(9,4),
  libera_qbcmonoreten         NUMBER(1),
  libera_vicmsmonoreten       NUMBER(1),
  libera_qbcmonoret           NUMBER(1),
  libera_vicmsmonoret         NUMBER(1),
  -- The item's share of the invoice's expenses and discount.
  despesas_acessorias         NUMBER(15,2),
  desconto_nota               NUMBER(15,2)
);

-- The shares of an item's value by cost object and commitment (or ledger account under the
-- unified chart), with the asset and the fuel reading of a fleet item.
CREATE SEQUENCE torka_mat.sq_objeto_custo_item_entrada START WITH 1;
CREATE TABLE torka_mat.objeto_custo_item_entrada (
  id_objeto_custo_item_entrada  NUMBER(15) NOT NULL PRIMARY KEY,
  codigo_material               NUMBER(10),
  codigo_almoxarifado           NUMBER(5),
  sequencial_nota_entrada       NUMBER(15),
  codigo_objeto_custo           NUMBER(10),
  codigo_empenho                NUMBER(10),
  valor                         NUMBER(15,2),
  km_atual                      NUMBER(10),
  id_bem                        NUMBER(10),
  quantidade_combustivel        NUMBER(15,3)
);
CREATE INDEX torka_mat.objeto_custo_item_nota ON objeto_custo_item_entrada (sequencial_nota_entrada, codigo_material);
CREATE INDEX torka_mat.item_entrada_nota ON item_entrada (sequencial_nota_entrada);

-- The categories with UTILIZA_PERMISSAO_USUARIO = 1 are seen only by the users listed here.
CREATE TABLE torka_mat.categoria_entrada_usuario (
  id_categoria  NUMBER(10) NOT NULL,
  usuario       VARCHAR2(30) NOT NULL
);

-- A company's purchase-invoice settings: the mask its invoice numbers are shown and typed in
-- where the country numbers them by establishment and point of issue.
CREATE TABLE torka_mat.nota_entrada_parametros (
  codigo_empresa            NUMBER(5) NOT NULL PRIMARY KEY,
  mascara_numero_documento  VARCHAR2(30)
);

-- The transport modalities of an invoice's freight (1 = the modality names a vehicle plate).
CREATE TABLE torka_mat.modalidade_transporte (
  id_modalidade_transporte     NUMBER(10) NOT NULL PRIMARY KEY,
  codigo_modalidade_transporte VARCHAR2(5),
  descricao_modalidade_transp  VARCHAR2(60),
  utiliza_placa                NUMBER(1)
);

-- The transfers between the company's plants an invoice brought in.
CREATE TABLE torka_mat.entrada_transferencia (
  sequencial_nota_entrada  NUMBER(15) NOT NULL,
  sequencial_nota_saida    NUMBER(15)
);
CREATE INDEX torka_mat.entrada_transferencia_nota ON entrada_transferencia (sequencial_nota_entrada);

CREATE VIEW torka_mat.v_nota_entrada AS
SELECT n.sequencial_nota_entrada, n.codigo_empresa, n.data_livro, n.situacao,
       n.id_categoria sequencial_categoria_entrada, n.codigo_fornecedor, n.codigo_cliente, n.valor_total,
       n.origem, n.data_entrada, n.nota_entrada, n.serie, n.especie, n.data_emissao, n.total_produtos,
       n.descontos, n.frete, n.despesas_acessorias, n.valor_ipi, n.substituicao_icms, n.valor_servico,
       n.codigo_indice, n.chave_acesso_nfe, n.id_nota_fiscal, n.id_modelo_documento_efd, n.codigo_empenho,
       n.codigo_objeto_custo, n.uf, n.uf_destino, n.sequencial_transportadora, n.placa_veiculo, n.uf_placa,
       n.peso_bruto, n.peso_liquido, n.tipo_frete, n.forma_pagamento, n.conferida, n.data_baixa_divergencia,
       n.observacoes, n.observacao_manual_livro, n.codigo_tipo_ligacao, n.codigo_grupo_tensao, n.id_controle_timbrado,
       n.usuario_baixa_divergencia, n.justificativa_baixa_divergen, n.nota_saida, n.documento, n.numero_complemento,
       n.id_propriedade_rural, n.id_ordem_compra_gado, n.especie_volumes, n.usuario_baixa_ajuste, n.data_baixa_ajuste,
       n.id_modalidade_transporte, n.origem_frete, n.destino_frete,
       f.cgc cgc_fornecedor, f.razao_social razao_social_fornecedor, f.uf uf_fornecedor,
       e.razao_social razao_social_empresa
FROM torka_mat.nota_entrada n
LEFT JOIN torka_mat.fornecedor f ON f.codigo_fornecedor = n.codigo_fornecedor
LEFT JOIN torka_fis.empresa e ON e.codigo_empresa = n.codigo_empresa;

-- The customer returns entered as purchase invoices, and the cattle-species items of an
-- invoice, as far as the list tells those invoices apart.
CREATE TABLE torka_ven.devolucao_cliente (
  id_devolucao_cliente     NUMBER(15) NOT NULL PRIMARY KEY,
  sequencial_nota_entrada  NUMBER(15)
);
CREATE INDEX torka_ven.devolucao_cliente_nota_entrada ON devolucao_cliente (sequencial_nota_entrada);

CREATE TABLE torka_pec.item_especie_nota (
  id_item_especie_nota     NUMBER(15) NOT NULL PRIMARY KEY,
  sequencial_nota_entrada  NUMBER(15) NOT NULL,
  -- The species bought, head count and prices, the NF-e item made from the row and its taxes.
  id_especie_gado              NUMBER(10),
  id_item_nota                 NUMBER(15),
  quantidade                   NUMBER(15,4),
  valor_unitario               NUMBER(15,4),
  valor_total                  NUMBER(15,2),
  codigo_unidade_medida        VARCHAR2(6),
  codigo_natureza_operacao     NUMBER(10),
  codigo_situacao_tributaria   VARCHAR2(5),
  situacao_tributaria_icms     VARCHAR2(5),
  aliquota_icms                NUMBER(9,4),
  base_calculo_icms            NUMBER(15,2),
  reducao_base_icms            NUMBER(9,4),
  valor_icms_nfe               NUMBER(15,2),
  icms_diferido                NUMBER(9,4),
  base_calculo_icms_st         NUMBER(15,2),
  aliquota_icms_st             NUMBER(9,4),
  valor_icms_st                NUMBER(15,2),
  situacao_tributaria_ipi      VARCHAR2(5),
  base_calculo_ipi             NUMBER(15,2),
  aliquota_ipi_nfe             NUMBER(9,4),
  valor_ipi_nfe                NUMBER(15,2),
  codigo_base_credito_piscofins NUMBER(5),
  codigo_tipo_credito_piscofins NUMBER(5),
  situacao_tributaria_pis      VARCHAR2(5),
  situacao_tributaria_cofins   VARCHAR2(5),
  base_calculo_pis             NUMBER(15,2),
  aliquota_percentual_pis      NUMBER(9,4),
  aliquota_percentual_cofins   NUMBER(9,4),
  valor_pis_nfe                NUMBER(15,2),
  valor_cofins_nfe             NUMBER(15,2),
  cred_presumido_piscofins     NUMBER(9,4),
  ncm                          VARCHAR2(12)
);
CREATE INDEX torka_pec.item_especie_nota_nota ON item_especie_nota (sequencial_nota_entrada);

-- The lots and validity dates a purchase-invoice item received, and the lots moved from the
-- item that received them to another item (the quantity moved).
CREATE TABLE torka_mat.lote_validade (
  id_lote_validade           NUMBER(15) NOT NULL PRIMARY KEY,
  sequencial_item_entrada    NUMBER(15),
  sequencial_produto         NUMBER(10),
  quantidade                 NUMBER(15,4),
  data_validade              DATE,
  numero_lote_fabrica        VARCHAR2(30),
  documento                  VARCHAR2(30),
  referencia                 VARCHAR2(30),
  id_item_compra             NUMBER(15),
  id_devolucao_cliente_item  NUMBER(15),
  etiqueta_impressa          NUMBER(1)
);
CREATE INDEX torka_mat.lote_validade_item ON lote_validade (sequencial_item_entrada);

CREATE TABLE torka_mat.lote_validade_transferencia (
  id_lote_validade         NUMBER(15) NOT NULL,
  sequencial_item_entrada  NUMBER(15) NOT NULL,
  quantidade               NUMBER(15,4)
);
CREATE INDEX torka_mat.lote_validade_transf_item ON lote_validade_transferencia (sequencial_item_entrada);
