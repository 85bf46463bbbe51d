-- TORKA_FIS: the host ERP's fiscal tables that the library reads.

-- The companies of the installation: name, logo of the report headers and line of business.
CREATE TABLE torka_fis.empresa (
  codigo_empresa   NUMBER(5) NOT NULL PRIMARY KEY,
  razao_social     VARCHAR2(100),
  logotipo         BLOB,
  ramo_atividade   VARCHAR2(60),
  cgc              VARCHAR2(20),
  sif              VARCHAR2(10),
  tipo_pessoa      VARCHAR2(1),
  endereco         VARCHAR2(60),
  numero           VARCHAR2(10),
  cidade           VARCHAR2(60),
  cep              VARCHAR2(10),
  uf               VARCHAR2(2),
  -- District and the finance e-mail printed on the boletos.
  bairro           VARCHAR2(60),
  email_financeiro VARCHAR2(200),
  codigo_indice    NUMBER(5),
  -- The bank history a receipt through a bank account proposes.
  codigo_historico_recebimento  NUMBER(5),
  -- Printed on the duplicatas.
  fone             VARCHAR2(20),
  inscricao_estadual VARCHAR2(20),
  -- Purchase-invoice taxes: the country, the PIS/COFINS regime (1 or empty: non-cumulative),
  -- the PIS/COFINS benefit and the ICMS deducted from the PIS and COFINS bases of a return.
  id_pais                     NUMBER(10),
  incidencia_trib_pis_cofins  NUMBER(1),
  beneficio_pis_cofins        NUMBER(1),
  deduz_icms_pis              NUMBER(1),
  deduz_icms_cofins           NUMBER(1),
  -- The poverty fund deducted from the PIS and COFINS bases under an injunction, whether the
  -- company must hold an ICMS benefit for a relief, and whether IPI is levied on its entries.
  deduz_fecp_base_pis         NUMBER(1),
  deduz_fecp_base_cofins      NUMBER(1),
  exige_beneficio_fiscal_icms NUMBER(1),
  incide_ipi                  NUMBER(1),
  nome_fantasia    VARCHAR2(100),
  -- The tax regime (1 Simples Nacional) and the IBGE code of the city, for the NF-e.
  regime_tributario  NUMBER(1),
  codigo_municipio   NUMBER(7),
  -- The sender of the invoicing mails (the carriers' notices of a load).
  mail_faturamento_saida  VARCHAR2(200),
  -- The plant's establishment of origin as the sanitary certificates print it.
  estabelecimento_origem  VARCHAR2(100)
);

-- Tax situation codes (CST): deferral and single-phase taxation switches.
CREATE TABLE torka_fis.situacao_tributaria (
  codigo_situacao_tributaria  VARCHAR2(5) NOT NULL PRIMARY KEY,
  diferimento                 NUMBER(1),
  tributacao_monofasica       NUMBER(1),
  -- 1: the code carries ICMS tax substitution; a code with a reduction type > 0 reduces the base.
  substituicao_tributaria     NUMBER(1),
  codigo_tipo_reducao         NUMBER(5),
  -- The code's caption and its kind of taxation (1 taxed, 2 exempt, 3 other, ...).
  descricao                   VARCHAR2(200),
  codigo_tipo_tributacao      NUMBER(2)
);

-- Fiscal classifications of products, with the taxable unit of the NF-e.
CREATE TABLE torka_fis.classificacao_fiscal (
  id_classificacao_fiscal  NUMBER(10) NOT NULL PRIMARY KEY,
  unidade_tributavel       VARCHAR2(6),
  codigo_ncm               VARCHAR2(12),
  codigo_classificacao     NUMBER(10),
  descricao                VARCHAR2(400),
  -- 1: products of the classification are exempt from PIS/COFINS.
  isencao_pis_cofins       NUMBER(1),
  -- 1: the classification's own DIFAL form (U single base, D double base) overrides the supplier's.
  possui_excecao_regra_difal  NUMBER(1),
  forma_calculo_difal         VARCHAR2(1)
);

-- The DIFAL form of purchase-invoice items by states, category, establishment, classification,
-- CFOP and ICMS code (0 matches any), within a validity.
CREATE TABLE torka_fis.parametro_imp_ent_icms (
  id_parametro                   NUMBER(10) NOT NULL PRIMARY KEY,
  difal_forma_calculo            VARCHAR2(1),
  uf_origem                      VARCHAR2(2),
  uf_destino                     VARCHAR2(2),
  sequencial_categoria_entrada   NUMBER(10),
  data_inicial                   DATE,
  data_final                     DATE,
  natureza_estabelecimento       NUMBER(1),
  enquadramento_estabelecimento  NUMBER(1),
  id_classificacao_fiscal        NUMBER(10),
  codigo_natureza_operacao       NUMBER(10),
  codigo_situacao_tributaria     VARCHAR2(5)
);

-- Ad-rem ICMS of the single-phase fuels, by ANP product code and validity.
CREATE TABLE torka_fis.combustiveis_trib_monofasic (
  codigo_produto_anp     NUMBER(9) NOT NULL,
  adrem_icms             NUMBER(15,4),
  data_inicio_vigencia   DATE,
  data_fim_vigencia      DATE
);

-- Countries (CODIGO_PAIS 55 is Brazil).
CREATE TABLE torka_fis.pais (
  id_pais      NUMBER(10) NOT NULL PRIMARY KEY,
  codigo_pais  NUMBER(5),
  descricao    VARCHAR2(60)
);

