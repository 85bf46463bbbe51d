-- TORKA_FIN: the treasury's tables: currency indexes and their quotations, bank
-- histories and movement kinds, the movements of the current accounts with their
-- reconciliations, reversals and links, the day totals of an account, the bank
-- registry's bar-code types and field maps, statement histories and financial
-- products.

-- Currency indexes (1 the national currency) and their quotation per day.
CREATE TABLE torka_fin.indice (
  codigo_indice  NUMBER(5) NOT NULL PRIMARY KEY,
  descricao      VARCHAR2(60),
  sigla          VARCHAR2(10),
  mascara        VARCHAR2(30),
  cifra          VARCHAR2(5)
);

CREATE TABLE torka_fin.movimento_indice (
  codigo_indice  NUMBER(5) NOT NULL,
  data           DATE NOT NULL,
  valor          NUMBER(18,6),
  PRIMARY KEY (codigo_indice, data)
);

-- Every change of a day's quotation made by a manual transfer: who, when, the
-- value before (empty when the day had none) and after.
CREATE TABLE torka_fin.log_cotacao_indice (
  id_log_cotacao_indice  NUMBER(10) NOT NULL PRIMARY KEY,
  codigo_indice          NUMBER(5) NOT NULL,
  data                   DATE NOT NULL,
  valor_anterior         NUMBER(18,6),
  valor_novo             NUMBER(18,6),
  usuario                VARCHAR2(30),
  data_alteracao         DATE
);
CREATE SEQUENCE torka_fin.sq_log_cotacao_indice START WITH 1 INCREMENT BY 1;

-- Movement kinds: TIPO 'D' debit or 'C' credit; COMPENSACAO 1 = the movement
-- reaches the bank statement on its reconciliation day (cheques). TRANSFERENCIA 1
-- marks the kind a manual transfer writes for its TIPO.
CREATE TABLE torka_fin.especie_movimento (
  codigo_especie_movimento  VARCHAR2(5) NOT NULL PRIMARY KEY,
  descricao                 VARCHAR2(60),
  tipo                      VARCHAR2(1) NOT NULL,
  compensacao               NUMBER(1),
  transferencia             NUMBER(1)
);

-- Bank histories with the defaults they give a movement and whether the user may
-- change them; TRANSFERENCIA 1 = reserved for transfers between accounts.
CREATE TABLE torka_fin.historico_bancario (
  codigo_historico_bancario     NUMBER(5) NOT NULL PRIMARY KEY,
  descricao                     VARCHAR2(60),
  codigo_especie_movimento      VARCHAR2(5),
  codigo_empenho                VARCHAR2(20),
  codigo_objeto_custo           NUMBER(10),
  permite_alterar_especie       NUMBER(1),
  permite_alterar_empenho       NUMBER(1),
  permite_alterar_objeto_custo  NUMBER(1),
  transferencia                 NUMBER(1),
  objeto_custo_obrigatorio      NUMBER(1),
  -- 1: a debit of this history waits for the financial approval.
  solicita_aprovacao            NUMBER(1)
);

-- The movements of the current accounts.
CREATE TABLE torka_fin.movimento_bancario (
  sequencial_movimento_bancario  NUMBER(10) NOT NULL PRIMARY KEY,
  sequencial_conta_corrente      NUMBER(10) NOT NULL,
  data                           DATE NOT NULL,
  codigo_historico               NUMBER(5),
  codigo_especie_movimento       VARCHAR2(5) NOT NULL,
  codigo_empenho                 VARCHAR2(20),
  codigo_objeto_custo            NUMBER(10),
  documento                      VARCHAR2(20),
  complemento                    VARCHAR2(100),
  nominal                        VARCHAR2(100),
  valor                          NUMBER(15,2) NOT NULL,
  tc_valor                       NUMBER(18,6),
  origem                         VARCHAR2(1),
  situacao                       VARCHAR2(1),
  data_conciliacao               DATE,
  transferencia                  NUMBER(1),
  data_vencimento                DATE,
  imprime_recibo                 NUMBER(1),
  sequencial_cobranca            NUMBER(10),
  usuario_estorno                VARCHAR2(30),
  justificativa_estorno          VARCHAR2(200),
  data_estorno                   DATE,
  id_movimento_contrapartida     NUMBER(10),
  data_criacao                   DATE,
  situacao_aprovacao             VARCHAR2(1),
  -- The approval worklist: the company, who created the movement and where it was redirected.
  codigo_empresa                 NUMBER(5),
  usuario_criacao                VARCHAR2(30),
  usuario_redirecionamento       VARCHAR2(30),
  data_redirecionamento          DATE
);
CREATE SEQUENCE torka_fin.sq_movimento_bancario START WITH 1 INCREMENT BY 1;
CREATE INDEX torka_fin.ix_movimento_bancario_conta ON torka_fin.movimento_bancario (sequencial_conta_corrente, data);
-- The debits of an approval situation in the approval worklist's order (due day, key).
CREATE INDEX torka_fin.ix_movimento_bancario_aprovacao ON torka_fin.movimento_bancario (codigo_especie_movimento,
  NVL(situacao_aprovacao, 'N'), NVL(TRUNC(data), DATE '9999-12-31'), sequencial_movimento_bancario);

-- Reconciliations (the day a movement was found on the statement).
CREATE TABLE torka_fin.conciliacao (
  sequencial_movimento_bancario  NUMBER(10) NOT NULL,
  data                           DATE NOT NULL
);

-- Reversals of paid movements.
CREATE TABLE torka_fin.estorno_pagamento (
  id_estorno_pagamento    NUMBER(10) NOT NULL PRIMARY KEY,
  id_movimento_estornado  NUMBER(10) NOT NULL,
  data                    DATE NOT NULL,
  -- The movement the reversal generated, and who made it when.
  id_movimento_gerado     NUMBER(10),
  usuario_criacao         VARCHAR2(30),
  data_criacao            DATE
);

-- Links of a movement to the records it settles.
CREATE TABLE torka_fin.relaciona_movto_bancario (
  sequencial_movimento_bancario  NUMBER(10) NOT NULL,
  tabela                         VARCHAR2(30),
  chave                          NUMBER(10)
);

-- The day totals of an account: debits and credits by the kind's TIPO.
CREATE VIEW torka_fin.saldo_conta AS
SELECT m.sequencial_conta_corrente,
       TRUNC(m.data) data,
       SUM(CASE WHEN e.tipo = 'D' THEN m.valor ELSE 0 END) valor_debito,
       SUM(CASE WHEN e.tipo = 'C' THEN m.valor ELSE 0 END) valor_credito
  FROM torka_fin.movimento_bancario m
  JOIN torka_fin.especie_movimento e ON e.codigo_especie_movimento = m.codigo_especie_movimento
 GROUP BY m.sequencial_conta_corrente, TRUNC(m.data);

-- Bar-code types of a bank; at most one is the bank's default.
CREATE TABLE torka_fin.tipo_codbar (
  id_tipo_codbar       NUMBER(10) NOT NULL PRIMARY KEY,
  codigo_banco         NUMBER(5) NOT NULL,
  descricao            VARCHAR2(60),
  codigo_barra_padrao  NUMBER(1),
  ultima_ordem         NUMBER(5)   -- the last bar-code row order handed out for the type's map
);
CREATE SEQUENCE torka_fin.sq_tipo_codbar START WITH 1 INCREMENT BY 1;

-- Field map of a bar-code type: TIPO 0 cuts the bar code, 1 the digitable line.
CREATE TABLE torka_fin.config_boleto (
  sequencial_config_boleto  NUMBER(10) NOT NULL PRIMARY KEY,
  id_tipo_codbar            NUMBER(10) NOT NULL,
  codigo_banco              NUMBER(5),
  tipo                      NUMBER(1),
  ordem                     NUMBER(5),
  nome_campo                VARCHAR2(30),
  descricao                 VARCHAR2(60),
  posicao                   NUMBER(5),
  tamanho                   NUMBER(5)
);
CREATE SEQUENCE torka_fin.sq_config_boleto START WITH 1 INCREMENT BY 1;

CREATE VIEW torka_fin.v_config_boleto AS
SELECT c.sequencial_config_boleto, c.id_tipo_codbar, c.codigo_banco, c.tipo, c.ordem,
       c.nome_campo, c.descricao, c.posicao, c.tamanho,
       DECODE(c.tipo, 1, 'Linha Digitável', 'Código Barra') descricao_tipo
  FROM torka_fin.config_boleto c;

-- Statement-history translation of a bank.
CREATE TABLE torka_fin.historico_conciliacao_extrato (
  id_histor_conciliacao_extrato  NUMBER(10) NOT NULL PRIMARY KEY,
  codigo_banco                   NUMBER(5) NOT NULL,
  historico_correspondente       VARCHAR2(100) NOT NULL,
  codigo_historico_bancario      NUMBER(5),
  codigo_historico_bancario_deb  NUMBER(5),
  forma_busca_hist_bancario      NUMBER(1),
  atualiza_extrato               NUMBER(1)
);
CREATE SEQUENCE torka_fin.sq_histor_conciliacao_extrato START WITH 1 INCREMENT BY 1;

-- Financial products and the banks that offer them.
CREATE TABLE torka_fin.produto_financeiro (
  id_produto_financeiro  NUMBER(10) NOT NULL PRIMARY KEY,
  descricao              VARCHAR2(60)
);

CREATE TABLE torka_fin.banco_produto_financeiro (
  id_banco_produto_financeiro  NUMBER(10) NOT NULL PRIMARY KEY,
  id_produto_financeiro        NUMBER(10) NOT NULL,
  codigo_banco                 NUMBER(5) NOT NULL
);
CREATE SEQUENCE torka_fin.sq_banco_produto_financeiro START WITH 1 INCREMENT BY 1;

-- The cheque-printing screen's work list: the cheques of kind CHE gathered for printing
-- (IMPRIME 1) or numbered by a print run of the screen (0). Private to the session, so two
-- screens of one database user never share or drop each other's list.
CREATE GLOBAL TEMPORARY TABLE TORKA.WORK_CHEQUE (
  DOCUMENTO                     VARCHAR2(10) NOT NULL,
  NOMINAL                       VARCHAR2(40),
  VALOR                         NUMBER(12,2) NOT NULL,
  IMPRIME                       NUMBER(1),
  RECIBO                        NUMBER(1),
  SEQUENCIAL_MOVIMENTO_BANCARIO NUMBER NOT NULL,
  SEQUENCIAL_CONTA_CORRENTE     NUMBER NOT NULL,
  DATA                          DATE
) ON COMMIT PRESERVE ROWS;
