-- TORKA_MAT: the purchase invoices behind payable titles and the purchase
-- orders delivered against them, as the approval worklist reads them.
CREATE TABLE torka_mat.nota_entrada (
  sequencial_nota_entrada  NUMBER(15) NOT NULL PRIMARY KEY,
  codigo_empresa           NUMBER(5),
  data_livro               DATE,
  situacao                 VARCHAR2(1),
  id_categoria             NUMBER(10),
  codigo_fornecedor        NUMBER(10),
  -- The payables: the invoice's total, its origin ('M' a purchase) and its entry date.
  valor_total              NUMBER(15,2),
  origem                   VARCHAR2(1),
  data_entrada             DATE,
  -- The invoice's number, kind and series as printed.
  nota_entrada             NUMBER(10),
  especie                  VARCHAR2(5),
  serie                    VARCHAR2(5)
);

-- The cost distribution of a purchase invoice, which its payable titles follow.
CREATE TABLE torka_mat.nota_entrada_custo (
  sequencial_nota_entrada  NUMBER(15) NOT NULL,
  codigo_empenho           NUMBER(10) NOT NULL,
  codigo_objeto_custo      NUMBER(10),
  id_historico             NUMBER(10),
  valor                    NUMBER(15,2)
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
-- The approval worklist counts the orders of each title's purchase invoice.
CREATE INDEX torka_mat.ordem_compra_entregue_nota ON ordem_compra_entregue (sequencial_nota_entrada);
