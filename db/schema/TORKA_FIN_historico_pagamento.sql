-- TORKA_FIN: what a payable title's payment history and its receipts read beside the
-- payments themselves (TORKA_FIN.PAGAMENTO_TITULO): invoice settlements, the payments a
-- reversal took back, and the cancelled settlements.

-- Settlements of a payable by invoice (compensation against a receivable or a return
-- invoice) rather than by a bank movement. ORIGEM_LANCAMENTO 'LTR': launched from the
-- receivables.
CREATE TABLE torka_fin.pagamento_fatura (
  sequencial_pagamento_fatura  NUMBER(15) NOT NULL PRIMARY KEY,
  sequencial_titulo_pagar      NUMBER(15) NOT NULL,
  data                         DATE,
  usuario                      VARCHAR2(30),
  data_criacao                 DATE,
  codigo_tipo_baixa            NUMBER(3),
  acrescimo1                   NUMBER(15,2),
  acrescimo2                   NUMBER(15,2),
  desconto1                    NUMBER(15,2),
  desconto2                    NUMBER(15,2),
  valor_bruto                  NUMBER(15,2),
  valor_liquido                NUMBER(15,2),
  observacao                   VARCHAR2(500),
  origem_lancamento            VARCHAR2(3)
);
CREATE INDEX torka_fin.pagamento_fatura_titulo ON pagamento_fatura (sequencial_titulo_pagar);

-- The payments of a reversal (TORKA_FIN.ESTORNO_PAGAMENTO): the reversed payment's row as
-- it was when the reversal removed it from TORKA_FIN.PAGAMENTO_TITULO.
CREATE TABLE torka_fin.estorno_pagamento_titulo (
  id_estorno_pagamento     NUMBER(10) NOT NULL,
  sequencial_titulo_pagar  NUMBER(15) NOT NULL,
  codigo_tipo_baixa        NUMBER(3),
  acrescimo1               NUMBER(15,2),
  acrescimo2               NUMBER(15,2),
  desconto1                NUMBER(15,2),
  desconto2                NUMBER(15,2),
  valor_bruto              NUMBER(15,2),
  valor_liquido            NUMBER(15,2),
  moeda_pagamento          NUMBER(5),
  valor_cotacao            NUMBER(18,6),
  observacao               VARCHAR2(500)
);
CREATE INDEX torka_fin.estorno_pagamento_tit_titulo ON estorno_pagamento_titulo (sequencial_titulo_pagar);

-- Cancelled settlements: TIPO 'P' payables (ID_DOCUMENTO the title), 'R' receivables.
CREATE TABLE torka_fin.historico_cancelamento_liquida (
  id_historico_cancelamento  NUMBER(15) NOT NULL PRIMARY KEY,
  tipo                       VARCHAR2(1) NOT NULL,
  id_documento               NUMBER(15) NOT NULL,
  data_criacao               DATE,
  data                       DATE,
  usuario                    VARCHAR2(30),
  valor                      NUMBER(15,2)
);
