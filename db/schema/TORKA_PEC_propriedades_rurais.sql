-- TORKA_PEC: a rancher's rural properties (address, registrations, production system), their
-- distances from the company's plants, their documents (the PDF in ARQUIVO; a document known
-- at the livestock-traceability service is only marked EXCLUIDO), their block history, and
-- the cattle purchase orders with the socio-environmental monitoring requests made at the
-- service (NicePlanet) for the property. Not the cooperative's member properties of
-- TORKA_COOP, which are another table.
CREATE SEQUENCE torka_pec.sq_propriedade_rural START WITH 1 INCREMENT BY 1;
CREATE TABLE torka_pec.propriedade_rural (
  id_propriedade_rural        NUMBER(10) NOT NULL PRIMARY KEY,
  id_entidade                 NUMBER(10),
  descricao                   VARCHAR2(100),
  inscricao_produtor          VARCHAR2(20),
  cep                         VARCHAR2(10),
  endereco                    VARCHAR2(100),
  numero                      VARCHAR2(10),
  bairro                      VARCHAR2(60),
  telefone                    VARCHAR2(20),
  roteiro                     VARCHAR2(2000),
  observacao                  VARCHAR2(2000),
  aliquota_funrural           NUMBER(7,2),
  habilitado_ue               VARCHAR2(1),
  cnpj_propriedade            VARCHAR2(20),
  numero_adepara              VARCHAR2(20),
  caepf                       VARCHAR2(20),
  nirf                        VARCHAR2(20),
  incra                       VARCHAR2(20),
  ccir                        VARCHAR2(20),
  numero_matricula            VARCHAR2(20),
  area_propriedade            NUMBER(15,4),
  tipo_estabelecimento        VARCHAR2(1),
  latitude                    VARCHAR2(30),
  longitude                   VARCHAR2(30),
  municipio_proximo           VARCHAR2(60),
  acesso_propriedade          VARCHAR2(250),
  classificacao_produtor      VARCHAR2(30),
  numero_car                  VARCHAR2(100),
  numero_titulo               VARCHAR2(30),
  numero_inscricao_fundepec   VARCHAR2(30),
  curral_apartacao            VARCHAR2(1),
  embarcadouro                VARCHAR2(1),
  conchos                     VARCHAR2(1),
  insumos                     VARCHAR2(1),
  silos                       VARCHAR2(1),
  maquinas_equipamento        VARCHAR2(1),
  dejetos                     VARCHAR2(1),
  suinocultura                VARCHAR2(1),
  brete_contentacao           VARCHAR2(1),
  instalacao_confinamento     VARCHAR2(1),
  balanca                     VARCHAR2(1),
  farmacia_veterinaria        VARCHAR2(1),
  fabrica_racao               VARCHAR2(1),
  escritorio                  VARCHAR2(1),
  coletores_lixo              VARCHAR2(1),
  avicultura                  VARCHAR2(1),
  pecuaria_cria               VARCHAR2(1),
  pecuaria_recria             VARCHAR2(1),
  pecuaria_engorda            VARCHAR2(1),
  pecuaria_leite              VARCHAR2(1),
  criacao_alimentacao         VARCHAR2(1),
  tipos_aguada                VARCHAR2(1024),
  pastagem                    VARCHAR2(1024),
  tipos_rocada                VARCHAR2(1),
  destino_animal_morto        VARCHAR2(1),
  destino_morto_outros        VARCHAR2(500),
  -- The property's and its rancher link's ids at the traceability service.
  codigo_fazenda_integracao   NUMBER(15),
  id_integracao_vinculo       NUMBER(15)
);

CREATE SEQUENCE torka_pec.sq_propriedade_rural_distancia START WITH 1 INCREMENT BY 1;
CREATE TABLE torka_pec.propriedade_rural_distancia (
  id_propriedade_rural_distancia  NUMBER(10) NOT NULL PRIMARY KEY,
  id_propriedade_rural            NUMBER(10) NOT NULL,
  codigo_empresa                  NUMBER(5),
  distancia_asfalto               NUMBER(10,2),
  distancia_terra                 NUMBER(10,2)
);

-- The document types and subtypes the traceability service knows.
CREATE TABLE torka_pec.tipo_doc_propriedade (
  codigo     NUMBER(5) NOT NULL PRIMARY KEY,
  descricao  VARCHAR2(100)
);
CREATE VIEW torka_pec.v_tipo_doc_propriedade_smgeo AS SELECT codigo, descricao FROM torka_pec.tipo_doc_propriedade;
CREATE TABLE torka_pec.subtipo_doc_propriedade (
  codigo       NUMBER(5) NOT NULL,
  codigo_tipo  NUMBER(5) NOT NULL,
  descricao    VARCHAR2(100),
  PRIMARY KEY (codigo_tipo, codigo)
);
CREATE VIEW torka_pec.v_subtipo_doc_propried_smgeo AS
  SELECT codigo, codigo_tipo, descricao FROM torka_pec.subtipo_doc_propriedade;

CREATE SEQUENCE torka_pec.sq_propriedade_rural_doctos START WITH 1 INCREMENT BY 1;
CREATE TABLE torka_pec.propriedade_rural_documentos (
  id_propriedade_rural_doctos  NUMBER(10) NOT NULL PRIMARY KEY,
  id_propriedade_rural         NUMBER(10) NOT NULL,
  descricao                    VARCHAR2(200),
  tipo                         NUMBER(5),
  sub_tipo                     NUMBER(5),
  numero                       VARCHAR2(60),
  data_validade                DATE,
  url_retorno_niceplanet       VARCHAR2(1000),
  id_integracao                NUMBER(15) DEFAULT 0,
  excluido                     NUMBER(1) DEFAULT 0,
  arquivo                      BLOB,
  nome_arquivo                 VARCHAR2(255)
);

CREATE TABLE torka_pec.historico_bloqueio_propriedade (
  sequencial_historico_bloqueio  NUMBER(10) NOT NULL PRIMARY KEY,
  id_propriedade_rural           NUMBER(10) NOT NULL,
  data                           DATE,
  motivo                         VARCHAR2(500),
  tipo                           VARCHAR2(1),
  usuario                        VARCHAR2(30)
);

-- The company's cattle purchase parameters: the traceability API and the company's unit there.
CREATE TABLE torka_pec.parametro_ordem_compra_gado (
  codigo_empresa              NUMBER(5) NOT NULL PRIMARY KEY,
  niceplanet_id_api           NUMBER(10),
  niceplanet_codigo_unidade   VARCHAR2(30),
  -- 1: the orders carry the ICMS collection guide (TORKA_PEC.ORDEM_COMPRA_GUIA_REC_ICMS).
  informar_guia_recolhimento  NUMBER(1)
);

CREATE TABLE torka_pec.ordem_compra_gado (
  id_ordem_compra_gado      NUMBER(10) NOT NULL PRIMARY KEY,
  id_propriedade_rural      NUMBER(10),
  id_entidade_proprietario  NUMBER(10),
  -- 'CA': cancelled (a purchase invoice names no cancelled order).
  situacao                  VARCHAR2(2)
);

CREATE SEQUENCE torka_pec.sq_ordem_compra_monitoramento START WITH 1 INCREMENT BY 1;
CREATE TABLE torka_pec.ordem_compra_monitoramento (
  id_ordem_compra_monitoramento  NUMBER(10) NOT NULL PRIMARY KEY,
  id_ordem_compra_gado           NUMBER(10),
  id_solicitacao                 VARCHAR2(30),
  data_solicitacao               DATE,
  data_conclusao                 DATE,
  situacao_solicitacao           VARCHAR2(2),
  id_monitoramento               VARCHAR2(30),
  usuario_solicitacao            VARCHAR2(30),
  situacao_monitoramento         VARCHAR2(2),
  mensagem                       VARCHAR2(4000),
  bioma                          VARCHAR2(200),
  latitude                       VARCHAR2(30),
  longitude                      VARCHAR2(30),
  coordenadas_alteradas          VARCHAR2(30),
  parecer                        VARCHAR2(4000),
  tipo_monitoramento             VARCHAR2(100),
  data_monitoramento             DATE,
  anotacoes                      VARCHAR2(4000),
  status                         VARCHAR2(100),
  latitude_decimal               VARCHAR2(30),
  longitude_decimal              VARCHAR2(30),
  id_smba                        VARCHAR2(30),
  comercializacao                VARCHAR2(30),
  data_cadastro_partida          DATE,
  usuario_alteracao_pertida      VARCHAR2(100),
  blockchainhash                 VARCHAR2(200),
  analise_cartografica_compl     VARCHAR2(4000),
  analise_cartografica_parecer   VARCHAR2(4000),
  link_pdf_resultado             VARCHAR2(1000),
  id_propriedade_rural           NUMBER(10)
);
