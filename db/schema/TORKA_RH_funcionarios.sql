-- TORKA_RH: what hangs off a worker row (TORKA_RH.FUNCIONARIO by CODIGO_FUNCIONARIO): its
-- dependants, the companies it may work in, and the payroll's nationality and civil-status
-- tables the dependants refer to.

CREATE TABLE torka_rh.nacionalidade (
  id_nacionalidade      NUMBER(10) NOT NULL PRIMARY KEY,
  codigo_nacionalidade  NUMBER(5) NOT NULL,
  descricao             VARCHAR2(60)
);

CREATE TABLE torka_rh.estado_civil (
  id_estado_civil      NUMBER(10) NOT NULL PRIMARY KEY,
  codigo_estado_civil  NUMBER(5) NOT NULL,
  descricao            VARCHAR2(60)
);

-- GRAU_PARENTESCO: 1 child, 2 parents, 3 sibling, 4 spouse, 5 grandparents, 6 grandchild,
-- 7 nephew or niece, 8 parent-in-law, 9 other; the DEPENDE_ flags say for what the worker
-- declares the dependant (family allowance, income tax, health plan).
CREATE TABLE torka_rh.dependente (
  id_dependente            NUMBER(10) NOT NULL PRIMARY KEY,
  codigo_funcionario       NUMBER(10) NOT NULL,
  nome                     VARCHAR2(100),
  id_nacionalidade         NUMBER(10),
  data_nascimento          DATE,
  local_nascimento         VARCHAR2(60),
  grau_parentesco          VARCHAR2(1),
  cartorio                 VARCHAR2(60),
  numero_registro          VARCHAR2(20),
  numero_livro             VARCHAR2(20),
  numero_folha             VARCHAR2(20),
  sexo                     VARCHAR2(1),
  id_estado_civil          NUMBER(10),
  cpf                      VARCHAR2(14),
  data_entrega_certidao    DATE,
  uf                       VARCHAR2(2),
  depende_salario_familia  NUMBER(1),
  depende_imposto_renda    NUMBER(1),
  depende_plano_saude      NUMBER(1),
  data_frequencia_escolar  DATE,
  data_ultima_vacinacao    DATE
);
CREATE SEQUENCE torka_rh.sq_dependente START WITH 1 INCREMENT BY 1;

-- The companies a worker may work in (one row per worker and company).
CREATE TABLE torka_rh.funcionario_empresa (
  sequencial_funcionario_empresa  NUMBER(10) NOT NULL PRIMARY KEY,
  codigo_funcionario              NUMBER(10) NOT NULL,
  codigo_empresa                  NUMBER(5) NOT NULL,
  UNIQUE (codigo_funcionario, codigo_empresa)
);
CREATE SEQUENCE torka_rh.sq_funcionario_empresa START WITH 1 INCREMENT BY 1;

CREATE SEQUENCE torka_rh.sq_subordinado START WITH 1 INCREMENT BY 1;

-- The personal ("P") and commercial ("C") references of an outside worker.
CREATE TABLE torka_rh.funcionario_referencia (
  id_funcionario_referencia  NUMBER(10) NOT NULL PRIMARY KEY,
  codigo_funcionario         NUMBER(10) NOT NULL,
  referencia                 VARCHAR2(1),
  nome                       VARCHAR2(100),
  fone1                      VARCHAR2(20),
  fone2                      VARCHAR2(20),
  observacao                 VARCHAR2(4000)
);
CREATE SEQUENCE torka_rh.sq_funcionario_referencia START WITH 1 INCREMENT BY 1;
