-- TORKA_FIN: what the approval worklist reads around its items, with the columns it
-- reads: the bank movements and the
-- bank histories that ask for approval, and the conversions of payable titles. The
-- payables and treasury screens own these tables; their definitions there replace
-- these when they come.
CREATE TABLE torka_fin.item_conversao_pagar (
  sequencial_conversao       NUMBER(15) NOT NULL,
  sequencial_titulo_origem   NUMBER(15),
  sequencial_titulo_destino  NUMBER(15)
);

