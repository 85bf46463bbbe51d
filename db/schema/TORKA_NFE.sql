-- TORKA_NFE: the electronic invoices (NF-e) of the sales invoices, as far as the receivables
-- read them: the number and the SEFAZ state. SITUACAO 'A': authorised.
CREATE TABLE torka_nfe.nota_fiscal (
  id_nota_fiscal    NUMBER(15) NOT NULL PRIMARY KEY,
  numero_documento  NUMBER(10),
  serie             VARCHAR2(5),
  situacao          VARCHAR2(1)
);
