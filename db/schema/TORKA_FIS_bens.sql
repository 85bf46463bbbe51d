-- TORKA_FIS: the assets an item's cost-object share may be spent on (a fleet vehicle,
-- TORKA_FRO.EQUIPAMENTO, or an industrial object, TORKA_MAN.OBJETO_INDUSTRIA, by ID_BEM), with
-- the cost object they are charged to.
CREATE TABLE torka_fis.bem (
  id_bem               NUMBER(10) NOT NULL PRIMARY KEY,
  codigo_bem           NUMBER(10),
  descricao            VARCHAR2(100),
  codigo_empresa       NUMBER(5),
  codigo_objeto_custo  NUMBER(10)
);
CREATE INDEX torka_fis.bem_codigo ON bem (codigo_bem);
