-- TORKA_FIN: the receipts of receivable titles: the write-off types and who may use
-- them, the single-title, bank and cheque receipts, the post-dated cheques with their
-- links to the receipts, the conversions of titles into new ones, and the per-session
-- work rows of a settlement.

-- Write-off types. TIPO: 'C' post-dated cheque, 'B' bank, 'N' cancellation, 'F' payroll
-- deduction, 'D' cash, 'V' conversion, 'CD' compensation of a payable against a receivable;
-- RECEBER 1 = a receivable type. The default
-- account and bank history of a bank receipt, and whether the user may change them.
CREATE TABLE torka_fin.tipo_baixa (
  codigo_tipo_baixa          NUMBER(3) NOT NULL PRIMARY KEY,
  descricao                  VARCHAR2(60),
  tipo                       VARCHAR2(2),
  receber                    NUMBER(1),
  pagar                      NUMBER(1),
  sequencial_conta_corrente  NUMBER(10),
  permite_alterar_conta      NUMBER(1),
  codigo_historico_bancario  NUMBER(5),
  permite_alterar_historico  NUMBER(1),
  -- 2: a conversion by this type hands the origin's agent commission to the new titles.
  gerar_estorno_comissao     NUMBER(1)
);

-- The users allowed a write-off type (PKG_TIPO_BAIXA.PERMISSAO_USUARIO); a type
-- without rows is open to every user.
CREATE TABLE torka_fin.tipo_baixa_usuario (
  codigo_tipo_baixa  NUMBER(3) NOT NULL,
  username           VARCHAR2(30) NOT NULL,
  PRIMARY KEY (codigo_tipo_baixa, username)
);

-- The current accounts a write-off type may receive into
-- (PKG_TIPO_BAIXA.PERMISSAO_CONTA_CORRENTE); a type without rows takes any account.
CREATE TABLE torka_fin.tipo_baixa_conta_corrente (
  codigo_tipo_baixa          NUMBER(3) NOT NULL,
  sequencial_conta_corrente  NUMBER(10) NOT NULL,
  PRIMARY KEY (codigo_tipo_baixa, sequencial_conta_corrente)
);

-- The write-off types a collection species does not allow.
CREATE TABLE torka_fin.tipo_baixa_especie_cobranca (
  codigo_tipo_baixa    NUMBER(3) NOT NULL,
  id_especie_cobranca  NUMBER(10) NOT NULL,
  PRIMARY KEY (codigo_tipo_baixa, id_especie_cobranca)
);

-- Single-title receipts (cash, payroll deduction, cancellation) and the receipts of
-- the origin titles of a conversion (SEQUENCIAL_CONVERSAO set). Each receipt row:
-- gross and net value, two surcharges and two discounts with a ledger account each
-- (CODIGO_CONTA_CONTABIL; null when the amount is 0).
CREATE TABLE torka_fin.recebimento_fatura (
  sequencial_recebimento_fatura  NUMBER(15) NOT NULL PRIMARY KEY,
  sequencial_titulo_receber      NUMBER(15) NOT NULL,
  codigo_tipo_baixa              NUMBER(3) NOT NULL,
  valor_bruto                    NUMBER(12,2) NOT NULL,
  valor_liquido                  NUMBER(12,2) NOT NULL,
  acrescimo1                     NUMBER(8,2),
  acrescimo2                     NUMBER(8,2),
  desconto1                      NUMBER(8,2),
  desconto2                      NUMBER(8,2),
  conta_acrescimo1               NUMBER(10),
  conta_acrescimo2               NUMBER(10),
  conta_desconto1                NUMBER(10),
  conta_desconto2                NUMBER(10),
  data                           DATE NOT NULL,
  observacao                     VARCHAR2(512),
  sequencial_conversao           NUMBER(15),
  -- Who entered the receipt and when (the receipt history shows them).
  usuario                        VARCHAR2(30),
  data_criacao                   DATE,
  -- What the payer's settlement carried: the tax-withholding receipt, the day it was paid,
  -- its invoice, and the module that entered it (null or 'LTR' here, another code when
  -- the payables side settled the title by compensation).
  numero_comprovante_retencao    VARCHAR2(50),
  data_pagamento                 DATE,
  numero_fatura                  VARCHAR2(30),
  origem_lancamento              VARCHAR2(3)
);
CREATE SEQUENCE torka_fin.sq_recebimento_fatura START WITH 1 INCREMENT BY 1;
CREATE INDEX torka_fin.ix_recebimento_fatura_titulo ON torka_fin.recebimento_fatura (sequencial_titulo_receber);

-- Receipts through a bank account: one row per title of the movement (ORIGEM 'R').
CREATE TABLE torka_fin.recebimento_titulo (
  id_recebimento_titulo          NUMBER(15) NOT NULL PRIMARY KEY,
  sequencial_movimento_bancario  NUMBER(10) NOT NULL,
  sequencial_titulo_receber      NUMBER(15) NOT NULL,
  codigo_tipo_baixa              NUMBER(3) NOT NULL,
  valor_bruto                    NUMBER(12,2) NOT NULL,
  valor_liquido                  NUMBER(12,2) NOT NULL,
  acrescimo1                     NUMBER(8,2),
  acrescimo2                     NUMBER(8,2),
  desconto1                      NUMBER(8,2),
  desconto2                      NUMBER(8,2),
  conta_acrescimo1               NUMBER(10),
  conta_acrescimo2               NUMBER(10),
  conta_desconto1                NUMBER(10),
  conta_desconto2                NUMBER(10),
  data                           DATE NOT NULL,
  -- The currency (index) the money came in; null: the title's own.
  moeda_recebimento              NUMBER(10),
  -- Who entered the receipt and when (the receipt history shows them).
  usuario                        VARCHAR2(30),
  data_criacao                   DATE,
  UNIQUE (sequencial_movimento_bancario, sequencial_titulo_receber)
);
CREATE SEQUENCE torka_fin.sq_recebimento_titulo START WITH 1 INCREMENT BY 1;
CREATE INDEX torka_fin.ix_recebimento_titulo_titulo ON torka_fin.recebimento_titulo (sequencial_titulo_receber);

-- Post-dated cheques received for titles.
CREATE TABLE torka_fin.cheque_pre (
  sequencial_cheque_pre      NUMBER(15) NOT NULL PRIMARY KEY,
  sequencial_cobranca        NUMBER(15),
  codigo_cliente             NUMBER(10),
  codigo_empenho             NUMBER(10),
  codigo_tipo_baixa          NUMBER(3),
  codigo_banco               NUMBER(5),
  codigo_agencia             VARCHAR2(10),
  numero_conta               VARCHAR2(20),
  numero_cheque              VARCHAR2(10),
  tipo_pessoa                VARCHAR2(1),
  cpf                        VARCHAR2(20),
  valor                      NUMBER(12,2) NOT NULL,
  data                       DATE,
  vencimento_original        DATE,
  vencimento                 DATE,
  data_devolucao             DATE,
  numero_cobranca            NUMBER(15),
  acrescimo                  NUMBER(12,2),
  desconto                   NUMBER(12,2),
  codigo_empresa             NUMBER(5),
  codigo_empresa_local       NUMBER(5),
  sequencial_agencia         NUMBER(10),
  portador                   VARCHAR2(100),
  codigo_representante       NUMBER(10),
  sequencial_conta_corrente  NUMBER(10),
  sequencial_especie_titulo  NUMBER(10),
  codigo_barra               VARCHAR2(30)
);
CREATE SEQUENCE torka_fin.sq_cheque_pre START WITH 1 INCREMENT BY 1;

-- Receipts by post-dated cheques: one row per title of the settlement.
CREATE TABLE torka_fin.recebimento_titulo_cheque (
  id_recebimento_titulo_cheque  NUMBER(15) NOT NULL PRIMARY KEY,
  sequencial_titulo_receber     NUMBER(15) NOT NULL,
  codigo_tipo_baixa             NUMBER(3) NOT NULL,
  valor_bruto                   NUMBER(12,2) NOT NULL,
  valor_liquido                 NUMBER(12,2) NOT NULL,
  acrescimo1                    NUMBER(8,2),
  acrescimo2                    NUMBER(8,2),
  desconto1                     NUMBER(8,2),
  desconto2                     NUMBER(8,2),
  conta_acrescimo1              NUMBER(10),
  conta_acrescimo2              NUMBER(10),
  conta_desconto1               NUMBER(10),
  conta_desconto2               NUMBER(10),
  data                          DATE NOT NULL,
  -- The currency (index) of the cheques; null: the title's own.
  moeda_recebimento             NUMBER(10),
  -- Who entered the receipt and when (the receipt history shows them).
  usuario                       VARCHAR2(30),
  data_criacao                  DATE
);
CREATE SEQUENCE torka_fin.sq_recebimento_titulo_cheque START WITH 1 INCREMENT BY 1;

-- Every title receipt of a cheque settlement linked to every cheque of it.
CREATE TABLE torka_fin.link_recebimento_cheque (
  id_link_recebimento_cheque    NUMBER(15) NOT NULL PRIMARY KEY,
  id_recebimento_titulo_cheque  NUMBER(15) NOT NULL,
  sequencial_cheque_pre         NUMBER(15) NOT NULL
);
CREATE SEQUENCE torka_fin.sq_link_recebimento_cheque START WITH 1 INCREMENT BY 1;

-- Conversions of titles of one client into new titles (promissory notes): the items
-- name either an origin title or a new (destination) title.
CREATE TABLE torka_fin.conversao_titulo_receber (
  sequencial_conversao  NUMBER(15) NOT NULL PRIMARY KEY,
  data                  DATE NOT NULL,
  codigo_cliente        NUMBER(10)
);
CREATE SEQUENCE torka_fin.sq_conversao_titulo_receber START WITH 1 INCREMENT BY 1;

-- ORIGEM 'B': the conversion made a substitute or complementary boleto's new title.
CREATE TABLE torka_fin.item_conversao_receber (
  sequencial_item_conversao  NUMBER(15) NOT NULL PRIMARY KEY,
  sequencial_conversao       NUMBER(15) NOT NULL,
  sequencial_titulo_origem   NUMBER(15),
  sequencial_titulo_destino  NUMBER(15),
  origem                     VARCHAR2(1)
);
CREATE SEQUENCE torka_fin.sq_item_conversao_receber START WITH 1 INCREMENT BY 1;

-- Settlement transactions, written by the ERP that settles titles by transaction (none of
-- this library's screens): a transaction, its write-off types and the write-offs each
-- type made, of a receivable title or of a post-dated cheque. The receipt history shows
-- the transaction's key as its "Código Transação".
CREATE TABLE torka_fin.transacao_liquidacao (
  id_transacao_liquidacao    NUMBER(15) NOT NULL PRIMARY KEY,
  data                       DATE,
  usuario                    VARCHAR2(30)
);
CREATE TABLE torka_fin.transacao_tipo_baixa (
  id_transacao_tipo_baixa    NUMBER(15) NOT NULL PRIMARY KEY,
  id_transacao_liquidacao    NUMBER(15) NOT NULL,
  codigo_tipo_baixa          NUMBER(3)
);
CREATE TABLE torka_fin.transacao_baixas_efetuadas (
  id_transacao_baixas_efetuadas  NUMBER(15) NOT NULL PRIMARY KEY,
  id_transacao_tipo_baixa        NUMBER(15) NOT NULL,
  sequencial_titulo_receber      NUMBER(15),
  sequencial_cheque_pre          NUMBER(15)
);
CREATE INDEX torka_fin.ix_transacao_baixas_titulo ON torka_fin.transacao_baixas_efetuadas (sequencial_titulo_receber);
CREATE INDEX torka_fin.ix_transacao_baixas_cheque ON torka_fin.transacao_baixas_efetuadas (sequencial_cheque_pre);

-- The receipts a settlement's cancellation removed: one row per receipt row, written in
-- the cancellation's own transaction (the title's tab "Hist. Cancelamento Baixa").
CREATE TABLE torka_fin.cancelamento_baixa_receber (
  id_cancelamento_baixa      NUMBER(15) NOT NULL PRIMARY KEY,
  sequencial_titulo_receber  NUMBER(15) NOT NULL,
  codigo_tipo_baixa          NUMBER(3),
  data_baixa                 DATE,
  valor                      NUMBER(12,2),
  data_cancelamento          DATE NOT NULL,
  usuario                    VARCHAR2(30)
);
CREATE SEQUENCE torka_fin.sq_cancelamento_baixa_receber START WITH 1 INCREMENT BY 1;
CREATE INDEX torka_fin.ix_cancelamento_baixa_titulo ON torka_fin.cancelamento_baixa_receber (sequencial_titulo_receber);

CREATE VIEW torka_fin.v_cancelamento_tit_receber AS
SELECT c.id_cancelamento_baixa, c.sequencial_titulo_receber, t.numero_titulo, c.data_cancelamento, c.usuario,
       c.data_baixa, c.valor, c.codigo_tipo_baixa
  FROM torka_fin.cancelamento_baixa_receber c
  JOIN torka_fin.titulo_receber t ON t.sequencial_titulo_receber = c.sequencial_titulo_receber;

-- The work rows of a settlement: one per title, private to the session, so two
-- receipt screens of the same database user never share them.
CREATE GLOBAL TEMPORARY TABLE TORKA.WORK_RECEBIMENTO (
  SEQUENCIAL_MOVIMENTO_BANCARIO NUMBER,
  SEQUENCIAL_CHEQUE_PRE         NUMBER,
  SEQUENCIAL_TITULO_RECEBER     NUMBER,
  CONTA_ACRESCIMO1              NUMBER,
  CODIGO_TIPO_BAIXA             NUMBER(3),
  VALOR_BRUTO                   NUMBER(12,2),
  VALOR_LIQUIDO                 NUMBER(12,2),
  ACRESCIMO1                    NUMBER(8,2),
  ACRESCIMO2                    NUMBER(8,2),
  DESCONTO1                     NUMBER(8,2),
  DESCONTO2                     NUMBER(8,2),
  DATA                          DATE,
  CONTA_ACRESCIMO2              NUMBER,
  CONTA_DESCONTO1               NUMBER,
  CONTA_DESCONTO2               NUMBER,
  OBSERVACAO                    VARCHAR2(512)
) ON COMMIT PRESERVE ROWS;
