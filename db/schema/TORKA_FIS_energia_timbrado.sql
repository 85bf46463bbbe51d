-- The fiscal registers of two kinds of purchase invoice: the connection types and voltage
-- groups of electricity invoices (models 06, 28 and 29), and the stamps (timbrados) that a
-- Paraguayan supplier's invoices carry, each with its validity.
CREATE TABLE torka_fis.tipo_ligacao_energia (
  codigo     NUMBER(2) NOT NULL PRIMARY KEY,
  descricao  VARCHAR2(60)
);
CREATE TABLE torka_fis.grupo_tensao_energia (
  codigo     NUMBER(2) NOT NULL PRIMARY KEY,
  descricao  VARCHAR2(60)
);
CREATE VIEW torka_fis.v_tipo_ligacao AS SELECT codigo, descricao FROM torka_fis.tipo_ligacao_energia;
CREATE VIEW torka_fis.v_grupo_tensao AS SELECT codigo, descricao FROM torka_fis.grupo_tensao_energia;

CREATE TABLE torka_fis.controle_timbrado (
  id_controle_timbrado  NUMBER(10) NOT NULL PRIMARY KEY,
  codigo_fornecedor     NUMBER(10) NOT NULL,
  numero_timbrado       VARCHAR2(20) NOT NULL,
  data_validade         DATE
);
CREATE INDEX torka_fis.controle_timbrado_fornecedor ON controle_timbrado (codigo_fornecedor, numero_timbrado);
