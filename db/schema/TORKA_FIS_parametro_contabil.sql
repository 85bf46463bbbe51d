-- TORKA_FIS: accounting switches, one row per name ("p$..."), with a number and a text.
CREATE TABLE torka_fis.parametro_contabil (
  nome      VARCHAR2(60) NOT NULL PRIMARY KEY,
  valor_n   NUMBER,
  valor_c   VARCHAR2(200)
);
