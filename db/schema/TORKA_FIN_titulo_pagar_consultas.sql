-- TORKA_FIN: what the payable editor's read-only tabs list beside the title: its electronic
-- payments that were cancelled, the conversions of payables, and the advances that paid titles.

-- An electronic payment of a title taken out of its batch: the batch and modality it was in,
-- the bank's return status at that moment (E sent, O ok, R rejected, F finished), who took it
-- out and when, and the settlement date the title had.
CREATE TABLE torka_fin.historico_cancelamento_pagfor (
  id_historico_cancelamento_pagfor  NUMBER(15) NOT NULL PRIMARY KEY,
  sequencial_titulo_pagar           NUMBER(15) NOT NULL,
  sequencial_pagamento              NUMBER(15),
  data_pagamento                    DATE,
  id_titulo_pagar_modalidade        NUMBER(15),
  modalidade_pagamento              VARCHAR2(3),
  situacao_retorno                  VARCHAR2(1),
  usuario_cancelamento              VARCHAR2(30),
  data_cancelamento                 DATE,
  data_baixa                        DATE
);
CREATE INDEX torka_fin.hist_canc_pagfor_titulo ON historico_cancelamento_pagfor (sequencial_titulo_pagar);

-- A conversion of payable titles: the origin titles (TORKA_FIN.ITEM_CONVERSAO_PAGAR) were
-- settled into the destination ones, in one company, on a date, for a value.
CREATE TABLE torka_fin.conversao_titulo_pagar (
  sequencial_conversao  NUMBER(15) NOT NULL PRIMARY KEY,
  codigo_empresa        NUMBER(5),
  data_conversao        DATE,
  valor                 NUMBER(15,2)
);

-- A payable title settled, wholly or in part, with a supplier advance title.
CREATE TABLE torka_fin.pagamento_tit_com_adiantamento (
  id_pagamento_tit_com_adiantamento  NUMBER(15) NOT NULL PRIMARY KEY,
  sequencial_titulo_pagar            NUMBER(15) NOT NULL,
  sequencial_titulo_adiantamento     NUMBER(15) NOT NULL,
  valor_pago                         NUMBER(15,2)
);
CREATE INDEX torka_fin.pag_tit_adiant_titulo ON pagamento_tit_com_adiantamento (sequencial_titulo_pagar);
CREATE INDEX torka_fin.pag_tit_adiant_adiantamento ON pagamento_tit_com_adiantamento (sequencial_titulo_adiantamento);
