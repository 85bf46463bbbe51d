-- TORKA_GER: the expense and revenue accounts ("empenhos") with their groups, and the
-- cost objects entries may be apportioned to.

-- Account groups: TIPO 'R' revenue, 'I' non-operating, others for expenses.
CREATE TABLE torka_ger.grupo_empenho (
  codigo_grupo_empenho  NUMBER(10) NOT NULL PRIMARY KEY,
  descricao             VARCHAR2(60),
  tipo                  VARCHAR2(1)
);

-- Accounts: ATIVO 1 in use, TIPO_EMPENHO_FINANCEIRO 1 visible to finance,
-- PERMITE_MOVIMENTO_BANCARIO 1 may classify a bank movement.
CREATE TABLE torka_ger.empenho (
  codigo_empenho              NUMBER(10) NOT NULL PRIMARY KEY,
  descricao                   VARCHAR2(100),
  codigo_grupo_empenho        NUMBER(10),
  ativo                       NUMBER(1),
  tipo_empenho_financeiro     NUMBER(1),
  permite_movimento_bancario  NUMBER(1),
  -- The ledger account the commitment posts to when it has one of its own.
  codigo_conta_contabil       NUMBER(10)
);

CREATE TABLE torka_ger.objeto_custo (
  codigo_objeto_custo  NUMBER(10) NOT NULL PRIMARY KEY,
  descricao            VARCHAR2(100),
  ativo                NUMBER(1),
  -- The place in the tree of cost objects, levels separated by dots ("1.02.003").
  classificacao        VARCHAR2(30)
);

-- The cost objects each employee may charge.
CREATE TABLE torka_ger.objeto_custo_funcionario (
  codigo_objeto_custo  NUMBER(10) NOT NULL,
  codigo_funcionario   NUMBER(10) NOT NULL,
  sequencial_objeto_funcionario  NUMBER(10)
);
CREATE SEQUENCE torka_ger.sq_objeto_funcionario START WITH 1 INCREMENT BY 1;

-- The cost objects an account may be charged with in a company, and the ledger account
-- the account and cost object post to.
CREATE TABLE torka_ger.empenho_conta (
  codigo_empenho         NUMBER(10) NOT NULL,
  codigo_empresa         NUMBER(5) NOT NULL,
  codigo_objeto_custo    NUMBER(10) NOT NULL,
  codigo_conta_contabil  NUMBER(10)
);

-- Rate tables: a distribution by percentages over accounts and cost objects.
CREATE TABLE torka_ger.tabela_rateio (
  id_tabela_rateio  NUMBER(10) NOT NULL PRIMARY KEY,
  descricao         VARCHAR2(100)
);
CREATE TABLE torka_ger.tabela_rateio_item (
  id_tabela_rateio     NUMBER(10) NOT NULL,
  codigo_empenho       NUMBER(10) NOT NULL,
  codigo_objeto_custo  NUMBER(10),
  percentual           NUMBER(7,4)
);
