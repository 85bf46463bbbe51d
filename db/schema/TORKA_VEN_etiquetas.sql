-- TORKA_VEN: the label transfer between orders. A shipped box (ITEM_PEDIDO_LOTE) moves from
-- an item of one order to an item of another, in this database or in the master database
-- reached by the link MASTER; each move is recorded in CONTROLE_ETIQUETA, and a box moved
-- back to the order it came from loses its row. Also what the move reads: the reception
-- consistency of a box, the similar-product groups and the SIF of the box's lot.
CREATE SEQUENCE torka_ven.sq_item_pedido_lote START WITH 1 INCREMENT BY 1;
CREATE UNIQUE INDEX torka_ven.item_pedido_lote_id ON torka_ven.item_pedido_lote (id_item_pedido_lote);
CREATE INDEX torka_ven.item_pedido_lote_item ON torka_ven.item_pedido_lote (sequencial_item_pedido);

CREATE SEQUENCE torka_ven.sq_controle_etiqueta START WITH 1 INCREMENT BY 1;
CREATE TABLE torka_ven.controle_etiqueta (
  id_controle_etiqueta       NUMBER(15) NOT NULL PRIMARY KEY,
  numero_caixa               VARCHAR2(30),
  sequencial_pedido_origem   NUMBER(15),
  sequencial_pedido_destino  NUMBER(15),
  data_transferencia         DATE,
  usuario_transferencia      VARCHAR2(30)
);
CREATE INDEX torka_ven.controle_etiqueta_caixa ON torka_ven.controle_etiqueta (numero_caixa);

-- The reception consistency of a box; a box received from another plant of the group names
-- its received item and the company it came from (CODIGO_EMPRESA_ORIGEM).
CREATE TABLE torka_ven.consistencia_item_recepcao (
  id_consistencia_item_recepcao  NUMBER(15) NOT NULL PRIMARY KEY,
  sequencial_pedido              NUMBER(15),
  numero_caixa                   VARCHAR2(30),
  id_item_pedido_lote            NUMBER(15),
  id_item_recepcao_produto       NUMBER(15),
  codigo_empresa_origem          NUMBER(5)
);

-- Products sold in place of one another: the product and the one it replaces.
CREATE TABLE torka_ven.grupo_produto (
  id_grupo_produto     NUMBER(10) NOT NULL PRIMARY KEY,
  sequencial_produto   NUMBER(10),
  produto_substituido  NUMBER(10)
);

