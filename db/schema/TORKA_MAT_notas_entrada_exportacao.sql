-- TORKA_MAT: the export invoices (TORKA_VEN.INVOICE) a purchase invoice was entered for, so
-- that the payable titles of the purchase reach the sales orders behind it.
CREATE TABLE torka_mat.nota_entrada_invoice (
  sequencial_nota_entrada  NUMBER(15) NOT NULL,
  sequencial_invoice       NUMBER(15) NOT NULL,
  PRIMARY KEY (sequencial_nota_entrada, sequencial_invoice)
);
