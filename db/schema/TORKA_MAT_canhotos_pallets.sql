-- The delivery stub of an output invoice, numbered when the signed stub comes back from the
-- client; and the pallets an order left with, which its pallet voucher lists.
CREATE TABLE torka_mat.nota_saida_canhoto (
  id_nota_saida_canhoto   NUMBER(15) NOT NULL PRIMARY KEY,
  sequencial_nota_saida   NUMBER(15) NOT NULL,
  numero_canhoto          VARCHAR2(20),
  data_retorno            DATE
);
CREATE INDEX torka_mat.nota_saida_canhoto_nota ON nota_saida_canhoto (sequencial_nota_saida);

CREATE TABLE torka_ven.vale_pallet (
  id_vale_pallet      NUMBER(15) NOT NULL PRIMARY KEY,
  sequencial_pedido   NUMBER(15) NOT NULL,
  tipo_pallet         VARCHAR2(60),
  quantidade          NUMBER(10)
);
CREATE INDEX torka_ven.vale_pallet_pedido ON vale_pallet (sequencial_pedido);
