-- TORKA_FIN: the settlement transactions of payable titles, written by the ERP that settles
-- by transaction (none of this library's screens), and their link to the receivable side when
-- a payable was compensated against a receivable: the receipt (RECEBIMENTO_FATURA) and the
-- liquidation (TRANSACAO_LIQUIDACAO) the same transaction made.
CREATE TABLE torka_fin.transacao_titulo_pagar (
  id_transacao_titulo_pagar  NUMBER(15) NOT NULL PRIMARY KEY,
  sequencial_titulo_pagar    NUMBER(15) NOT NULL,
  data                       DATE,
  valor                      NUMBER(15,2),
  usuario                    VARCHAR2(30)
);
CREATE INDEX torka_fin.transacao_titulo_pagar_tit ON transacao_titulo_pagar (sequencial_titulo_pagar);

CREATE TABLE torka_fin.transacao_receber_pagar (
  id_transacao_receber_pagar     NUMBER(15) NOT NULL PRIMARY KEY,
  id_transacao_titulo_pagar      NUMBER(15) NOT NULL,
  sequencial_recebimento_fatura  NUMBER(15),
  id_transacao_liquidacao        NUMBER(15)
);
CREATE INDEX torka_fin.transacao_receber_pagar_trans ON transacao_receber_pagar (id_transacao_titulo_pagar);
