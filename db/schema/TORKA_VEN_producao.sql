-- Production: the production tables (a cutting, 'C', or a deboning), their production
-- orders and items, the deboning weighings, the product receptions of purchase invoices and
-- the stock movements; what the stock reclassification sent to the webhooks reads.

-- The EFD item types a material may have.
CREATE TABLE torka_fis.tipo_item_efd (
  id_tipo_item_efd  NUMBER(10) NOT NULL PRIMARY KEY,
  codigo            VARCHAR2(2),
  descricao         VARCHAR2(100)
);

CREATE TABLE torka_pcp.familia (
  id_familia  NUMBER(10) NOT NULL PRIMARY KEY,
  descricao   VARCHAR2(60)
);

CREATE TABLE torka_pcp.tabela_pcp (
  id_tabela_pcp   NUMBER(15) NOT NULL PRIMARY KEY,
  codigo_empresa  NUMBER(5),
  data_criacao    DATE,
  operacao        VARCHAR2(1),
  id_familia      NUMBER(10)
);

-- The product a production table makes (its raw material, when reclassified), and the
-- slaughter date and SIF of that raw material.
CREATE TABLE torka_pcp.ordem_producao (
  id_ordem_producao   NUMBER(15) NOT NULL PRIMARY KEY,
  id_tabela_pcp       NUMBER(15) NOT NULL,
  sequencial_produto  NUMBER(10),
  data_abate          DATE,
  sif                 VARCHAR2(10)
);
CREATE INDEX torka_pcp.ordem_producao_tabela ON torka_pcp.ordem_producao (id_tabela_pcp);

-- The products a production table turns out.
CREATE TABLE torka_pcp.item_tabela_pcp (
  id_item_tabela_pcp  NUMBER(15) NOT NULL PRIMARY KEY,
  id_tabela_pcp       NUMBER(15),
  sequencial_produto  NUMBER(10),
  -- The plant (SIF) the item was produced under, when not the production order's.
  sif                 NUMBER(10)
);
CREATE INDEX torka_pcp.item_tabela_pcp_tabela ON torka_pcp.item_tabela_pcp (id_tabela_pcp);

-- The weighings of a deboning production order: the box deboned (a quartered one) and
-- its slaughter record.
CREATE TABLE torka_pec.pesagem_desossa (
  id_pesagem_desossa       NUMBER(15) NOT NULL PRIMARY KEY,
  id_ordem_producao        NUMBER(15),
  data_movimento           DATE,
  peso                     NUMBER(15,3),
  sequencial_lote_entrada  NUMBER(15),
  id_registro_abate        NUMBER(15)
);

-- The products received with a purchase invoice (by its supplier, number and series).
CREATE TABLE torka_ven.recepcao_produto (
  id_recepcao_produto  NUMBER(15) NOT NULL PRIMARY KEY,
  codigo_fornecedor    NUMBER(10),
  nota_entrada         NUMBER(10),
  serie                VARCHAR2(5),
  -- A physical receipt of goods that came back ('N'), its company, date, closing and the exit
  -- invoice they had left with (the NF-e cancellation asks for a closed one).
  tipo_recepcao        VARCHAR2(1),
  codigo_empresa       NUMBER(5),
  data_recepcao        DATE,
  data_encerramento    DATE,
  sequencial_nota_saida NUMBER(15)
);

CREATE TABLE torka_ven.item_recepcao_produto (
  id_item_recepcao_produto  NUMBER(15) NOT NULL PRIMARY KEY,
  id_recepcao_produto       NUMBER(15) NOT NULL,
  sequencial_produto        NUMBER(10),
  codigo_almoxarifado       NUMBER(10),
  quantidade                NUMBER(15,3),
  peso                      NUMBER(15,3),
  data_abate                DATE,
  sif                       VARCHAR2(10)
);

-- The kinds of stock movement (classification R: reclassification).
CREATE TABLE torka_ven.tipo_movimento (
  id_tipo_movimento  NUMBER(10) NOT NULL PRIMARY KEY,
  descricao          VARCHAR2(60),
  classificacao      VARCHAR2(1)
);

-- The stock movements of the products: entries ('E') and exits ('S'), in units and in
-- weight, of a kind, a document and, for a deboning, its weighing.
CREATE TABLE torka_ven.conta_corrente_produto (
  seq_conta_corrente   NUMBER(15) NOT NULL PRIMARY KEY,
  sequencial_produto   NUMBER(10),
  codigo_almoxarifado  NUMBER(10),
  operacao             VARCHAR2(1),
  quantidade           NUMBER(15,3),
  quantidade_peso      NUMBER(15,3),
  id_tipo_movimento    NUMBER(10),
  documento            NUMBER(15),
  id_pesagem_desossa   NUMBER(15)
);
