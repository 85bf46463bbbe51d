-- TORKA_AGR: the rural properties of an entity (a client's farms) and the milk collection
-- points a property delivers to. UNIDADE_AREA and UNIDADE_PRODUTIVIDADE are units of measure,
-- UF and UF_CARTORIO states; TIPO_POSSE "P" own, "A" leased.
CREATE TABLE torka_agr.posto_coleta (
  id_posto_coleta      NUMBER(10) NOT NULL PRIMARY KEY,
  codigo_posto_coleta  NUMBER(10),
  nome                 VARCHAR2(60)
);

CREATE SEQUENCE torka_agr.sq_propriedade_rural START WITH 1 INCREMENT BY 1;
CREATE TABLE torka_agr.propriedade_rural (
  id_propriedade_rural         NUMBER(10) NOT NULL PRIMARY KEY,
  codigo_propriedade_rural     NUMBER(10),
  id_entidade                  NUMBER(10) NOT NULL,
  nome                         VARCHAR2(100),
  endereco                     VARCHAR2(100),
  complemento                  VARCHAR2(60),
  cidade                       VARCHAR2(60),
  uf                           VARCHAR2(2),
  cep                          VARCHAR2(9),
  fone                         VARCHAR2(20),
  celular                      VARCHAR2(20),
  inscricao_estadual           VARCHAR2(20),
  cartorio                     VARCHAR2(60),
  cidade_cartorio              VARCHAR2(60),
  uf_cartorio                  VARCHAR2(2),
  fone_cartorio                VARCHAR2(20),
  area_total                   NUMBER(15,4),
  unidade_area                 VARCHAR2(6),
  area_propria                 NUMBER(15,4),
  area_arrendada               NUMBER(15,4),
  produtos_usados              VARCHAR2(200),
  coordenada_geo_referenciada  VARCHAR2(60),
  produtividade                NUMBER(15,4),
  unidade_produtividade        VARCHAR2(6),
  agronomo                     VARCHAR2(60),
  fone_agronomo                VARCHAR2(20),
  celular_agronomo             VARCHAR2(20),
  contato_agronomo             VARCHAR2(60),
  plantio_direto               NUMBER(1),
  nivel_tecnologico            VARCHAR2(30),
  agricultura_precisao         VARCHAR2(60),
  possui_agricultura_precisao  NUMBER(1),
  responsavel_tecnico          VARCHAR2(60),
  fone_responsavel_tecnico     VARCHAR2(20),
  administrador                VARCHAR2(60),
  fone_administrador           VARCHAR2(20),
  comprador                    VARCHAR2(60),
  fone_comprador               VARCHAR2(20),
  nome_grupo                   VARCHAR2(60),
  tipo_posse                   VARCHAR2(1),
  id_posto_coleta              NUMBER(10)
);
