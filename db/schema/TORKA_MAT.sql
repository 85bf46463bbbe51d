-- TORKA_MAT: the host ERP's materials tables that the library reads.

-- Materials with their unit of measure, family and stock levels.
CREATE TABLE torka_mat.material (
  codigo_material  NUMBER(10) NOT NULL PRIMARY KEY,
  unidade_medida   VARCHAR2(6),
  nome_material    VARCHAR2(200),
  codigo_familia   NUMBER(10),
  -- The group of the family the material belongs to.
  codigo_grupo     NUMBER(10),
  estoque_minimo   NUMBER(15,4),
  lead_time        NUMBER(5),
  -- The material's item type of the EFD (TORKA_FIS.TIPO_ITEM_EFD).
  id_tipo_item_efd NUMBER(10),
  -- 'S' a service; lots and validity dates controlled ('S').
  tipo_material          VARCHAR2(1),
  utiliza_lote_validade  VARCHAR2(1)
);

-- States and the region each belongs to.
CREATE TABLE torka_mat.estado (
  uf                VARCHAR2(2) NOT NULL PRIMARY KEY,
  codigo_regiao_uf  VARCHAR2(10),
  -- The state's code at the tax authority (the first two digits of an NF-e access key).
  codigo_orgao_sefaz NUMBER(2),
  nome              VARCHAR2(60),
  -- The state's time zone (e-document kit settings).
  fuso_horario      VARCHAR2(10)
);

-- The integration console: each outside API (its base address, its credentials and the
-- last access token obtained), its named resources (the path below the base address, the
-- moment and summary of the last logged call) and one log row per logged call. The password
-- and the token are read only by the integration role (grants.sql).
CREATE TABLE torka_mat.integracao_api (
  id_integracao_api            NUMBER(10) NOT NULL PRIMARY KEY,
  nome                         VARCHAR2(100),
  url                          VARCHAR2(500),
  dominio                      VARCHAR2(100),
  usuario                      VARCHAR2(100),
  senha                        VARCHAR2(400),
  token                        VARCHAR2(4000),
  validade_token               DATE,
  id_integracao_api_principal  NUMBER(10)
);

CREATE TABLE torka_mat.integracao_recurso (
  id_integracao_recurso  NUMBER(10) NOT NULL PRIMARY KEY,
  id_integracao_api      NUMBER(10) NOT NULL,
  nome_recurso           VARCHAR2(100),
  stored_procedure       VARCHAR2(500),
  -- "dd/mm/yyyy hh24:mi:ss" on the workstation's clock.
  ponteiro_integracao    VARCHAR2(19),
  ultima_mensagem        VARCHAR2(100),
  frequencia             NUMBER(10),
  id_job                 NUMBER(10),
  resolve_automatico     NUMBER(1)
);

CREATE TABLE torka_mat.integracao_log (
  id_integracao_log      NUMBER(15) NOT NULL PRIMARY KEY,
  id_integracao_recurso  NUMBER(10),
  timestamp_log          DATE,
  identificador          VARCHAR2(200),
  chave                  VARCHAR2(100),
  situacao               VARCHAR2(100),
  json_envio             CLOB,
  json_retorno           CLOB,
  mensagem_retorno       VARCHAR2(4000),
  resolve_integracao     NUMBER(1),
  id_resolve_integracao  NUMBER(15)
);

CREATE SEQUENCE torka_mat.sq_integracao_log START WITH 1 INCREMENT BY 1;
