-- TORKA_FIN: what the payable titles' list and editor read beside the title itself.

-- The keys of new payable titles.
CREATE SEQUENCE torka_fin.sq_titulo_pagar START WITH 100000 INCREMENT BY 1;

-- Title species; NECESSITA_APROVACAO 1: a title of the species goes through approval.
CREATE TABLE torka_fin.especie_titulo (
  sequencial_especie_titulo  NUMBER(10) NOT NULL PRIMARY KEY,
  codigo_especie             VARCHAR2(5) NOT NULL,
  descricao_especie_titulo   VARCHAR2(60),
  necessita_aprovacao        NUMBER(1)
);

-- The species each database user (upper case) may use.
CREATE TABLE torka_fin.especie_titulo_usuario (
  id_especie_titulo  NUMBER(10) NOT NULL,
  usuario            VARCHAR2(30) NOT NULL
);
CREATE INDEX torka_fin.especie_titulo_usuario_usr ON especie_titulo_usuario (usuario, id_especie_titulo);

-- Occurrences of payables: TIPO_COMPLEMENTO 'N' numeric complement; an occurrence with
-- CAMPO_MODIFICACAO 'A', TIPO_MODIFICACAO 'A' and ATUALIZA_TITULO 1 is an abatement.
CREATE TABLE torka_fin.ocorrencia_pagar (
  id_ocorrencia_pagar  NUMBER(10) NOT NULL PRIMARY KEY,
  descricao            VARCHAR2(60),
  tipo_complemento     VARCHAR2(1),
  campo_modificacao    VARCHAR2(1),
  tipo_modificacao     VARCHAR2(1),
  atualiza_titulo      NUMBER(1),
  complemento          VARCHAR2(200),
  necessita_aprovacao  NUMBER(1)
);

-- The occurrences given to a payable, with their complement.
CREATE TABLE torka_fin.historico_ocorrencia (
  id_historico_ocorrencia  NUMBER(15) NOT NULL PRIMARY KEY,
  sequencial_titulo_pagar  NUMBER(15),
  id_ocorrencia_pagar      NUMBER(10),
  complemento              VARCHAR2(100),
  data                     DATE,
  usuario                  VARCHAR2(30),
  observacao               VARCHAR2(4000),
  situacao_aprovacao       VARCHAR2(1),
  usuario_redirecionamento VARCHAR2(30),
  data_redirecionamento    DATE
);
CREATE INDEX torka_fin.historico_ocorrencia_tit ON historico_ocorrencia (sequencial_titulo_pagar);

-- Exchange contracts of foreign-currency payables: the rate agreed with the bank.
CREATE TABLE torka_fin.contrato_cambio (
  id_contrato_cambio       NUMBER(10) NOT NULL PRIMARY KEY,
  sequencial_titulo_pagar  NUMBER(15),
  valor_cambio             NUMBER(15,6)
);

-- Contracts and their types ('FO', 'DP', 'CG' pay suppliers).
CREATE TABLE torka_fin.tipo_contrato (
  id_tipo_contrato       NUMBER(10) NOT NULL PRIMARY KEY,
  tipo                   VARCHAR2(2),
  codigo_fornecedor_tit  NUMBER(10)
);
CREATE TABLE torka_fin.contrato (
  id_contrato        NUMBER(10) NOT NULL PRIMARY KEY,
  id_tipo_contrato   NUMBER(10),
  codigo_empresa     NUMBER(5),
  codigo_fornecedor  NUMBER(10),
  data               DATE,
  data_vencimento    DATE,
  valor              NUMBER(15,2)
);

-- Bank accounts of an entity's payees: the payee entity paid for the entity.
CREATE TABLE torka_fin.conta_corrente_entidade (
  id_conta_corrente_entidade  NUMBER(10) NOT NULL PRIMARY KEY,
  id_entidade                 NUMBER(10),
  id_entidade_favorecido      NUMBER(10),
  codigo_banco                NUMBER(5),
  agencia                     VARCHAR2(10),
  digito_agencia              VARCHAR2(2),
  conta                       VARCHAR2(20),
  digito_conta                VARCHAR2(2),
  tipo_pessoa_favorecido      VARCHAR2(1),
  ativa                       NUMBER(1)
);
