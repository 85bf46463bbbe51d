-- The SafeTrace meat-traceability export: the last document stored per shipment load
-- (SITUACAO 'E' sent, 'P' pending) and per order, and the database links of the
-- group's other plants. RESERVADO_POR/RESERVADO_EM: the run sending the load now
-- (station, process, run token) and when it last renewed its claim.
CREATE TABLE torka_ven.safetrace (
  id_safetrace         NUMBER(15) NOT NULL PRIMARY KEY,
  sequencial_romaneio  NUMBER(15) NOT NULL UNIQUE,
  xml_remessa          CLOB,
  data_geracao         DATE,
  usuario_geracao      VARCHAR2(30),
  situacao             VARCHAR2(1),
  enviado_manual       NUMBER(1),
  data_envio           DATE,
  usuario_envio        VARCHAR2(30),
  reservado_por        VARCHAR2(200),
  reservado_em         DATE
);
CREATE SEQUENCE torka_ven.sq_safetrace START WITH 1 INCREMENT BY 1;

CREATE TABLE torka_ven.safetrace_pedido (
  id_safetrace_pedido  NUMBER(15) NOT NULL PRIMARY KEY,
  sequencial_pedido    NUMBER(15) NOT NULL UNIQUE,
  xml_remessa          CLOB,
  data_geracao         DATE,
  usuario_geracao      VARCHAR2(30),
  situacao             VARCHAR2(1),
  enviado_manual       NUMBER(1)
);
CREATE SEQUENCE torka_ven.sq_safetrace_pedido START WITH 1 INCREMENT BY 1;

CREATE TABLE torka.unidade (
  codigo_empresa  NUMBER(5) NOT NULL PRIMARY KEY,
  dblink          VARCHAR2(128)
);
