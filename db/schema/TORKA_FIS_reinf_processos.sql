-- TORKA_FIS: the judicial and administrative processes that suspend a contribution (EFD-Reinf),
-- by company and validity, and their types.
CREATE TABLE torka_fis.reinf_processo (
  id_reinf_processo     NUMBER(10) NOT NULL PRIMARY KEY,
  numero_processo       VARCHAR2(30),
  codigo_empresa        NUMBER(5),
  codigo_tipo_processo  NUMBER(2),
  inicio_validade       DATE,
  fim_validade          DATE
);
CREATE TABLE torka_fis.reinf_tipo_processo (
  codigo     NUMBER(2) NOT NULL PRIMARY KEY,
  descricao  VARCHAR2(60)
);
CREATE VIEW torka_fis.v_reinf_tipo_processo AS SELECT codigo, descricao FROM torka_fis.reinf_tipo_processo;
