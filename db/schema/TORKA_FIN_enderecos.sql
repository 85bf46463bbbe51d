-- TORKA_FIN: the installation's own postal-code tables. A postal code names its city by the
-- city's key (CEP.CODIGO_CIDADE = CIDADE.ID_CIDADE); CIDADE.CODIGO is the city's official
-- municipality code.
CREATE TABLE torka_fin.cidade (
  id_cidade  NUMBER(10) NOT NULL PRIMARY KEY,
  codigo     NUMBER(10),
  descricao  VARCHAR2(60),
  uf         VARCHAR2(2),
  codigo_municipio_ibge  VARCHAR2(7)
);

CREATE TABLE torka_fin.cep (
  cep            VARCHAR2(10) NOT NULL PRIMARY KEY,
  logradouro     VARCHAR2(100),
  bairro         VARCHAR2(60),
  codigo_cidade  NUMBER(10)
);
