-- The items of a sales order; DESCONTO_CONTRATUAL is the item's discount of a commercial
-- agreement (a duplicata of such an order with a rebate instruction says so).
CREATE TABLE torka_ven.item_pedido (
  sequencial_item_pedido  NUMBER(15) NOT NULL PRIMARY KEY,
  sequencial_pedido       NUMBER(15) NOT NULL,
  desconto_contratual     NUMBER(7,4)
);
