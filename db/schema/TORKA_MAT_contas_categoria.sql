-- TORKA_MAT: the ledger account a supplier's purchase invoices post to per entry category,
-- optionally with a posting history and for one company only.
CREATE SEQUENCE torka_mat.sq_conta_categoria START WITH 1 INCREMENT BY 1;
CREATE TABLE torka_mat.conta_categoria (
  sequencial_conta_categoria    NUMBER(10) NOT NULL PRIMARY KEY,
  sequencial_categoria_entrada  NUMBER(10) NOT NULL,
  codigo_fornecedor             NUMBER(10) NOT NULL,
  codigo_conta_contabil         NUMBER(10),
  id_historico                  NUMBER(10),
  codigo_empresa                NUMBER(5)
);
-- A category and account once per supplier.
CREATE UNIQUE INDEX torka_mat.mat0135_0001 ON conta_categoria (codigo_fornecedor, sequencial_categoria_entrada, codigo_conta_contabil);
