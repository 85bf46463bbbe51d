-- TORKA_FIN: what the approval worklist reads around its items, with the columns it
-- reads: the cost lines of payable titles, the bank movements and the
-- bank histories that ask for approval, and the conversions of payable titles. The
-- payables and treasury screens own these tables; their definitions there replace
-- these when they come.
CREATE TABLE torka_fin.custo_titulo_pagar (
  id_custo_titulo_pagar    NUMBER(15) NOT NULL PRIMARY KEY,
  sequencial_titulo_pagar  NUMBER(15) NOT NULL,
  codigo_empenho           VARCHAR2(20),
  codigo_objeto_custo      VARCHAR2(20),
  id_historico             NUMBER(10),
  valor                    NUMBER(15,2)
);
CREATE INDEX torka_fin.custo_titulo_pagar_titulo ON custo_titulo_pagar (sequencial_titulo_pagar);

CREATE TABLE torka_fin.item_conversao_pagar (
  sequencial_conversao       NUMBER(15) NOT NULL,
  sequencial_titulo_origem   NUMBER(15),
  sequencial_titulo_destino  NUMBER(15)
);

