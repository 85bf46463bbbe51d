-- TORKA_FIN: the installation's own postal-code tables. A postal code names its city by the
-- city's key (CEP.CODIGO_CIDADE = CIDADE.ID_CIDADE); CIDADE.CODIGO is the city's own code
-- (the key itself for a city the postal-code service added), CODIGO_MUNICIPIO_IBGE its
-- official municipality code.
CREATE SEQUENCE torka_fin.sq_cidade START WITH 1000 INCREMENT BY 1;
CREATE TABLE torka_fin.cidade (
  id_cidade              NUMBER(10) NOT NULL PRIMARY KEY,
  codigo                 NUMBER(10),
  descricao              VARCHAR2(60),
  uf                     VARCHAR2(2),
  codigo_municipio_ibge  NUMBER(10),
  -- Where the city lies (the traceability of a rural property sends it).
  latitude               VARCHAR2(20),
  longitude              VARCHAR2(20)
);

CREATE TABLE torka_fin.cep (
  cep            VARCHAR2(10) NOT NULL PRIMARY KEY,
  logradouro     VARCHAR2(100),
  bairro         VARCHAR2(60),
  codigo_cidade  NUMBER(10)
);
