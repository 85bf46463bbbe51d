-- TORKA_FIN: supplier advances and the receivable titles that refund them. An advance is
-- paid through a payable title; what its installments compensate and what the refund
-- titles charge back together may not pass the advance's value.
CREATE TABLE torka_fin.adiantamento_fornecedor (
  id_adiantamento_fornecedor  NUMBER(10) NOT NULL PRIMARY KEY,
  codigo_fornecedor           NUMBER(10),
  sequencial_titulo_pagar     NUMBER(15),
  valor_adiantamento          NUMBER(15,2),
  data_criacao                DATE
);

CREATE TABLE torka_fin.adiantamento_resarcimento (
  id_adiantamento_fornecedor  NUMBER(10) NOT NULL,
  sequencial_titulo_receber   NUMBER(15) NOT NULL,
  PRIMARY KEY (id_adiantamento_fornecedor, sequencial_titulo_receber)
);
CREATE INDEX torka_fin.adiantamento_resarcimento_tit ON adiantamento_resarcimento (sequencial_titulo_receber);
