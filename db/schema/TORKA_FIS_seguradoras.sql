-- Insurers (the carriers' cargo policies name them) and the PIS/COFINS tax situations
-- (OPERACAO E entry, S exit).
CREATE TABLE torka_fis.seguradora (
  id_seguradora  NUMBER(10) NOT NULL PRIMARY KEY,
  nome           VARCHAR2(100)
);

CREATE TABLE torka_fis.situacao_tributaria_pis_cofins (
  codigo_situacao_pis_cofins  VARCHAR2(3) NOT NULL PRIMARY KEY,
  descricao                   VARCHAR2(200),
  operacao                    VARCHAR2(1)
);
