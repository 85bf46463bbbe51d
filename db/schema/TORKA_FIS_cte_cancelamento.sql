-- TORKA_FIS: what the CT-e cancellation reads: the CT-e's category (a CT-e issued outside the
-- system is cancelled at the authority elsewhere) and the receivable titles of the CT-e.
CREATE TABLE torka_fis.categoria_cte (
  id_categoria_cte                NUMBER(10) NOT NULL PRIMARY KEY,
  descricao                       VARCHAR2(100),
  documento_emitido_fora_sistema  NUMBER(1),
  -- A category of hand-made documents (1): its CT-e print no fuelling orders.
  documento_manual                NUMBER(1)
);
CREATE TABLE torka_fis.cte_titulo_receber (
  id_cte                     NUMBER(15) NOT NULL,
  sequencial_titulo_receber  NUMBER(15) NOT NULL
);
