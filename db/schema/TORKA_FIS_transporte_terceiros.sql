-- The lists the carrier's freight-payment card names by code (the card's type, the bearer's
-- mobile operator and the kind of ownership of the bearer's home), and the block history of
-- the people and vehicles that transport for the company.
--
-- The card service defines the codes of the three lists; the installation keeps them in the
-- tables below, and the carrier editor reads them through the views. No rows come with the
-- schema.
CREATE TABLE torka_fis.tipo_cartao_frete (
  codigo     NUMBER(5) NOT NULL PRIMARY KEY,
  descricao  VARCHAR2(100) NOT NULL
);

CREATE VIEW torka_fis.v_tipo_cartao AS
SELECT t.codigo, t.descricao FROM torka_fis.tipo_cartao_frete t;

CREATE TABLE torka_fis.tipo_propriedade_portador (
  id         NUMBER(5) NOT NULL PRIMARY KEY,
  descricao  VARCHAR2(100) NOT NULL
);

CREATE VIEW torka_fis.v_tipo_propriedade AS
SELECT t.id, t.descricao FROM torka_fis.tipo_propriedade_portador t;

CREATE TABLE torka_ven.operadora_celular (
  id         NUMBER(5) NOT NULL PRIMARY KEY,
  descricao  VARCHAR2(100) NOT NULL
);

CREATE VIEW torka_ven.v_operadora_celular AS
SELECT o.id, o.descricao FROM torka_ven.operadora_celular o;

-- Each block ('B') or release ('D') of an entity, or of one of its vehicles
-- (CODIGO_EQUIPAMENTO), for transport: when it holds from, when and by whom it was written,
-- and why. The outside-worker editor lists an entity's rows, newest first.
CREATE SEQUENCE torka_fis.sq_historico_bloqueio_transp START WITH 1 INCREMENT BY 1;
CREATE TABLE torka_fis.historico_bloqueio_transporte (
  id_historico_bloqueio_transp  NUMBER(10) NOT NULL PRIMARY KEY,
  codigo_equipamento            NUMBER(10),
  id_entidade                   NUMBER(10) NOT NULL,
  data_historico_bloqueio       DATE,
  data_criacao                  DATE,
  usuario_criacao               VARCHAR2(30),
  situacao                      VARCHAR2(1),
  motivo                        VARCHAR2(500)
);
CREATE INDEX torka_fis.ix_historico_bloqueio_transp_ent ON historico_bloqueio_transporte (id_entidade, id_historico_bloqueio_transp);
