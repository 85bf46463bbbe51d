-- TORKA_PDV: the points of sale and their consumer coupons (NFC-e through the e-document
-- server): the company and its parameters as the points of sale keep them, each point of
-- sale with its emission type and contingency, the coupons with their items and receipts,
-- the cash closings, the payment forms and card operators, and the log of emission-type
-- changes.
CREATE TABLE torka_pdv.empresa (
  codigo_empresa       NUMBER(5) NOT NULL PRIMARY KEY,
  razao_social         VARCHAR2(60),
  nome_fantasia        VARCHAR2(60),
  cgc                  VARCHAR2(20),
  inscricao_estadual   VARCHAR2(20),
  endereco             VARCHAR2(60),
  numero               VARCHAR2(10),
  complemento          VARCHAR2(60),
  bairro               VARCHAR2(60),
  codigo_ibge_cidade   VARCHAR2(7),
  cidade               VARCHAR2(60),
  uf                   VARCHAR2(2),
  cep                  VARCHAR2(8),
  telefone             VARCHAR2(20),
  -- 1 Simples Nacional, 2 Simples above the limit, 3 normal regime.
  regime_tributario    NUMBER(1)
);

-- The company's e-document server and layouts as the points of sale use them; the password
-- is sealed as the manager's own (EDOC_SENHA), and plain http goes only to the host
-- EDOC_HOST_HTTP_PERMITIDO names.
CREATE TABLE torka_pdv.parametros (
  codigo_empresa             NUMBER(5) NOT NULL PRIMARY KEY,
  edoc_protocolo             VARCHAR2(5),
  edoc_usuario               VARCHAR2(60),
  edoc_host                  VARCHAR2(100),
  edoc_porta                 VARCHAR2(10),
  edoc_grupo                 VARCHAR2(60),
  edoc_senha                 VARCHAR2(400),
  edoc_host_http_permitido   VARCHAR2(100),
  edoc_serie_scan            VARCHAR2(5),
  edoc_motivos_contingencia  VARCHAR2(2000),
  edoc_delimitador           VARCHAR2(5),
  versao_xml_nfce            VARCHAR2(5),
  versao_xml                 VARCHAR2(5),
  impressoras_edoc           VARCHAR2(2000),
  -- 1 production, 2 homologation.
  identificacao_ambiente_nfce NUMBER(1),
  -- The technical responsible of the emission software.
  cnpj_resp_tecnico          VARCHAR2(14),
  contato_resp_tecnico       VARCHAR2(60),
  email_resp_tecnico         VARCHAR2(60),
  fone_resp_tecnico          VARCHAR2(14),
  sat_delimitador              VARCHAR2(5),
  cnpj_software_house          VARCHAR2(14)
);

CREATE TABLE torka_pdv.parametros_venda (
  codigo_empresa  NUMBER(5) NOT NULL PRIMARY KEY,
  serie_nfe       VARCHAR2(5)
);

-- One row a point of sale. TIPO_EMISSAO: 1 normal, 5 FS-DA, 9 offline contingency.
-- FORMA_IMPRESSAO: 'E' printed by the server at emission, 'P' print manager, 'L' local.
CREATE TABLE torka_pdv.pdv (
  sequencial_pdv             NUMBER(5) NOT NULL PRIMARY KEY,
  codigo_empresa             NUMBER(5) NOT NULL,
  descricao                  VARCHAR2(60),
  ativo                      NUMBER(1),
  modo_integracao            VARCHAR2(10),
  tipo_emissao               NUMBER(2),
  contingencia_data          DATE,
  contingencia_motivo        VARCHAR2(256),
  contingencia_forma         VARCHAR2(20),
  tipo_emissao_contingencia  NUMBER(2),
  serie_nota                 VARCHAR2(5),
  nfce_impressora            VARCHAR2(100),
  forma_impressao            VARCHAR2(1),
  sat_serie        VARCHAR2(9),
  sat_porta        VARCHAR2(5),
  sat_ip           VARCHAR2(64),
  sat_versao       VARCHAR2(10),
  sat_sign_ac      VARCHAR2(400)
);

CREATE SEQUENCE torka_pdv.sq_pdv_log_tipo_emissao START WITH 1 INCREMENT BY 1;
CREATE TABLE torka_pdv.pdv_log_tipo_emissao (
  id_pdv_log_tipo_emissao  NUMBER(15) NOT NULL PRIMARY KEY,
  sequencial_pdv           NUMBER(5),
  data                     DATE,
  motivo                   VARCHAR2(256),
  tipo_emissao             VARCHAR2(2),
  usuario                  VARCHAR2(30),
  id_usuario               NUMBER(10),
  contingencia_forma       VARCHAR2(20)
);

-- The cash closings of a point of sale: a coupon created before one cannot be cancelled.
CREATE TABLE torka_pdv.fechamento (
  id_fechamento    NUMBER(15) NOT NULL PRIMARY KEY,
  sequencial_pdv   NUMBER(5) NOT NULL,
  data_fechamento  DATE NOT NULL
);

CREATE TABLE torka_pdv.modelo_documento_efd (
  id_modelo_documento_efd  NUMBER(5) NOT NULL PRIMARY KEY,
  codigo                   VARCHAR2(2),
  descricao                VARCHAR2(60)
);

-- The order categories of the points of sale; a sale through a marketplace names its
-- intermediary (CNPJ and the seller's profile there).
CREATE TABLE torka_pdv.categoria_pedido (
  sequencial_categoria_pedido  NUMBER(10) NOT NULL PRIMARY KEY,
  descricao                    VARCHAR2(60),
  utiliza_intermediador        NUMBER(1),
  cnpj_intermediador           VARCHAR2(14),
  identificacao_perfil         VARCHAR2(60)
);

CREATE TABLE torka_pdv.cliente (
  sequencial_cliente   NUMBER(15) NOT NULL PRIMARY KEY,
  nome                 VARCHAR2(120),
  endereco             VARCHAR2(120),
  numero               VARCHAR2(20),
  complemento          VARCHAR2(60),
  bairro               VARCHAR2(60),
  codigo_ibge_cidade   VARCHAR2(7),
  cidade               VARCHAR2(60),
  uf                   VARCHAR2(2),
  cep                  VARCHAR2(8),
  telefone             VARCHAR2(20)
);

CREATE TABLE torka_pdv.propriedade_rural (
  sequencial_propriedade  NUMBER(15) NOT NULL PRIMARY KEY,
  nome                    VARCHAR2(60),
  cnpj                    VARCHAR2(18),
  endereco                VARCHAR2(120),
  numero                  VARCHAR2(20),
  bairro                  VARCHAR2(60),
  codigo_ibge_cidade      VARCHAR2(7),
  cidade                  VARCHAR2(60),
  uf                      VARCHAR2(2),
  cep                     VARCHAR2(8)
);

-- The payment forms; CODIGO_SEFAZ is the authority's tPag code ("01" cash, "03" credit card,
-- "05" store credit ...).
CREATE TABLE torka_pdv.forma_pagamento (
  id_forma_pagamento  NUMBER(10) NOT NULL PRIMARY KEY,
  descricao           VARCHAR2(60),
  codigo_sefaz        VARCHAR2(2),
  ativo               NUMBER(1)
);

-- The card operators, with the administrator whose name decides the brand when the
-- operator's description names none.
CREATE TABLE torka_pdv.operadora_cartao (
  id_operadora_cartao  NUMBER(10) NOT NULL PRIMARY KEY,
  descricao            VARCHAR2(60),
  administradora       VARCHAR2(60),
  cnpj                 VARCHAR2(14)
);

CREATE SEQUENCE torka_pdv.sq_cupom START WITH 1 INCREMENT BY 1;
CREATE SEQUENCE torka_pdv.sq_numero_lote_nfce START WITH 1 INCREMENT BY 1;
CREATE SEQUENCE torka_pdv.sq_numero_lote_nfe START WITH 1 INCREMENT BY 1;
-- A coupon. SITUACAO: 'D' typing, 'P' processing, 'A' authorised, 'G' denied, 'C' cancelled,
-- 'B' not transmitted (annulled), 'I' ignored. TIPO_NOTA 'NFCE' or 'NFE' (an NF-e issued from
-- the coupon: SERIE_NFE and NUMERO_DOCUMENTO).
CREATE TABLE torka_pdv.cupom (
  id_cupom                       NUMBER(15) NOT NULL PRIMARY KEY,
  codigo_empresa                 NUMBER(5) NOT NULL,
  sequencial_pdv                 NUMBER(5),
  id_modelo_documento_efd        NUMBER(5),
  sequencial_categoria_pedido    NUMBER(10),
  sequencial_cliente             NUMBER(15),
  sequencial_propriedade         NUMBER(15),
  tipo_nota                      VARCHAR2(4),
  serie                          VARCHAR2(5),
  numero_cupom                   NUMBER(10),
  serie_nfe                      VARCHAR2(9),
  numero_documento               NUMBER(10),
  cpf                            VARCHAR2(14),
  nome_consumidor                VARCHAR2(60),
  email                          VARCHAR2(200),
  situacao                       VARCHAR2(1),
  situacao_cupom_ignorado        VARCHAR2(1),
  chave_acesso                   VARCHAR2(47),
  senha_chave_acesso             VARCHAR2(8),
  tipo_emissao_nfce              NUMBER(2),
  id_transmitido                 NUMBER(15),
  criacao_data                   DATE,
  criacao_user                   VARCHAR2(30),
  data_emissao                   DATE,
  data_autorizacao               DATE,
  numero_protocolo               VARCHAR2(20),
  valor_troco                    NUMBER(15,2),
  observacao                     VARCHAR2(2000),
  txt2                           CLOB,
  xml_sefaz                      CLOB,
  retorno_sefaz                  CLOB,
  log_operacao_venda             CLOB,
  log_operacao_envio             VARCHAR2(4000),
  resolver_contingencia_offline  NUMBER(1),
  cancelamento_data              DATE,
  cancelamento_motivo            VARCHAR2(255),
  cancelamento_user              VARCHAR2(30),
  cancelamento_protocolo         VARCHAR2(20),
  situacao_ws_offline            VARCHAR2(1),
  valor_tributos_aproximados     NUMBER(15,2),
  valor_tributos                 NUMBER(15,2)
);

-- The coupon's items; ICMS_CST is the three-character code (origin digit and CST, or the
-- Simples Nacional CSOSN).
CREATE TABLE torka_pdv.cupom_item (
  id_cupom_item                  NUMBER(15) NOT NULL PRIMARY KEY,
  id_cupom                       NUMBER(15) NOT NULL,
  sequencial_ins                 NUMBER(10),
  codigo_produto                 VARCHAR2(20),
  descricao                      VARCHAR2(120),
  codigo_barra                   VARCHAR2(14),
  ncm                            VARCHAR2(10),
  cest                           VARCHAR2(9),
  codigo_beneficio_icms          VARCHAR2(10),
  cfop                           VARCHAR2(4),
  natureza_operacao              VARCHAR2(60),
  unidade                        VARCHAR2(6),
  quantidade                     NUMBER(15,4),
  valor_unitario                 NUMBER(15,4),
  valor_total                    NUMBER(15,2),
  valor_desconto                 NUMBER(15,2),
  valor_desconto_venda           NUMBER(15,2),
  valor_acrescimo                NUMBER(15,2),
  valor_acrescimo_venda          NUMBER(15,2),
  icms_cst                       VARCHAR2(3),
  valor_base_icms                NUMBER(15,2),
  aliquota_icms                  NUMBER(7,4),
  valor_icms                     NUMBER(15,2),
  reducao_base_icms              NUMBER(7,4),
  valor_base_st                  NUMBER(15,2),
  aliquota_st                    NUMBER(7,4),
  valor_st                       NUMBER(15,2),
  mva_st                         NUMBER(7,4),
  aliquota_credito_sn            NUMBER(7,4),
  valor_credito_sn               NUMBER(15,2),
  valor_desoneracao_beneficio    NUMBER(15,2),
  motivo_desoneracao             VARCHAR2(2),
  valor_ii                       NUMBER(15,2),
  ipi_cst                        VARCHAR2(2),
  valor_base_ipi                 NUMBER(15,2),
  aliquota_ipi                   NUMBER(7,4),
  valor_ipi                      NUMBER(15,2),
  pis_cst                        VARCHAR2(2),
  valor_base_pis                 NUMBER(15,2),
  aliquota_pis                   NUMBER(7,4),
  valor_pis                      NUMBER(15,2),
  cofins_cst                     VARCHAR2(2),
  valor_base_cofins              NUMBER(15,2),
  aliquota_cofins                NUMBER(7,4),
  valor_cofins                   NUMBER(15,2),
  valor_tributos_aproximados     NUMBER(15,2),
  valor_tributos                 NUMBER(15,2),
  origem                         NUMBER(1)
);

-- The coupon's receipts. ORIGEM 'T' through the card terminal (with its operations 'CRT'
-- and, when undone, 'CNC'), 'M' or null manual; TIPO_PAGAMENTO 3 a card.
CREATE TABLE torka_pdv.cupom_recebimento (
  id_cupom_recebimento  NUMBER(15) NOT NULL PRIMARY KEY,
  id_cupom              NUMBER(15) NOT NULL,
  id_forma_pagamento    NUMBER(10),
  id_operadora_cartao   NUMBER(10),
  origem                VARCHAR2(1),
  tipo_pagamento        NUMBER(2),
  valor                 NUMBER(15,2),
  autorizacao           VARCHAR2(40),
  operacoes_tef         VARCHAR2(60),
  recebimento_enviado   NUMBER(1)
);

-- The card terminal's operations of a payment (CRT a sale, CNC its cancellation).
CREATE TABLE torka_pdv.cupom_tef (
  id_cupom_tef          NUMBER(15) NOT NULL PRIMARY KEY,
  id_cupom_recebimento  NUMBER(15) NOT NULL,
  operacao              VARCHAR2(3)
);

-- The towns and the postal codes the customers' addresses are found by.
CREATE TABLE torka_pdv.cidade (
  codigo_cidade  NUMBER(10) NOT NULL PRIMARY KEY,
  nome           VARCHAR2(60),
  uf             VARCHAR2(2)
);

CREATE TABLE torka_pdv.cep (
  cep            VARCHAR2(8) NOT NULL PRIMARY KEY,
  codigo_cidade  NUMBER(10)
);
