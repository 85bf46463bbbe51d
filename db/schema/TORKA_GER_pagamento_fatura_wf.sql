-- TORKA_GER: invoice settlements of payables that wait in the workflow for approval
-- (SITUACAO 'P' pending), with the columns of TORKA_FIN.PAGAMENTO_FATURA.
CREATE TABLE torka_ger.pagamento_fatura_wf (
  id_pagamento_fatura_wf   NUMBER(15) NOT NULL PRIMARY KEY,
  sequencial_titulo_pagar  NUMBER(15) NOT NULL,
  situacao                 VARCHAR2(1),
  data                     DATE,
  usuario                  VARCHAR2(30),
  data_criacao             DATE,
  codigo_tipo_baixa        NUMBER(3),
  acrescimo1               NUMBER(15,2),
  acrescimo2               NUMBER(15,2),
  desconto1                NUMBER(15,2),
  desconto2                NUMBER(15,2),
  valor_bruto              NUMBER(15,2),
  valor_liquido            NUMBER(15,2),
  observacao               VARCHAR2(500),
  origem_lancamento        VARCHAR2(3)
);
