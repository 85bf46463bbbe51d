-- TORKA_FIS: the ledger accounts of suppliers: which accounts are supplier accounts, and the
-- account a supplier is posted to in each company.
CREATE TABLE torka_fis.conta_contabil_fornecedor (
  codigo_conta_contabil  NUMBER(10) NOT NULL
);

CREATE SEQUENCE torka_fis.sq_parametro_fornecedor START WITH 1 INCREMENT BY 1;
CREATE TABLE torka_fis.parametro_fornecedor (
  id_parametro_fornecedor  NUMBER(10) NOT NULL PRIMARY KEY,
  codigo_fornecedor        NUMBER(10),
  codigo_empresa           NUMBER(5),
  codigo_conta_contabil    NUMBER(10)
);
CREATE INDEX torka_fis.ix_parametro_fornecedor ON torka_fis.parametro_fornecedor (codigo_fornecedor);
