-- TORKA_MAT: return invoices to suppliers and the invoice settlements of payables that
-- abated them (the payment history shows the return invoice's number as the document);
-- and the customers' returns of an outgoing invoice, with the incoming invoices that
-- brought the goods back (the receivable list shows the latest of them).
CREATE TABLE torka_mat.nota_devolucao (
  id_nota_devolucao      NUMBER(15) NOT NULL PRIMARY KEY,
  numero_nota_saida      NUMBER(10),
  -- The outgoing invoice a customer returned.
  sequencial_nota_saida  NUMBER(15)
);
CREATE INDEX torka_mat.nota_devolucao_saida ON nota_devolucao (sequencial_nota_saida);

CREATE TABLE torka_mat.entrada_nota_devolucao (
  id_nota_devolucao        NUMBER(15) NOT NULL,
  sequencial_nota_entrada  NUMBER(15) NOT NULL
);
CREATE INDEX torka_mat.entrada_nota_devolucao_dev ON entrada_nota_devolucao (id_nota_devolucao);

CREATE TABLE torka_mat.nota_devolucao_abatimento (
  id_nota_devolucao            NUMBER(15) NOT NULL,
  sequencial_pagamento_fatura  NUMBER(15) NOT NULL
);
CREATE INDEX torka_mat.nota_devolucao_abat_fatura ON nota_devolucao_abatimento (sequencial_pagamento_fatura);
