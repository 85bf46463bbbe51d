-- TORKA_MAT: the purchase invoices behind payable titles and the purchase
-- orders delivered against them, as the approval worklist reads them.
CREATE TABLE torka_mat.nota_entrada (
  sequencial_nota_entrada  NUMBER(15) NOT NULL PRIMARY KEY,
  codigo_empresa           NUMBER(5),
  data_livro               DATE,
  situacao                 VARCHAR2(1),
  id_categoria             NUMBER(10),
  codigo_fornecedor        NUMBER(10),
  data_entrada             DATE
);

CREATE TABLE torka_mat.categoria_nota_entrada (
  id_categoria                   NUMBER(10) NOT NULL PRIMARY KEY,
  descricao                      VARCHAR2(60),
  concat_desc_serv_aprov_titulo  NUMBER(1)
);

CREATE TABLE torka_mat.item_nota_entrada (
  sequencial_nota_entrada  NUMBER(15) NOT NULL,
  codigo_material          NUMBER(10),
  quantidade               NUMBER(15,4),
  valor_unitario           NUMBER(15,4)
);

CREATE TABLE torka_mat.ordem_compra_entregue (
  ano_ordem_compra         NUMBER(4),
  numero_ordem_compra      NUMBER(10),
  sequencial_nota_entrada  NUMBER(15)
);
