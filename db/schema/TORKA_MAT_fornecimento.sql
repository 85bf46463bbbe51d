-- TORKA_MAT: what a supplier delivers: the material groups of each family, the families and
-- groups of a supplier, and the materials with the supplier's own code for them.
CREATE TABLE torka_mat.grupo (
  codigo_familia  NUMBER(10) NOT NULL,
  codigo_grupo    NUMBER(10) NOT NULL,
  nome            VARCHAR2(100)
);

CREATE TABLE torka_mat.grupo_fornecedor (
  codigo_fornecedor  NUMBER(10) NOT NULL,
  codigo_familia     NUMBER(10) NOT NULL,
  codigo_grupo       NUMBER(10) NOT NULL
);

CREATE SEQUENCE torka_mat.sq_material_fornecedor START WITH 1 INCREMENT BY 1;
CREATE TABLE torka_mat.material_fornecedor (
  sequencial_material_fornecedor  NUMBER(10) NOT NULL PRIMARY KEY,
  codigo_fornecedor               NUMBER(10),
  codigo_material                 NUMBER(10),
  codigo_unidade_medida           VARCHAR2(6),
  codigo_material_fornecedor      VARCHAR2(30),
  descricao                       VARCHAR2(200)
);
CREATE INDEX torka_mat.ix_material_fornecedor ON torka_mat.material_fornecedor (codigo_fornecedor, codigo_material);
