-- TORKA_COOP: the cooperative-member role of an entity: admission and leaving, how the member
-- is paid and with which bank data, the ledger account of the member's postings, the
-- registration book entries and the share of the social capital.
CREATE SEQUENCE torka_coop.sq_cooperado START WITH 1 INCREMENT BY 1;
CREATE TABLE torka_coop.cooperado (
  id_cooperado               NUMBER(10) NOT NULL PRIMARY KEY,
  codigo_cooperado           NUMBER(10),
  data_admissao              DATE,
  data_desligamento          DATE,
  id_entidade                NUMBER(10) NOT NULL UNIQUE,
  sequencial_transportadora  NUMBER(10),
  tipo_carreto               VARCHAR2(1),
  codigo_antigo              VARCHAR2(20),
  fornecedor_nao_cooperado   NUMBER(1),
  forma_pagamento            VARCHAR2(1),
  codigo_banco               NUMBER(5),
  agencia                    VARCHAR2(10),
  conta_corrente             VARCHAR2(20),
  codigo_conta_contabil      NUMBER(10),
  favorecido                 VARCHAR2(100),
  numero_matricula           VARCHAR2(20),
  numero_livro               VARCHAR2(20),
  numero_folha               VARCHAR2(20),
  valor_cota_capital_social  NUMBER(15,2),
  observacao                 VARCHAR2(2000),
  codigo_agencia             VARCHAR2(10),
  tipo_pessoa                VARCHAR2(1)
);
