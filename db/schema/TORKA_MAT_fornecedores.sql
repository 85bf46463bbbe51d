-- TORKA_MAT: the suppliers the payment files pay.
CREATE TABLE torka_mat.fornecedor (
  codigo_fornecedor  NUMBER(10) NOT NULL PRIMARY KEY,
  razao_social       VARCHAR2(100),
  -- The supplier's ledger account (the list of issued cheques).
  codigo_conta_contabil  NUMBER(10),
  tipo_pessoa        VARCHAR2(1),
  cgc                VARCHAR2(20),
  endereco           VARCHAR2(100),
  bairro             VARCHAR2(60),
  cidade             VARCHAR2(60),
  cep                VARCHAR2(10),
  uf                 VARCHAR2(2),
  email              VARCHAR2(100),
  fone               VARCHAR2(20),
  situacao           VARCHAR2(1),
  id_entidade        NUMBER(10),
  nome_fantasia      VARCHAR2(100),
  nome_vendedor      VARCHAR2(60),
  -- The supplier's bank account and PIX key, the defaults of its payment modalities.
  codigo_banco               NUMBER(5),
  codigo_agencia             VARCHAR2(10),
  digito_agencia             VARCHAR2(2),
  conta_corrente_fornecedor  VARCHAR2(20),
  digito_conta_corrente      VARCHAR2(2),
  tipo_conta                 VARCHAR2(2),
  tipo_chave                 VARCHAR2(3),
  chave_pix                  VARCHAR2(100),
  -- The address's number (receipts print the address with it).
  numero                     VARCHAR2(10),
  -- The entity's identity copied on each save of the entity (the e-mail goes to EMAIL).
  inscricao_estadual         VARCHAR2(20),
  caixa_postal               VARCHAR2(20),
  fax                        VARCHAR2(20)
);
