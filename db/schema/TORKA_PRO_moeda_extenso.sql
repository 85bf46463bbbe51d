-- TORKA_PRO: the names of the currency indexes (TORKA_FIN.INDICE) in the words the amounts
-- in words print in Spanish and in English: singular and plural, and whether the currency
-- has cents (the guaraní has none). The rows are the installation's: each index its invoices
-- write in words needs one; an index without a row is written as the number and its cents.
CREATE TABLE torka_pro.moeda_extenso (
  codigo_indice     NUMBER(5) NOT NULL PRIMARY KEY,
  singular_espanhol VARCHAR2(60),
  plural_espanhol   VARCHAR2(60),
  singular_ingles   VARCHAR2(60),
  plural_ingles     VARCHAR2(60),
  tem_centavos      NUMBER(1) DEFAULT 1 NOT NULL
);
