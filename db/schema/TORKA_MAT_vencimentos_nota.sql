-- TORKA_MAT: what ties payable titles to purchase invoices besides the title's own invoice key:
-- the due dates of an invoice that became titles, and the files attached to an invoice.
CREATE TABLE torka_mat.vencimentos_nota (
  sequencial_nota_entrada  NUMBER(15) NOT NULL,
  sequencial_titulo_pagar  NUMBER(15) NOT NULL,
  -- What was paid of the installment (for a supplier advance: what it compensated).
  valor_pago               NUMBER(15,2)
);
CREATE INDEX torka_mat.vencimentos_nota_nota ON vencimentos_nota (sequencial_nota_entrada);
CREATE INDEX torka_mat.vencimentos_nota_titulo ON vencimentos_nota (sequencial_titulo_pagar);

CREATE TABLE torka_mat.nota_entrada_anexos (
  id_nota_entrada_anexos   NUMBER(15) NOT NULL PRIMARY KEY,
  sequencial_nota_entrada  NUMBER(15) NOT NULL,
  descricao                VARCHAR2(250),
  nome_arquivo             VARCHAR2(255),
  arquivo                  BLOB
);
