-- TORKA_MAT: the tax rows of a purchase invoice (the summary the database generates from the
-- items and the other taxes and withholdings the user enters), the registers they and the
-- special items read, and the special items themselves: free-description and cattle-species
-- items of TORKA_PEC and the customer-return items of TORKA_VEN.
CREATE SEQUENCE torka_mat.sq_tributacao_entrada START WITH 1 INCREMENT BY 1;

CREATE TABLE torka_mat.tributacao_entrada (
  sequencial_tributacao_entrada  NUMBER(15) NOT NULL PRIMARY KEY,
  sequencial_nota_entrada        NUMBER(15) NOT NULL,
  codigo_tipo_imposto            NUMBER(5),
  -- 1 taxed, 2 exempt, 3 other, 4 difference, 5 tax substitution.
  codigo_tipo_tributacao         NUMBER(2),
  codigo_natureza_operacao       NUMBER(10),
  base_calculo                   NUMBER(15,2),
  aliquota                       NUMBER(9,4),
  imposto_creditado              NUMBER(15,2),
  aliquota_icms_corresp          NUMBER(9,4),
  reducao_base_icms              NUMBER(15,2),
  imposto_calculado              NUMBER(15,2),
  observacoes                    VARCHAR2(400),
  -- 'M' entered by hand, 'G' generated from the items.
  origem                         VARCHAR2(1),
  destacado                      NUMBER(1),
  id_tipo_retencao_irrf          NUMBER(10)
);
CREATE INDEX torka_mat.tributacao_entrada_nota ON tributacao_entrada (sequencial_nota_entrada);

-- CFOPs: name, kind ('DE' within the state, 'FE' from another, 'EI' abroad) and operation
-- ('E' entry, 'S' exit).
CREATE TABLE torka_mat.natureza_operacao (
  codigo_natureza_operacao  NUMBER(10) NOT NULL PRIMARY KEY,
  nome                      VARCHAR2(100),
  tipo_natureza             VARCHAR2(2),
  operacao                  VARCHAR2(1),
  -- The DIEF operation codes an item of the CFOP takes, with and without ICMS ST.
  operacao_st_dief          NUMBER(5),
  operacao_st_dief_sem      NUMBER(5)
);

CREATE TABLE torka_mat.unidade_medida (
  codigo_unidade_medida  VARCHAR2(6) NOT NULL PRIMARY KEY,
  descricao              VARCHAR2(60),
  -- I: quantities in whole numbers, D: decimal; the CT-e unit it stands for (one unit each).
  fator                  VARCHAR2(1),
  unidade_medida_cte     VARCHAR2(2)
);

-- The tax rules of a CFOP per tax type (3 PIS, 4 COFINS), of a company or of every company.
CREATE TABLE torka_mat.observacao_imposto (
  id_observacao_imposto          NUMBER(10) NOT NULL PRIMARY KEY,
  sequencial_natureza_operacao   NUMBER(10),
  codigo_tipo_imposto            NUMBER(5),
  codigo_empresa                 NUMBER(5)
);

-- Tax types: usable on entries, withheld at source, declared in the DIRF (needs a withholding
-- code), fixed rate ('F'), and whether every invoice category may use the type.
CREATE TABLE torka_fis.tipo_imposto (
  codigo_tipo_imposto          NUMBER(5) NOT NULL PRIMARY KEY,
  descricao                    VARCHAR2(100),
  entrada                      NUMBER(1),
  retencao_fonte               NUMBER(1),
  incluir_dirf                 NUMBER(1),
  tipo_aliquota_imp_retencao   VARCHAR2(1),
  aliquota_fixa_imp_retencao   NUMBER(9,4),
  permitir_todas_categorias    NUMBER(1)
);
CREATE TABLE torka_fis.tipo_imposto_categoria_entrada (
  sequencial_categoria_entrada  NUMBER(10) NOT NULL,
  codigo_tipo_imposto           NUMBER(5) NOT NULL
);
CREATE TABLE torka_fis.pais_tipo_imposto (
  id_pais              NUMBER(10) NOT NULL,
  codigo_tipo_imposto  NUMBER(5) NOT NULL
);
CREATE TABLE torka_fis.tipo_retencao_irrf (
  id_tipo_retencao_irrf  NUMBER(10) NOT NULL PRIMARY KEY,
  codigo_retencao        NUMBER(6),
  descricao              VARCHAR2(200)
);
CREATE TABLE torka_fis.tipo_imposto_ret_permitido (
  id_tipo_retencao_irrf  NUMBER(10) NOT NULL,
  codigo_tipo_imposto    NUMBER(5) NOT NULL
);

-- The IPI and PIS/COFINS situation codes, with their kind of taxation, whether a taxed code
-- is taxed at rate zero (1: no rate or amount is required) and, for PIS/COFINS, the default
-- rates of each regime.
CREATE TABLE torka_fis.situacao_tributaria_ipi (
  codigo_situacao_ipi     VARCHAR2(5) NOT NULL PRIMARY KEY,
  descricao               VARCHAR2(200),
  codigo_tipo_tributacao  NUMBER(2),
  operacao                VARCHAR2(1),
  tributado_aliquota_zero NUMBER(1)
);
CREATE TABLE torka_fis.situacao_tributaria_pis_cofins (
  codigo_situacao_pis_cofins  VARCHAR2(5) NOT NULL PRIMARY KEY,
  descricao                   VARCHAR2(400),
  codigo_tipo_tributacao      NUMBER(2),
  operacao                    VARCHAR2(1),
  tributado_aliquota_zero     NUMBER(1),
  incide_custo_medio          NUMBER(1),
  aliq_pis_nao_cumulativo     NUMBER(9,4),
  aliq_pis_cumulativo         NUMBER(9,4),
  aliq_cofins_nao_cumulativo  NUMBER(9,4),
  aliq_cofins_cumulativo      NUMBER(9,4),
  -- 0: the code may not be used on an individual's (natural person's) invoice.
  permite_pessoa_fisica       NUMBER(1)
);
-- PIS/COFINS credit bases and types, and those each CFOP allows.
CREATE TABLE torka_fis.base_credito_pis_cofins (
  codigo_credito  NUMBER(5) NOT NULL PRIMARY KEY,
  descricao       VARCHAR2(200)
);
CREATE TABLE torka_fis.tipo_credito_pis_cofins (
  codigo_credito  NUMBER(5) NOT NULL PRIMARY KEY,
  descricao       VARCHAR2(200)
);
CREATE TABLE torka_fis.base_credito_cfop (
  codigo_natureza_operacao  NUMBER(10) NOT NULL,
  codigo_credito            NUMBER(5) NOT NULL
);
CREATE TABLE torka_fis.tipo_credito_cfop (
  codigo_natureza_operacao  NUMBER(10) NOT NULL,
  codigo_credito            NUMBER(5) NOT NULL
);

-- The items of an NF-e, generated in the database from the invoice's items.
CREATE TABLE torka_nfe.item_nota (
  id_item_nota    NUMBER(15) NOT NULL PRIMARY KEY,
  id_nota_fiscal  NUMBER(15),
  ncm             VARCHAR2(12),
  -- What the trip monitoring sends of an item, and the item's id there.
  codigo_produto  VARCHAR2(20),
  descricao       VARCHAR2(120),
  unidade_medida  VARCHAR2(6),
  -- The taxable unit (uTrib); the DANFE prints it when it differs from the sold unit.
  unidade_tributavel VARCHAR2(6),
  valor_unitario  NUMBER(15,4),
  quantidade      NUMBER(15,4),
  quantidade_volumes NUMBER(15,3),
  id_integracao_monitoramento VARCHAR2(60)
);

CREATE TABLE torka_pec.especie_gado (
  id_especie_gado  NUMBER(10) NOT NULL PRIMARY KEY,
  descricao        VARCHAR2(60),
  sexo             VARCHAR2(1),
  -- The species' group (TORKA_PEC.GRUPO_ESPECIE).
  id_grupo_especie NUMBER(10)
);

-- The free-description items of an invoice.
CREATE TABLE torka_pec.item_descricao_nota (
  id_item_descricao_nota         NUMBER(15) NOT NULL PRIMARY KEY,
  sequencial_nota_entrada        NUMBER(15) NOT NULL,
  id_item_nota                   NUMBER(15),
  descricao                      VARCHAR2(4000),
  codigo_unidade_medida          VARCHAR2(6),
  quantidade                     NUMBER(15,4),
  peso                           NUMBER(15,3),
  valor_unitario                 NUMBER(15,4),
  valor_total_item               NUMBER(15,2),
  codigo_natureza_operacao       NUMBER(10),
  codigo_situacao_tributaria     VARCHAR2(5),
  aliquota_icms                  NUMBER(9,4),
  reducao_icms                   NUMBER(9,4),
  valor_icms_nfe                 NUMBER(15,2),
  icms_diferido                  NUMBER(9,4),
  situacao_tributaria_ipi        VARCHAR2(5),
  aliquota_ipi                   NUMBER(9,4),
  valor_ipi                      NUMBER(15,2),
  id_classificacao_fiscal        NUMBER(10),
  codigo_base_credito_piscofins  NUMBER(5),
  codigo_tipo_credito_piscofins  NUMBER(5),
  situacao_tributaria_pis        VARCHAR2(5),
  situacao_tributaria_cofins     VARCHAR2(5),
  base_calculo_pis               NUMBER(15,2),
  aliquota_percentual_pis        NUMBER(9,4),
  valor_pis_nfe                  NUMBER(15,2),
  base_calculo_cofins            NUMBER(15,2),
  aliquota_percentual_cofins     NUMBER(9,4),
  valor_cofins_nfe               NUMBER(15,2),
  cred_presumido_piscofins       NUMBER(9,4),
  ncm                            VARCHAR2(12)
);
CREATE INDEX torka_pec.item_descricao_nota_nota ON item_descricao_nota (sequencial_nota_entrada);

-- A customer return's sale invoices and the items returned of each, with the sale's taxes.
CREATE TABLE torka_ven.devolucao_cliente_nota (
  id_devolucao_cliente_nota  NUMBER(15) NOT NULL PRIMARY KEY,
  id_devolucao_cliente       NUMBER(15) NOT NULL,
  sequencial_nota_saida      NUMBER(15)
);
CREATE TABLE torka_ven.item_saida_produto (
  sequencial_item_saida   NUMBER(15) NOT NULL PRIMARY KEY,
  sequencial_nota_saida   NUMBER(15),
  sequencial_produto      NUMBER(10),
  -- The item as invoiced: quantity, unit value, weight, unit and state (I issued, C cancelled).
  quantidade              NUMBER(15,3),
  valor_unitario          NUMBER(15,4),
  peso                    NUMBER(15,3),
  unidade_medida          VARCHAR2(6),
  situacao                VARCHAR2(1)
);
CREATE TABLE torka_ven.devolucao_cliente_item (
  id_devolucao_cliente_item      NUMBER(15) NOT NULL PRIMARY KEY,
  id_devolucao_cliente_nota      NUMBER(15) NOT NULL,
  sequencial_produto             NUMBER(10),
  id_item_nota                   NUMBER(15),
  quantidade                     NUMBER(15,4),
  peso                           NUMBER(15,3),
  valor_unitario                 NUMBER(15,4),
  codigo_almoxarifado            NUMBER(10),
  codigo_natureza_operacao       NUMBER(10),
  situacao_tributaria_icms       VARCHAR2(5),
  aliquota_icms_nfe              NUMBER(9,4),
  base_calculo_icms              NUMBER(15,2),
  reducao_base_icms              NUMBER(9,4),
  valor_icms_nfe                 NUMBER(15,2),
  icms_diferido                  NUMBER(9,4),
  base_calculo_icms_st           NUMBER(15,2),
  aliquota_icms_st               NUMBER(9,4),
  aliquota_reducao_icms_st       NUMBER(9,4),
  valor_icms_st                  NUMBER(15,2),
  situacao_tributaria_ipi        VARCHAR2(5),
  aliquota_ipi_nfe               NUMBER(9,4),
  base_calculo_ipi               NUMBER(15,2),
  valor_ipi_nfe                  NUMBER(15,2),
  situacao_tributaria_pis        VARCHAR2(5),
  situacao_tributaria_cofins     VARCHAR2(5),
  aliquota_percentual_pis        NUMBER(9,4),
  aliquota_percentual_cofins     NUMBER(9,4),
  base_calculo_pis               NUMBER(15,2),
  base_calculo_cofins            NUMBER(15,2),
  valor_pis_nfe                  NUMBER(15,2),
  valor_cofins_nfe               NUMBER(15,2),
  valor_frete                    NUMBER(15,2),
  valor_seguro                   NUMBER(15,2),
  aliquota_desconto_icms_isento  NUMBER(9,4),
  valor_desconto_icms_isento     NUMBER(15,2),
  base_icms_isentas_outras       NUMBER(15,2),
  codigo_base_credito            NUMBER(5),
  codigo_tipo_credito            NUMBER(5),
  ncm                            VARCHAR2(12),
  -- What the sale's tax computation read: public body, discounts (%), the state's reference
  -- unit price, the ST margin (%), the proportional annulment (%), the sale's issue date, and
  -- whether the IPI enters the ICMS base; and what it wrote: the ICMS modality and the
  -- reduction amount.
  venda_orgao_publico            NUMBER(1),
  desconto_promocional           NUMBER(9,4),
  desconto_concedido             NUMBER(9,4),
  valor_unitario_pauta           NUMBER(15,4),
  margem_lucro                   NUMBER(9,4),
  anulacao_proporcional          NUMBER(9,4),
  data_emissao                   DATE,
  agregar_ipi_icms               NUMBER(1),
  modalidade_icms                NUMBER(1),
  base_reducao                   NUMBER(15,2)
);
CREATE INDEX torka_ven.devolucao_cliente_item_nota ON devolucao_cliente_item (id_devolucao_cliente_nota);

-- The tax rows as the editor lists them, with the CFOP's name, the withholding code and the
-- text of the kind of taxation.
CREATE VIEW torka_mat.v_tributacao_entrada AS
SELECT t.sequencial_tributacao_entrada, t.sequencial_nota_entrada, t.codigo_tipo_imposto,
       t.codigo_tipo_tributacao, t.codigo_natureza_operacao, n.nome descricao_natureza_operacao,
       t.base_calculo, t.aliquota, t.imposto_creditado, t.aliquota_icms_corresp, t.reducao_base_icms,
       t.imposto_calculado, t.observacoes, t.origem, t.destacado, t.id_tipo_retencao_irrf,
       r.codigo_retencao, r.descricao descricao_codigo_retencao,
       CASE t.codigo_tipo_tributacao WHEN 1 THEN 'Tributado' WHEN 2 THEN 'Isentas' WHEN 3 THEN 'Outras'
            WHEN 4 THEN 'Diferença' WHEN 5 THEN 'Substituição Tributária' END tributacao
FROM torka_mat.tributacao_entrada t
LEFT JOIN torka_mat.natureza_operacao n ON n.codigo_natureza_operacao = t.codigo_natureza_operacao
LEFT JOIN torka_fis.tipo_retencao_irrf r ON r.id_tipo_retencao_irrf = t.id_tipo_retencao_irrf;
