-- TORKA_MAT: the EFD adjustment codes of a purchase-invoice category per state and purpose
-- ('ID': the relieved ICMS).
CREATE TABLE torka_mat.categoria_ajustes_efd (
  sequencial_categoria_entrada  NUMBER(10) NOT NULL,
  uf                            VARCHAR2(2) NOT NULL,
  finalidade                    VARCHAR2(2) NOT NULL,
  codigo_ajuste                 VARCHAR2(10)
);
