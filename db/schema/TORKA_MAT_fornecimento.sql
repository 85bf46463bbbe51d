-- TORKA_MAT: what a supplier delivers: the material groups of each family, the families and
-- groups of a supplier, and the materials with the supplier's own code for them.
CREATE TABLE torka_mat.grupo (
  codigo_familia  NUMBER(10) NOT NULL,
  codigo_grupo    NUMBER(10) NOT NULL,
  nome            VARCHAR2(100),
  -- 1: the group is in use (offered when a supplier's families and groups are added).
  ativo           NUMBER(1) DEFAULT 1
);

CREATE TABLE torka_mat.grupo_fornecedor (
  codigo_fornecedor  NUMBER(10) NOT NULL,
  codigo_familia     NUMBER(10) NOT NULL,
  codigo_grupo       NUMBER(10) NOT NULL
);
-- A family and group once per supplier.
CREATE UNIQUE INDEX torka_mat.mat0148_0005 ON grupo_fornecedor (codigo_fornecedor, codigo_familia, codigo_grupo);

CREATE SEQUENCE torka_mat.sq_material_fornecedor START WITH 1 INCREMENT BY 1;
CREATE TABLE torka_mat.material_fornecedor (
  sequencial_material_fornecedor  NUMBER(10) NOT NULL PRIMARY KEY,
  codigo_fornecedor               NUMBER(10),
  codigo_material                 NUMBER(10),
  codigo_unidade_medida           VARCHAR2(6),
  codigo_material_fornecedor      VARCHAR2(30),
  descricao                       VARCHAR2(200),
  -- The supplier's own classification of the material (free texts).
  categoria                       VARCHAR2(60),
  subcategoria                    VARCHAR2(60),
  grupo                           VARCHAR2(60),
  subgrupo                        VARCHAR2(60)
);
CREATE INDEX torka_mat.ix_material_fornecedor ON torka_mat.material_fornecedor (codigo_fornecedor, codigo_material);

-- The materials a supplier delivers with the material's own family, group and name.
CREATE VIEW torka_mat.v_material_fornecedor AS
  SELECT mf.sequencial_material_fornecedor, mf.codigo_fornecedor, mf.codigo_material, mf.codigo_unidade_medida,
         mf.codigo_material_fornecedor, mf.descricao, mf.categoria, mf.subcategoria, mf.grupo, mf.subgrupo,
         m.codigo_familia codigo_familia_material, m.codigo_grupo codigo_grupo_material, m.nome_material
    FROM torka_mat.material_fornecedor mf JOIN torka_mat.material m ON m.codigo_material = mf.codigo_material;
