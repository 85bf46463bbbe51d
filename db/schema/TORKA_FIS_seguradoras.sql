-- Insurers (the carriers' cargo policies name them).
CREATE TABLE torka_fis.seguradora (
  id_seguradora  NUMBER(10) NOT NULL PRIMARY KEY,
  nome           VARCHAR2(100)
);

