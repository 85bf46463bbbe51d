-- TORKA_MAT: the supplier types a supplier is classified by (the type of code 0 is the one a
-- supplier without a typed type gets) and the layouts of the purchase order sent to a supplier.
CREATE TABLE torka_mat.tipo_fornecedor (
  id_tipo_fornecedor      NUMBER(10) NOT NULL PRIMARY KEY,
  codigo_tipo_fornecedor  NUMBER(10) NOT NULL,
  descricao               VARCHAR2(100)
);
CREATE TABLE torka_mat.layout_ordem_compra (
  id_layout_ordem_compra  NUMBER(10) NOT NULL PRIMARY KEY,
  descricao               VARCHAR2(100)
);
