-- TORKA_RH: the payroll's look-up tables a worker row points to (each an id, most with a
-- code and a description), the company payroll parameters (its FPAS and whether a worker may
-- have another), and the workers' digital files.

CREATE TABLE torka_rh.funcao (
  codigo_funcao  NUMBER(10) NOT NULL PRIMARY KEY,
  descricao      VARCHAR2(100)
);

CREATE TABLE torka_rh.tipo_folha (
  id_tipo_folha  NUMBER(10) NOT NULL PRIMARY KEY,
  descricao      VARCHAR2(100)
);

CREATE TABLE torka_rh.sindicato (
  id_sindicato  NUMBER(10) NOT NULL PRIMARY KEY,
  nome          VARCHAR2(100)
);

CREATE TABLE torka_rh.tipo_funcionario (
  id_tipo_funcionario  NUMBER(10) NOT NULL PRIMARY KEY,
  descricao            VARCHAR2(100)
);

-- NUMERO_CBO: the job's code in the Brazilian classification of occupations.
CREATE TABLE torka_rh.cargo (
  id_cargo    NUMBER(10) NOT NULL PRIMARY KEY,
  descricao   VARCHAR2(100),
  numero_cbo  VARCHAR2(10)
);

CREATE TABLE torka_rh.horario_trabalho (
  id_horario_trabalho  NUMBER(10) NOT NULL PRIMARY KEY,
  descricao            VARCHAR2(100)
);

CREATE TABLE torka_rh.grau_instrucao (
  id_grau_instrucao      NUMBER(10) NOT NULL PRIMARY KEY,
  codigo_grau_instrucao  NUMBER(5) NOT NULL,
  descricao              VARCHAR2(100)
);

CREATE TABLE torka_rh.tipo_pagamento (
  id_tipo_pagamento  NUMBER(10) NOT NULL PRIMARY KEY,
  descricao          VARCHAR2(100)
);

CREATE TABLE torka_rh.vinculo_empregaticio (
  id_vinculo_empregaticio      NUMBER(10) NOT NULL PRIMARY KEY,
  codigo_vinculo_empregaticio  NUMBER(5) NOT NULL,
  descricao                    VARCHAR2(100)
);

CREATE TABLE torka_rh.jornada_trabalho (
  id_jornada_trabalho  NUMBER(10) NOT NULL PRIMARY KEY,
  descricao            VARCHAR2(100)
);

-- The social-security activity code (FPAS) of a company's or a worker's contributions.
CREATE TABLE torka_rh.fpas (
  id_fpas      NUMBER(10) NOT NULL PRIMARY KEY,
  codigo_fpas  VARCHAR2(5) NOT NULL,
  descricao    VARCHAR2(100)
);

CREATE TABLE torka_rh.plano_saude (
  id_plano_saude  NUMBER(10) NOT NULL PRIMARY KEY,
  descricao       VARCHAR2(100)
);

CREATE TABLE torka_rh.categoria_trabalhador (
  id_categoria_trabalhador  NUMBER(10) NOT NULL PRIMARY KEY,
  codigo_categoria          VARCHAR2(5),
  descricao                 VARCHAR2(100)
);

-- The labour ministry's admission and dismissal movement codes.
CREATE TABLE torka_rh.caged (
  id_caged   NUMBER(10) NOT NULL PRIMARY KEY,
  codigo     VARCHAR2(5) NOT NULL,
  descricao  VARCHAR2(100)
);

-- The payroll's dismissal causes and notice kinds.
CREATE TABLE torka_rh.causa_demissao (
  id_causa_demissao  NUMBER(10) NOT NULL PRIMARY KEY,
  codigo             VARCHAR2(5) NOT NULL,
  descricao          VARCHAR2(100)
);

CREATE TABLE torka_rh.tipo_aviso (
  id_tipo_aviso  NUMBER(10) NOT NULL PRIMARY KEY,
  descricao      VARCHAR2(100)
);

CREATE TABLE torka_rh.cor_raca (
  id_cor_raca      NUMBER(10) NOT NULL PRIMARY KEY,
  codigo_cor_raca  NUMBER(5) NOT NULL,
  descricao        VARCHAR2(60)
);

-- Per company: its FPAS, and whether a worker may carry another one (not 0).
CREATE TABLE torka_rh.parametro_folha (
  codigo_empresa             NUMBER(5) NOT NULL PRIMARY KEY,
  id_fpas                    NUMBER(10),
  permite_personalizar_fpas  NUMBER(1)
);

-- A worker's scanned documents, kept per entity: ID_FUNCIONARIO holds the entity's
-- CODIGO_ENTIDADE, so every contract of one person shares them.
CREATE TABLE torka_rh.funcionario_arquivo (
  id_funcionario_arquivo  NUMBER(10) NOT NULL PRIMARY KEY,
  id_funcionario          NUMBER(10) NOT NULL,
  descricao               VARCHAR2(255),
  arquivo                 BLOB,
  data_criacao            DATE
);
CREATE SEQUENCE torka_rh.sq_funcionario_arquivo START WITH 1 INCREMENT BY 1;
