-- TORKA_MAT: the host ERP's materials tables that the library reads.

-- Materials with their unit of measure, family and stock levels.
CREATE TABLE torka_mat.material (
  codigo_material  NUMBER(10) NOT NULL PRIMARY KEY,
  unidade_medida   VARCHAR2(6),
  nome_material    VARCHAR2(200),
  codigo_familia   NUMBER(10),
  estoque_minimo   NUMBER(15,4),
  lead_time        NUMBER(5)
);

-- States and the region each belongs to.
CREATE TABLE torka_mat.estado (
  uf                VARCHAR2(2) NOT NULL PRIMARY KEY,
  codigo_regiao_uf  VARCHAR2(10),
  nome              VARCHAR2(60)
);

-- The integration console: each outside API and its named resources.
CREATE TABLE torka_mat.integracao_api (
  id_integracao_api  NUMBER(10) NOT NULL PRIMARY KEY,
  nome               VARCHAR2(100),
  url                VARCHAR2(500)
);

CREATE TABLE torka_mat.integracao_recurso (
  id_integracao_recurso  NUMBER(10) NOT NULL PRIMARY KEY,
  id_integracao_api      NUMBER(10) NOT NULL,
  nome_recurso           VARCHAR2(100)
);
