-- TORKA_VEN: routes planned at Ravex and imported as loads. One import record per route,
-- the route's orders linked to the load it became, the routes that could not become a
-- load (a plate of no active vehicle), and the integration state of each order.
CREATE SEQUENCE torka_ven.sq_retorno_roteirizador START WITH 1 INCREMENT BY 1;
CREATE TABLE torka_ven.retorno_roteirizador (
  id_retorno_roteirizador  NUMBER(15) NOT NULL PRIMARY KEY,
  codigo_empresa           NUMBER(5),
  data_importacao          DATE,
  nome_arquivo             VARCHAR2(100),
  situacao                 VARCHAR2(1)
);

CREATE SEQUENCE torka_ven.sq_retorno_roteirizador_pedido START WITH 1 INCREMENT BY 1;
CREATE TABLE torka_ven.retorno_roteirizador_pedido (
  id_retorno_roteirizador_pedido  NUMBER(15) NOT NULL PRIMARY KEY,
  id_retorno_roteirizador         NUMBER(15) NOT NULL,
  codigo_empresa                  NUMBER(5),
  placa                           VARCHAR2(10),
  ordem_carregamento              NUMBER(10),
  sequencial_pedido               NUMBER(15)
);
CREATE INDEX torka_ven.ix_retorno_rot_pedido_retorno ON torka_ven.retorno_roteirizador_pedido (id_retorno_roteirizador);

CREATE SEQUENCE torka_ven.sq_retorno_roteirizador_incon START WITH 1 INCREMENT BY 1;
CREATE TABLE torka_ven.retorno_roteirizador_inconsis (
  id_inconsistencia         NUMBER(15) NOT NULL PRIMARY KEY,
  sequencial_romaneio       NUMBER(15),
  descricao_inconsistencia  VARCHAR2(200),
  codigo_empresa            NUMBER(5),
  data_importacao           DATE,
  sequencial_pedido         NUMBER(15),
  placa                     VARCHAR2(10)
);

-- An order's integration: F the order, E sent to the integration (nome_arquivo "API" when
-- sent through the REST road).
CREATE SEQUENCE torka_ven.sq_pedido_integracao START WITH 1 INCREMENT BY 1;
CREATE TABLE torka_ven.pedido_integracao (
  id_pedido_integracao  NUMBER(15) NOT NULL PRIMARY KEY,
  sequencial_pedido     NUMBER(15) NOT NULL,
  situacao_pedido       VARCHAR2(1),
  situacao_integracao   VARCHAR2(1),
  nome_arquivo          VARCHAR2(100)
);
CREATE INDEX torka_ven.ix_pedido_integracao_pedido ON torka_ven.pedido_integracao (sequencial_pedido);

-- A route becomes one load of its company: a route imported again, or by two workstations
-- at once, finds the load already made.
CREATE UNIQUE INDEX torka_ven.ux_romaneio_rota_ravex ON torka_ven.romaneio (codigo_empresa, id_integracao_ravex);
