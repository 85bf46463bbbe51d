-- TORKA_FIS: the cargo manifests (MDF-e) the e-document manager lists and sends, and their
-- children: vehicles (1 the traction unit, 2 to 4 the trailers), loading municipalities, states crossed, the documents carried and where each is
-- unloaded, seals, drivers, toll vouchers, CIOT, hiring parties, insurance and its
-- registrations, freight payment with its instalments and components; the view V_MDFE of the
-- header with the four vehicles; the batch numbers of the manifests sent to the server.
CREATE TABLE torka_fis.mdfe (
  id_mdfe                 NUMBER(15) NOT NULL PRIMARY KEY,
  codigo_empresa          NUMBER(5),
  numero_mdfe             NUMBER(10),
  serie                   VARCHAR2(5),
  situacao                VARCHAR2(1),
  situacao_encerramento   VARCHAR2(1),
  chave_acesso            VARCHAR2(44),
  emitente_cnpj           VARCHAR2(20),
  -- The romaneio it carries, identification, issuer, totals, product, the road carrier.
  sequencial_romaneio     NUMBER(15),
  modelo_codigo_documento VARCHAR2(2),
  tipo_ambiente           NUMBER(1),
  tipo_emitente           NUMBER(1),
  tipo_transportador      VARCHAR2(3),
  chave_acesso_digito     NUMBER(1),
  modalidade_transporte   NUMBER(1),
  data_emissao            DATE,
  processo_emissao        NUMBER(1),
  processo_emissao_versao VARCHAR2(20),
  uf_carregamento_inicial VARCHAR2(2),
  uf_descarregamento_final VARCHAR2(2),
  emitente_uf_codigo_ibge NUMBER(2),
  emitente_inscricao_estadual VARCHAR2(20),
  emitente_razao_social   VARCHAR2(100),
  emitente_nome_fantasia  VARCHAR2(100),
  emitente_endereco       VARCHAR2(100),
  emitente_endereco_numero VARCHAR2(10),
  emitente_complemento    VARCHAR2(60),
  emitente_bairro         VARCHAR2(60),
  emitente_municipio_codigo NUMBER(7),
  emitente_municipio_nome VARCHAR2(60),
  emitente_cep            VARCHAR2(10),
  emitente_uf             VARCHAR2(2),
  emitente_fone           VARCHAR2(20),
  emitente_email          VARCHAR2(100),
  total_quantidade_cte    NUMBER(6),
  total_quantidade_ct     NUMBER(6),
  total_quantidade_nfe    NUMBER(6),
  total_quantidade_nf     NUMBER(6),
  total_valor_mercadoria_transp NUMBER(15,2),
  total_unidade_medida_carga VARCHAR2(2),
  total_peso_bruto_carga  NUMBER(15,4),
  informacao_fisco        VARCHAR2(2000),
  informacao_complementar VARCHAR2(4000),
  tipo_carga              NUMBER(2),
  produto_predominante    VARCHAR2(120),
  cean                    VARCHAR2(14),
  id_classificacao_fiscal NUMBER(10),
  cep_inicial             VARCHAR2(10),
  cep_final               VARCHAR2(10),
  rntrc                   VARCHAR2(8),
  -- SITUACAO_MDFE: "D" typing, "P" processing, "A" authorised, "C" cancelled, "G" denied,
  -- "E" closed; FORMA_EMISSAO 1 normal, 2 contingency. What the server's answers write.
  situacao_mdfe           VARCHAR2(1),
  forma_emissao           NUMBER(1),
  contingencia_data       DATE,
  contingencia_justificativa VARCHAR2(256),
  usuario_transmissao     VARCHAR2(30),
  data_autorizacao        DATE,
  numero_protocolo        VARCHAR2(20),
  data_encerramento       DATE,
  numero_protocolo_encerramento VARCHAR2(20),
  usuario_encerramento    VARCHAR2(30),
  usuario_cancelamento    VARCHAR2(30),
  data_cancelamento       DATE,
  numero_protocolo_cancelamento VARCHAR2(20),
  justificativa_cancelamento VARCHAR2(255),
  -- The issuer's entity (its e-mail addresses receive the manifest).
  emitente_id_entidade    NUMBER(10),
  xml_cancelamento        CLOB,
  arquivo_mdfe            CLOB,
  arquivo_tx2             CLOB
);
CREATE SEQUENCE torka_fis.sq_mdfe_numero_lote START WITH 1 INCREMENT BY 1;
CREATE TABLE torka_fis.mdfe_veiculo (
  id_mdfe_veiculo        NUMBER(15) NOT NULL PRIMARY KEY,
  id_mdfe                NUMBER(15) NOT NULL,
  ordem                  NUMBER(1) NOT NULL,
  codigo                 VARCHAR2(10),
  placa                  VARCHAR2(7),
  tara                   NUMBER(6),
  capacidadekg           NUMBER(6),
  capacidadem3           NUMBER(3),
  -- Not 0: the vehicle belongs to someone else (type "F" person, "J" company).
  outro_proprietario     NUMBER(1),
  proprietario_tipo      VARCHAR2(1),
  proprietario_cpf_cnpj  VARCHAR2(14),
  proprietario_rntc      VARCHAR2(8),
  proprietario_nome      VARCHAR2(60),
  proprietario_ie        VARCHAR2(14),
  proprietario_uf        VARCHAR2(2),
  tipo_rodado            VARCHAR2(2),
  tipo_carroceria        VARCHAR2(2),
  uf                     VARCHAR2(2)
);
CREATE UNIQUE INDEX torka_fis.ux_mdfe_veiculo ON torka_fis.mdfe_veiculo (id_mdfe, ordem);
CREATE TABLE torka_fis.mdfe_local_carregamento (
  id_mdfe_local_carregamento NUMBER(15) NOT NULL PRIMARY KEY,
  id_mdfe                NUMBER(15) NOT NULL,
  municipio_codigo       NUMBER(7),
  municipio_nome         VARCHAR2(100)
);
CREATE TABLE torka_fis.mdfe_uf_percurso (
  id_mdfe_uf_percurso    NUMBER(15) NOT NULL PRIMARY KEY,
  id_mdfe                NUMBER(15) NOT NULL,
  uf                     VARCHAR2(2)
);
-- MODELO_TIPO: 1 CT-e, 2 paper CT, 3 NF-e, 4 paper NF.
CREATE TABLE torka_fis.mdfe_documento (
  id_mdfe_documento      NUMBER(15) NOT NULL PRIMARY KEY,
  id_mdfe                NUMBER(15) NOT NULL,
  modelo_tipo            NUMBER(1) NOT NULL,
  municipio_descarregamento_id NUMBER(10),
  id_cte                 NUMBER(15),
  id_nota_fiscal         NUMBER(15),
  chave_acesso           VARCHAR2(44),
  numero_documento       NUMBER(10),
  serie                  VARCHAR2(5),
  data_emissao           DATE,
  valor_total_carga      NUMBER(15,2),
  emitente_cnpj          VARCHAR2(14),
  emitente_pin_suframa   VARCHAR2(9),
  -- The consignee of a document linked to no CT-e or NF-e of ours.
  destinatario_id_entidade NUMBER(10)
);
CREATE INDEX torka_fis.ix_mdfe_documento ON torka_fis.mdfe_documento (id_mdfe, modelo_tipo);
CREATE TABLE torka_fis.mdfe_lacre (
  id_mdfe_lacre          NUMBER(15) NOT NULL PRIMARY KEY,
  id_mdfe                NUMBER(15) NOT NULL,
  lacre                  VARCHAR2(20)
);
-- Drivers: those of the manifest and those added on the road (with their entity).
CREATE SEQUENCE torka_fis.sq_mdfe_motorista START WITH 1000 INCREMENT BY 1;
CREATE TABLE torka_fis.mdfe_motorista (
  id_mdfe_motorista      NUMBER(15) NOT NULL PRIMARY KEY,
  id_mdfe                NUMBER(15) NOT NULL,
  id_entidade            NUMBER(10),
  nome                   VARCHAR2(60),
  cpf                    VARCHAR2(11)
);
CREATE TABLE torka_fis.mdfe_vale_pedagio (
  id_mdfe_vale_pedagio   NUMBER(15) NOT NULL PRIMARY KEY,
  id_mdfe                NUMBER(15) NOT NULL,
  vale_pedagio_fornecedor_cnpj VARCHAR2(14),
  vale_pedagio_responsavel_cnpj VARCHAR2(14),
  vale_pedagio_num_comprovante VARCHAR2(20),
  valor                  NUMBER(15,2),
  tipo                   VARCHAR2(2),
  combinacao_veicular    NUMBER(2)
);
CREATE TABLE torka_fis.mdfe_ciot (
  id_mdfe_ciot           NUMBER(15) NOT NULL PRIMARY KEY,
  id_mdfe                NUMBER(15) NOT NULL,
  registro_ciot          VARCHAR2(12),
  cnpj_responsavel_ciot  VARCHAR2(14)
);
CREATE TABLE torka_fis.mdfe_contratante (
  id_mdfe_contratante    NUMBER(15) NOT NULL PRIMARY KEY,
  id_mdfe                NUMBER(15) NOT NULL,
  cpf_contratante        VARCHAR2(11),
  cnpj_contratante       VARCHAR2(14),
  nome_contratante       VARCHAR2(60),
  id_estrangeiro         VARCHAR2(20),
  numero_contrato        VARCHAR2(20),
  valor_global_contrato  NUMBER(15,2)
);
-- RESPONSAVEL_SEGURO: 1 issuer, 2 hiring party; 4 and 5 are the older codes of the same two.
CREATE TABLE torka_fis.mdfe_seguro (
  id_mdfe_seguro         NUMBER(15) NOT NULL PRIMARY KEY,
  id_mdfe                NUMBER(15) NOT NULL,
  responsavel_seguro     NUMBER(1),
  cnpj_responsavel       VARCHAR2(14),
  nome_seguradora        VARCHAR2(30),
  cnpj_seguradora        VARCHAR2(14),
  numero_apolice         VARCHAR2(20)
);
CREATE TABLE torka_fis.mdfe_seguro_averbacao (
  id_mdfe_seguro_averbacao NUMBER(15) NOT NULL PRIMARY KEY,
  id_mdfe_seguro         NUMBER(15) NOT NULL,
  numero_averbacao       VARCHAR2(40)
);
-- TIPO_PAGAMENTO: 0 in cash, 1 in instalments.
CREATE TABLE torka_fis.mdfe_pagamento_frete (
  id_mdfe_pagamento_frete NUMBER(15) NOT NULL PRIMARY KEY,
  id_mdfe                NUMBER(15) NOT NULL,
  id_responsavel_pagamento NUMBER(10),
  valor_contrato         NUMBER(15,2),
  transporte_alto_desempenho NUMBER(1),
  tipo_pagamento         NUMBER(1),
  chave_pix              VARCHAR2(60),
  codigo_banco           VARCHAR2(5),
  agencia                VARCHAR2(10),
  digito_agencia         VARCHAR2(2),
  cnpj_epef              VARCHAR2(14),
  valor_adiantamento     NUMBER(15,2),
  permite_antecipar_adiantamento NUMBER(1),
  antecipacao_parcela    NUMBER(1)
);
CREATE TABLE torka_fis.mdfe_pagamento_prazo (
  id_mdfe_pagamento_prazo NUMBER(15) NOT NULL PRIMARY KEY,
  id_mdfe_pagamento_frete NUMBER(15) NOT NULL,
  data_vencimento        DATE,
  valor_contrato         NUMBER(15,2)
);
CREATE TABLE torka_fis.mdfe_componentes_pag_frete (
  id_mdfe_componentes_pag_frete NUMBER(15) NOT NULL PRIMARY KEY,
  id_mdfe_pagamento_frete NUMBER(15) NOT NULL,
  tipo_componente        NUMBER(2),
  valor_componente       NUMBER(15,2)
);
-- The freight components the authority knows (01 toll, 02 lodging, 03 fuel, 99 others).
CREATE TABLE torka_fis.tipo_componente_frete (
  codigo                 NUMBER(2) NOT NULL PRIMARY KEY,
  descricao              VARCHAR2(60)
);
INSERT INTO torka_fis.tipo_componente_frete (codigo, descricao) VALUES (1, 'Vale Pedágio');
INSERT INTO torka_fis.tipo_componente_frete (codigo, descricao) VALUES (2, 'Impostos, taxas e contribuições');
INSERT INTO torka_fis.tipo_componente_frete (codigo, descricao) VALUES (3, 'Despesas (bancárias, meios de pagamento, outras)');
INSERT INTO torka_fis.tipo_componente_frete (codigo, descricao) VALUES (99, 'Outros');
CREATE VIEW torka_fis.v_tipo_componente_frete AS SELECT codigo, descricao FROM torka_fis.tipo_componente_frete;
CREATE VIEW torka_fis.v_mdfe AS
SELECT m.*,
  v1.codigo veiculo1_codigo, v1.placa veiculo1_placa, v1.tara veiculo1_tara,
  v1.capacidadekg veiculo1_capacidadekg, v1.capacidadem3 veiculo1_capacidadem3, v1.outro_proprietario veiculo1_outro_proprietario,
  v1.proprietario_tipo veiculo1_proprietario_tipo, v1.proprietario_cpf_cnpj veiculo1_proprietario_cpf_cnpj, v1.proprietario_rntc veiculo1_proprietario_rntc,
  v1.proprietario_nome veiculo1_proprietario_nome, v1.proprietario_ie veiculo1_proprietario_ie, v1.proprietario_uf veiculo1_proprietario_uf,
  v1.tipo_rodado veiculo1_tipo_rodado, v1.tipo_carroceria veiculo1_tipo_carroceria, v1.uf veiculo1_uf,
  v2.codigo veiculo2_codigo, v2.placa veiculo2_placa, v2.tara veiculo2_tara,
  v2.capacidadekg veiculo2_capacidadekg, v2.capacidadem3 veiculo2_capacidadem3, v2.outro_proprietario veiculo2_outro_proprietario,
  v2.proprietario_tipo veiculo2_proprietario_tipo, v2.proprietario_cpf_cnpj veiculo2_proprietario_cpf_cnpj, v2.proprietario_rntc veiculo2_proprietario_rntc,
  v2.proprietario_nome veiculo2_proprietario_nome, v2.proprietario_ie veiculo2_proprietario_ie, v2.proprietario_uf veiculo2_proprietario_uf,
  v2.tipo_rodado veiculo2_tipo_rodado, v2.tipo_carroceria veiculo2_tipo_carroceria, v2.uf veiculo2_uf,
  v3.codigo veiculo3_codigo, v3.placa veiculo3_placa, v3.tara veiculo3_tara,
  v3.capacidadekg veiculo3_capacidadekg, v3.capacidadem3 veiculo3_capacidadem3, v3.outro_proprietario veiculo3_outro_proprietario,
  v3.proprietario_tipo veiculo3_proprietario_tipo, v3.proprietario_cpf_cnpj veiculo3_proprietario_cpf_cnpj, v3.proprietario_rntc veiculo3_proprietario_rntc,
  v3.proprietario_nome veiculo3_proprietario_nome, v3.proprietario_ie veiculo3_proprietario_ie, v3.proprietario_uf veiculo3_proprietario_uf,
  v3.tipo_rodado veiculo3_tipo_rodado, v3.tipo_carroceria veiculo3_tipo_carroceria, v3.uf veiculo3_uf,
  v4.codigo veiculo4_codigo, v4.placa veiculo4_placa, v4.tara veiculo4_tara,
  v4.capacidadekg veiculo4_capacidadekg, v4.capacidadem3 veiculo4_capacidadem3, v4.outro_proprietario veiculo4_outro_proprietario,
  v4.proprietario_tipo veiculo4_proprietario_tipo, v4.proprietario_cpf_cnpj veiculo4_proprietario_cpf_cnpj, v4.proprietario_rntc veiculo4_proprietario_rntc,
  v4.proprietario_nome veiculo4_proprietario_nome, v4.proprietario_ie veiculo4_proprietario_ie, v4.proprietario_uf veiculo4_proprietario_uf,
  v4.tipo_rodado veiculo4_tipo_rodado, v4.tipo_carroceria veiculo4_tipo_carroceria, v4.uf veiculo4_uf
FROM torka_fis.mdfe m
  LEFT JOIN torka_fis.mdfe_veiculo v1 ON v1.id_mdfe = m.id_mdfe AND v1.ordem = 1
  LEFT JOIN torka_fis.mdfe_veiculo v2 ON v2.id_mdfe = m.id_mdfe AND v2.ordem = 2
  LEFT JOIN torka_fis.mdfe_veiculo v3 ON v3.id_mdfe = m.id_mdfe AND v3.ordem = 3
  LEFT JOIN torka_fis.mdfe_veiculo v4 ON v4.id_mdfe = m.id_mdfe AND v4.ordem = 4;
