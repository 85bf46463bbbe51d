-- The fiscal books' parameters of a company: here whether the NF-e carries the presumed
-- credit group (cCredPresumido) of its items.
CREATE TABLE torka_fis.parametro_livros (
  codigo_empresa                  NUMBER(5) NOT NULL PRIMARY KEY,
  envia_grupo_cred_presumido_xml  NUMBER(1)
);
