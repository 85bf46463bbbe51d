-- TORKA: users' document templates. A template is a stored report layout (TIPO 'R', found by
-- its DESCRICAO) or a word-processor file (NOME_ARQUIVO) with "<<FIELD>>" markers; it lies in a
-- folder of a document group, whose users may print it. Its statements feed it (a detail
-- statement names its master; PESQUISA 1: a lookup of the parameter pane) and its parameters
-- make the pane (ORDEM is also the TORKA.CLAUSULA_IN key of a list's values).
CREATE TABLE torka.grupo_documento_pasta (
  id_grupo_documento_pasta  NUMBER(10) NOT NULL PRIMARY KEY,
  id_grupo_documento        NUMBER(10)
);
CREATE TABLE torka.grupo_documento_usuario (
  id_grupo_documento  NUMBER(10) NOT NULL,
  usuario             VARCHAR2(30) NOT NULL
);
CREATE TABLE torka.modelo_documento (
  id_modelo_documento       NUMBER(10) NOT NULL PRIMARY KEY,
  descricao                 VARCHAR2(100),
  tipo                      VARCHAR2(1),
  nome_arquivo              VARCHAR2(255),
  modelo                    BLOB,
  id_grupo_documento_pasta  NUMBER(10)
);
CREATE TABLE torka.modelo_documento_query (
  id_modelo_documento_query  NUMBER(10) NOT NULL PRIMARY KEY,
  id_modelo_documento        NUMBER(10) NOT NULL,
  nome                       VARCHAR2(30),
  comando_sql                VARCHAR2(4000),
  id_query_master            NUMBER(10),
  pesquisa                   NUMBER(1)
);
CREATE TABLE torka.modelo_documento_parametro (
  id_modelo_documento        NUMBER(10) NOT NULL,
  nome                       VARCHAR2(30),
  label                      VARCHAR2(60),
  tipo                       VARCHAR2(30),
  valor_default              VARCHAR2(255),
  tamanho                    NUMBER(5),
  ordem                      NUMBER(5),
  pesquisa_descricao         NUMBER(1),
  parametro_interno          NUMBER(1),
  id_modelo_documento_query  NUMBER(10)
);
