-- TORKA_PEC: the settlements of cattle purchases: the invoices a settlement covers and the
-- payable titles that pay it.
CREATE TABLE torka_pec.acerto (
  id_acerto  NUMBER(15) NOT NULL PRIMARY KEY,
  -- The livestock purchase order settled and whether the settlement is closed.
  id_ordem_compra_gado  NUMBER(15),
  encerrado             NUMBER(1)
);
CREATE TABLE torka_pec.acerto_nota_fiscal (
  id_acerto                NUMBER(15) NOT NULL,
  sequencial_nota_entrada  NUMBER(15) NOT NULL
);
CREATE TABLE torka_pec.acerto_forma_pagamento (
  id_acerto                NUMBER(15) NOT NULL,
  sequencial_titulo_pagar  NUMBER(15)
);
