-- TORKA_MAT: the sanitary inspection agencies a supplier of raw material may be registered at
-- (SIF, SIE, SIM, ...), offered by the supplier editor beside the inspection code.
CREATE TABLE torka_mat.orgao_sanitario (
  codigo     VARCHAR2(10) NOT NULL PRIMARY KEY,
  descricao  VARCHAR2(100)
);
CREATE VIEW torka_mat.v_orgao_sanitario AS SELECT codigo, descricao FROM torka_mat.orgao_sanitario;
