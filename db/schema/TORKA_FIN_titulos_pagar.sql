-- TORKA_FIN: what the payable titles' list and editor read beside the title itself.

-- The keys of new payable titles.
CREATE SEQUENCE torka_fin.sq_titulo_pagar START WITH 100000 INCREMENT BY 1;

-- Title species; NECESSITA_APROVACAO 1: a title of the species goes through approval.
CREATE TABLE torka_fin.especie_titulo (
  sequencial_especie_titulo  NUMBER(10) NOT NULL PRIMARY KEY,
  codigo_especie             VARCHAR2(5) NOT NULL,
  descricao_especie_titulo   VARCHAR2(60),
  necessita_aprovacao        NUMBER(1),
  -- 1: a title of the species is complete only when its cost lines add up to its value.
  obrigatorio_rateio_custo_pagar  NUMBER(1),
  -- 1: titles of the species are sent to the bank (collection remittance).
  remessa_bancaria           NUMBER(1)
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
  data_redirecionamento    DATE,
  -- Date and time of creation; the updating occurrences of a title are removed in reverse order of it.
  data_criacao             DATE,
  -- Set, with ORIGEM 'A', on an occurrence the purchase-invoice process generated.
  sequencial_nota_entrada  NUMBER(15),
  origem                   VARCHAR2(1)
);
CREATE INDEX torka_fin.historico_ocorrencia_tit ON historico_ocorrencia (sequencial_titulo_pagar);
CREATE SEQUENCE torka_fin.sq_historico_ocorrencia START WITH 100000 INCREMENT BY 1;

-- The occurrences a logistics occurrence created: they are removed from there only.
CREATE TABLE torka_fin.ocorrencia_logistica (
  id_ocorrencia_logistica  NUMBER(15) NOT NULL PRIMARY KEY,
  id_historico_ocorrencia  NUMBER(15)
);

-- The kinds of occurrence each database user (upper case) may give; a kind without any row
-- here is open to every user.
CREATE TABLE torka_fin.ocorrencia_pagar_usuario (
  id_ocorrencia_pagar  NUMBER(10) NOT NULL,
  usuario              VARCHAR2(30) NOT NULL
);

-- The cost lines of a payable title: each charges part of its value to an account
-- ("empenho", or a ledger account number with the unified chart) and optionally a cost object.
-- ORIGEM is set by the routines that generate lines ('A' from the purchase invoice).
CREATE TABLE torka_fin.custo_titulo_pagar (
  id_custo_titulo_pagar    NUMBER(15) NOT NULL PRIMARY KEY,
  sequencial_titulo_pagar  NUMBER(15) NOT NULL,
  codigo_empenho           NUMBER(10),
  codigo_objeto_custo      NUMBER(10),
  id_historico             NUMBER(10),
  valor                    NUMBER(15,2),
  observacao               VARCHAR2(500),
  origem                   VARCHAR2(1)
);
CREATE INDEX torka_fin.custo_titulo_pagar_titulo ON custo_titulo_pagar (sequencial_titulo_pagar);
CREATE SEQUENCE torka_fin.sq_custo_titulo_pagar START WITH 100000 INCREMENT BY 1;

-- The files attached to a payable title, their content in ARQUIVO.
CREATE TABLE torka_fin.titulo_pagar_anexos (
  id_titulo_pagar_anexos   NUMBER(15) NOT NULL PRIMARY KEY,
  sequencial_titulo_pagar  NUMBER(15) NOT NULL,
  descricao                VARCHAR2(250),
  nome_arquivo             VARCHAR2(255),
  arquivo                  BLOB
);
CREATE INDEX torka_fin.titulo_pagar_anexos_tit ON titulo_pagar_anexos (sequencial_titulo_pagar);
CREATE SEQUENCE torka_fin.sq_titulo_pagar_anexos START WITH 100000 INCREMENT BY 1;

-- The minimum due terms of each account within a parameter set of TORKA_FIN.PARAMETROS.
CREATE TABLE torka_fin.parametros_empenho (
  id_parametro            NUMBER(10) NOT NULL,
  codigo_empenho          NUMBER(10) NOT NULL,
  dias_minimo_vencimento  NUMBER(5)
);

-- Titles released from the minimum due term: the user who may keep the shorter term for a
-- title of a company and supplier, by its number.
CREATE TABLE torka_fin.liberacao_vencimento_pagar (
  codigo_empresa     NUMBER(5) NOT NULL,
  codigo_fornecedor  NUMBER(10) NOT NULL,
  numero_titulo      VARCHAR2(40) NOT NULL,
  usuario_liberado   VARCHAR2(30) NOT NULL,
  data_vencimento    DATE
);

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
  ativa                       NUMBER(1),
  -- The holder, the kind (1 current, 2 savings, 3 PIX), a third-party beneficiary and the key.
  nome                        VARCHAR2(100),
  tipo_conta                  NUMBER(1),
  cnpj_cpf_favorecido         VARCHAR2(20),
  beneficiario_terceiro       NUMBER(1),
  tipo_chave                  VARCHAR2(3),
  chave_pix                   VARCHAR2(100)
);
CREATE SEQUENCE torka_fin.sq_conta_corrente_entidade START WITH 1 INCREMENT BY 1;

-- The collection place a user uses for a company's purchase-invoice titles.
CREATE TABLE torka_fin.parametro_local_cobranca (
  codigo_empresa        NUMBER(5) NOT NULL,
  codigo_empresa_local  NUMBER(5),
  usuario               VARCHAR2(30) NOT NULL
);

-- The approval worklist picks a user's own titles, those redirected to the user and the
-- titles of an approval situation, each in the list's order (due day, key), so that a page of
-- the list reads only its own rows.
CREATE INDEX torka_fin.titulo_pagar_criacao ON titulo_pagar (usuario_criacao, NVL(situacao_aprovacao, 'N'),
  NVL(TRUNC(data_vencimento), DATE '9999-12-31'), sequencial_titulo_pagar);
CREATE INDEX torka_fin.titulo_pagar_redirecionamento ON titulo_pagar (usuario_redirecionamento, NVL(situacao_aprovacao, 'N'),
  NVL(TRUNC(data_vencimento), DATE '9999-12-31'), sequencial_titulo_pagar);
CREATE INDEX torka_fin.titulo_pagar_situacao_aprovacao ON titulo_pagar (NVL(situacao_aprovacao, 'N'),
  NVL(TRUNC(data_vencimento), DATE '9999-12-31'), sequencial_titulo_pagar);
-- The worklist's footer adds up the titles of a situation by their creators, each creator's in
-- key order, which is the order the rows were written in: each page of the table is read once,
-- not once per due day.
CREATE INDEX torka_fin.titulo_pagar_situacao_criador ON titulo_pagar (NVL(situacao_aprovacao, 'N'), usuario_criacao,
  sequencial_titulo_pagar);
-- The occurrences of an approval situation in the worklist's order.
CREATE INDEX torka_fin.historico_ocorrencia_aprovacao ON historico_ocorrencia (NVL(situacao_aprovacao, 'N'),
  NVL(TRUNC(data), DATE '9999-12-31'), id_historico_ocorrencia);
-- The titles of a purchase invoice (the sales orders behind its export invoices).
CREATE INDEX torka_fin.titulo_pagar_nota_entrada ON titulo_pagar (sequencial_nota_entrada);
