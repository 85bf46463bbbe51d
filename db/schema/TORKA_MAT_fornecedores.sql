-- TORKA_MAT: the suppliers the payment files pay.
CREATE TABLE torka_mat.fornecedor (
  codigo_fornecedor  NUMBER(10) NOT NULL PRIMARY KEY,
  razao_social       VARCHAR2(100),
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
  nome_vendedor      VARCHAR2(60)
);
