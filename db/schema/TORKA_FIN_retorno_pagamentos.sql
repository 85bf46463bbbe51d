-- TORKA_FIN: the payment tables that the bank return readers look up, and the
-- texts of the banks' occurrence codes shown on the return screen.

-- Payment item of a title in a payment batch; its key is sent to the bank as the
-- payment's own number. RETORNO "O": already returned, not matched again.
CREATE TABLE torka_fin.item_pagamento_eletronico (
  sequencial_item_pagamento   NUMBER(15) NOT NULL PRIMARY KEY,
  sequencial_titulo_pagar     NUMBER(15),
  id_titulo_pagar_modalidade  NUMBER(15),
  retorno                     VARCHAR2(1)
);
CREATE INDEX torka_fin.item_pagamento_eletr_modal ON item_pagamento_eletronico (id_titulo_pagar_modalidade);

-- Transfer item in a payment batch.
CREATE TABLE torka_fin.item_pagamento_transferencia (
  id_item_pagamento_transf    NUMBER(15) NOT NULL PRIMARY KEY,
  retorno                     VARCHAR2(1)
);

-- Payment modality of a payable, found by the bank's tracking code.
CREATE TABLE torka_fin.titulo_pagar_modalidade (
  id_titulo_pagar_modalidade  NUMBER(15) NOT NULL PRIMARY KEY,
  codigo_rastreamento         VARCHAR2(60)
);
CREATE INDEX torka_fin.titulo_pagar_modal_rastreio ON titulo_pagar_modalidade (codigo_rastreamento);

-- Texts of the banks' occurrence codes.
CREATE TABLE torka_fin.ocorrencia_retorno (
  codigo_banco                NUMBER(5) NOT NULL,
  digito_bancario             VARCHAR2(2) NOT NULL,
  descricao                   VARCHAR2(200),
  PRIMARY KEY (codigo_banco, digito_bancario)
);
