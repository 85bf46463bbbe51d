-- TORKA_GER: invoice receipts of receivables that wait in the workflow for approval
-- (SITUACAO 'P' pending), with the columns of TORKA_FIN.RECEBIMENTO_FATURA. They show in a
-- title's receipt history and count in no received total until approved.
CREATE TABLE torka_ger.recebimento_fatura_wf (
  id_recebimento_fatura_wf   NUMBER(15) NOT NULL PRIMARY KEY,
  sequencial_titulo_receber  NUMBER(15) NOT NULL,
  situacao                   VARCHAR2(1),
  data                       DATE,
  usuario                    VARCHAR2(30),
  data_criacao               DATE,
  codigo_tipo_baixa          NUMBER(3),
  acrescimo1                 NUMBER(8,2),
  acrescimo2                 NUMBER(8,2),
  desconto1                  NUMBER(8,2),
  desconto2                  NUMBER(8,2),
  valor_bruto                NUMBER(12,2),
  valor_liquido              NUMBER(12,2),
  observacao                 VARCHAR2(512),
  origem_lancamento          VARCHAR2(3),
  numero_comprovante_retencao  VARCHAR2(50),
  data_pagamento             DATE,
  numero_fatura              VARCHAR2(30)
);
CREATE INDEX torka_ger.ix_recebimento_fatura_wf_titulo ON torka_ger.recebimento_fatura_wf (sequencial_titulo_receber);
