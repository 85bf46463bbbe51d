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
-- The worklist asks, for each title, whether a conversion made it from origin titles.
CREATE INDEX torka_fin.item_conversao_pagar_destino ON item_conversao_pagar (sequencial_titulo_destino);
CREATE INDEX torka_fin.item_conversao_pagar_conversao ON item_conversao_pagar (sequencial_conversao);

