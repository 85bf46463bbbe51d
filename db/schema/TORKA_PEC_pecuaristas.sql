-- TORKA_PEC: the rancher role of an entity (the farm's documents, FUNRURAL rule and reserved
-- slaughter lots), its signature cards, its documents exchanged with the livestock
-- traceability service, its links to the contribution-suspending judicial processes, and the
-- livestock-advisor role with its commission types.
CREATE SEQUENCE torka_pec.sq_pecuarista START WITH 1 INCREMENT BY 1;
CREATE TABLE torka_pec.pecuarista (
  id_pecuarista             NUMBER(10) NOT NULL PRIMARY KEY,
  id_entidade               NUMBER(10) NOT NULL UNIQUE,
  cpf_cnpj                  VARCHAR2(20),
  destaca_funrural          NUMBER(1),
  possui_cnpj               NUMBER(1),
  cnpj                      VARCHAR2(20),
  utiliza_cnpj_sefaz        NUMBER(1),
  tipo_pessoa               VARCHAR2(1),
  previdencia_contribuicao  VARCHAR2(2),
  nr_lote_inicial           NUMBER(10),
  nr_lote_final             NUMBER(10),
  incidencia_funrural       VARCHAR2(1),
  aliquota_funrural         NUMBER(7,2),
  -- The rancher's id at the livestock-traceability service.
  id_integracao             NUMBER(15)
);

CREATE SEQUENCE torka_pec.sq_pecuarista_assinatura START WITH 1 INCREMENT BY 1;
CREATE TABLE torka_pec.pecuarista_assinatura (
  id_pecuarista_assinatura   NUMBER(10) NOT NULL PRIMARY KEY,
  id_pecuarista              NUMBER(10) NOT NULL,
  usuario                    VARCHAR2(30),
  data_inclusao              DATE,
  data_vigencia              DATE,
  cartao_assinatura_nome     VARCHAR2(255),
  cartao_assinatura_arquivo  BLOB
);

CREATE SEQUENCE torka_pec.sq_pecuarista_documentos START WITH 1 INCREMENT BY 1;
CREATE TABLE torka_pec.pecuarista_documentos (
  id_pecuarista_documentos  NUMBER(10) NOT NULL PRIMARY KEY,
  id_pecuarista             NUMBER(10) NOT NULL,
  descricao                 VARCHAR2(200),
  tipo                      NUMBER(5),
  data_validade             DATE,
  url_retorno_niceplanet    VARCHAR2(1000),
  id_integracao             NUMBER(10) DEFAULT 0,
  resultado                 NUMBER(5),
  data_emissao_certidao     DATE,
  excluido                  NUMBER(1) DEFAULT 0,
  arquivo                   BLOB,
  nome_arquivo              VARCHAR2(255)
);

-- The document types and results the traceability service knows, and the social-security
-- indicators of a cattle acquisition.
CREATE TABLE torka_pec.tipo_doc_pecuarista (
  codigo     NUMBER(5) NOT NULL PRIMARY KEY,
  descricao  VARCHAR2(100)
);
CREATE VIEW torka_pec.v_tipo_doc_pecuarista_smgeo AS SELECT codigo, descricao FROM torka_pec.tipo_doc_pecuarista;
CREATE TABLE torka_pec.result_doc_pecuarista (
  codigo     NUMBER(5) NOT NULL PRIMARY KEY,
  descricao  VARCHAR2(100)
);
CREATE VIEW torka_pec.v_result_doc_pecuarista_smgeo AS SELECT codigo, descricao FROM torka_pec.result_doc_pecuarista;
CREATE TABLE torka_pec.indicador_aquisicao_pec (
  codigo     VARCHAR2(2) NOT NULL PRIMARY KEY,
  descricao  VARCHAR2(100)
);
CREATE VIEW torka_pec.v_indicador_aquisicao_pec AS SELECT codigo, descricao FROM torka_pec.indicador_aquisicao_pec;

CREATE SEQUENCE torka_pec.sq_pecuarista_proc_judicial START WITH 1 INCREMENT BY 1;
CREATE TABLE torka_pec.pecuarista_processo_judicial (
  id_pecuarista_proc_judicial  NUMBER(10) NOT NULL PRIMARY KEY,
  id_pecuarista                NUMBER(10) NOT NULL,
  id_reinf_processo            NUMBER(10) NOT NULL,
  UNIQUE (id_pecuarista, id_reinf_processo)
);

CREATE TABLE torka_pec.tipo_comissao (
  id_tipo_comissao  NUMBER(10) NOT NULL PRIMARY KEY,
  descricao         VARCHAR2(100)
);
CREATE SEQUENCE torka_pec.sq_assessor_pecuario START WITH 1 INCREMENT BY 1;
CREATE TABLE torka_pec.assessor_pecuario (
  id_assessor_pecuario         NUMBER(10) NOT NULL PRIMARY KEY,
  id_entidade                  NUMBER(10) NOT NULL UNIQUE,
  id_tipo_comissao             NUMBER(10),
  id_tipo_fechamento_comissao  NUMBER(10)
);
