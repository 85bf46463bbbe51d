-- Operation natures of the invoices (a carrier's CTRC inside and outside the state).
CREATE TABLE torka_mat.natureza_operacao (
  codigo_natureza_operacao  NUMBER(10) NOT NULL PRIMARY KEY,
  nome                      VARCHAR2(100)
);
