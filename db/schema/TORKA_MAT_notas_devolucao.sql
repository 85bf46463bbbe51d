-- TORKA_MAT: return invoices to suppliers and the invoice settlements of payables that
-- abated them (the payment history shows the return invoice's number as the document).
CREATE TABLE torka_mat.nota_devolucao (
  id_nota_devolucao   NUMBER(15) NOT NULL PRIMARY KEY,
  numero_nota_saida   NUMBER(10)
);

CREATE TABLE torka_mat.nota_devolucao_abatimento (
  id_nota_devolucao            NUMBER(15) NOT NULL,
  sequencial_pagamento_fatura  NUMBER(15) NOT NULL
);
CREATE INDEX torka_mat.nota_devolucao_abat_fatura ON nota_devolucao_abatimento (sequencial_pagamento_fatura);
