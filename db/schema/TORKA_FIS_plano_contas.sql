-- TORKA_FIS: the chart of accounts of each company as the receivables check it: the
-- ledger account of an expense account (CONTA), its parent, whether it apportions to
-- cost centres and the cost objects it allows; the branches of a head company; the
-- accounting parameters by name.

CREATE TABLE torka_fis.conta_contabil (
  codigo_conta_contabil      NUMBER(10) NOT NULL PRIMARY KEY,
  codigo_empresa             NUMBER(5),
  conta                      NUMBER(10),
  descricao                  VARCHAR2(100),
  codigo_conta_contabil_pai  NUMBER(10),
  possui_centro_custo        NUMBER(1),
  -- 0 for an account switched off (Null: active).
  ativa                      NUMBER(1),
  -- The account's place in the chart and its kind (D, R, C, A, P).
  classificacao              VARCHAR2(40),
  tipo_classificacao         VARCHAR2(1),
  -- The commitment group of the account (its TIPO tells expenses from revenue).
  codigo_grupo_empenho       NUMBER(10)
);
-- Keys of the accounts the packages create, above those entered by hand.
CREATE SEQUENCE torka_fis.sq_conta_contabil START WITH 1000000 INCREMENT BY 1;

CREATE TABLE torka_fis.conta_contabil_objeto_custo (
  codigo_conta_contabil  NUMBER(10) NOT NULL,
  codigo_objeto_custo    NUMBER(10) NOT NULL
);

-- CODIGO_EMPRESA is the head company of the branch CODIGO_EMPRESA_FILIAL.
CREATE TABLE torka_fis.filial (
  codigo_empresa         NUMBER(5) NOT NULL,
  codigo_empresa_filial  NUMBER(5) NOT NULL
);

-- The accounting histories a posting may carry.
CREATE TABLE torka_fis.historico (
  id_historico      NUMBER(10) NOT NULL PRIMARY KEY,
  codigo_historico  NUMBER(10),
  descricao         VARCHAR2(100)
);
