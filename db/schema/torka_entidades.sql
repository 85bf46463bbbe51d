-- TORKA: the entity registry's entities (people and companies); a supplier, a customer or an
-- employee is a role of one (TORKA_MAT.FORNECEDOR.ID_ENTIDADE).
CREATE TABLE torka.entidade (
  id_entidade         NUMBER(10) NOT NULL PRIMARY KEY,
  nome                VARCHAR2(100),
  nome_fantasia       VARCHAR2(100),
  tipo_pessoa         VARCHAR2(1),
  cpf_cnpj            VARCHAR2(20),
  inscricao_estadual  VARCHAR2(20),
  endereco            VARCHAR2(100),
  numero              VARCHAR2(10),
  complemento         VARCHAR2(60),
  bairro              VARCHAR2(60),
  cidade              VARCHAR2(60),
  uf                  VARCHAR2(2),
  cep                 VARCHAR2(10),
  pais                VARCHAR2(60),
  fone                VARCHAR2(20),
  celular             VARCHAR2(20),
  email               VARCHAR2(100),
  site                VARCHAR2(100),
  data_cadastro       DATE,
  situacao            VARCHAR2(1)
);
