-- TORKA_FIS: the ICMS ST operation codes of the state's DIEF declaration for entries, which an
-- installation fills from its state's table, and the view the purchase-invoice items list.
CREATE TABLE torka_fis.op_st_dief_entrada (
  codigo     NUMBER(5) NOT NULL PRIMARY KEY,
  descricao  VARCHAR2(100)
);
CREATE VIEW torka_fis.v_op_st_dief_entrada AS SELECT codigo, descricao FROM torka_fis.op_st_dief_entrada;
