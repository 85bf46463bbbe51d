-- TORKA_FRO: the fleet parameters of a company: the material group and family of its fuels.
CREATE TABLE torka_fro.parametro_empresa (
  codigo_empresa              NUMBER(5) NOT NULL PRIMARY KEY,
  codigo_grupo_combustivel    NUMBER(10),
  codigo_familia_combustivel  NUMBER(10)
);
