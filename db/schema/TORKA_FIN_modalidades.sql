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
  -- The payment as the title's history and receipts show it: its day, who made it, the
  -- bank movement that paid it (the payables list shows its account and document), the
  -- write-off type, the additions and deductions, the gross and net amounts in the
  -- payment's currency and the rate it was paid at.
  data                           DATE,
  usuario                        VARCHAR2(30),
  data_criacao                   DATE,
  sequencial_movimento_bancario  NUMBER(10),
  codigo_tipo_baixa              NUMBER(3),
  acrescimo1                     NUMBER(15,2),
  acrescimo2                     NUMBER(15,2),
  desconto1                      NUMBER(15,2),
  desconto2                      NUMBER(15,2),
  valor_bruto                    NUMBER(15,2),
  valor_liquido                  NUMBER(15,2),
  moeda_pagamento                NUMBER(5),
  valor_cotacao                  NUMBER(18,6),
  observacao                     VARCHAR2(500)
);
CREATE INDEX torka_fin.pagamento_titulo_modal ON pagamento_titulo (id_titulo_pagar_modalidade);
CREATE INDEX torka_fin.pagamento_titulo_titulo ON pagamento_titulo (sequencial_titulo_pagar);
