-- TORKA_FIN: the keys of the payment modalities of payables and the settlements
-- that name the modality they paid.
CREATE SEQUENCE torka_fin.sq_titulo_pagar_modalidade START WITH 1 INCREMENT BY 1;

-- Settlement of a payable title, tied to the modality it paid when it came from one.
CREATE TABLE torka_fin.pagamento_titulo (
  sequencial_pagamento_titulo  NUMBER(15) NOT NULL PRIMARY KEY,
  sequencial_titulo_pagar      NUMBER(15),
  id_titulo_pagar_modalidade   NUMBER(15),
  data_pagamento               DATE,
  valor                        NUMBER(15,2),
  -- The bank movement (a cheque, a debit) that paid it and the net value paid; the payables
  -- list shows the movement's account and document.
  sequencial_movimento_bancario NUMBER(10),
  valor_liquido                NUMBER(15,2)
);
CREATE INDEX torka_fin.pagamento_titulo_modal ON pagamento_titulo (id_titulo_pagar_modalidade);
CREATE INDEX torka_fin.pagamento_titulo_titulo ON pagamento_titulo (sequencial_titulo_pagar);
