-- The purchase block history of a supplier: each entry blocks ("B") or unblocks ("D") the
-- purchases from it with a reason; entries are only added, the latest one tells the state.
-- The key comes from its sequence in the insert; the date and the user are the database's.
CREATE SEQUENCE torka_mat.sq_historico_bloqueio_fornec START WITH 1 INCREMENT BY 1;
CREATE TABLE torka_mat.historico_bloqueio_fornecedor (
  sequencial_historico_bloqueio  NUMBER(10) NOT NULL PRIMARY KEY,
  codigo_fornecedor              NUMBER(10) NOT NULL,
  tipo                           VARCHAR2(1) NOT NULL,
  motivo                         VARCHAR2(500),
  data                           DATE DEFAULT SYSDATE,
  usuario                        VARCHAR2(30) DEFAULT USER
);
CREATE INDEX torka_mat.historico_bloqueio_fornec_forn ON historico_bloqueio_fornecedor (codigo_fornecedor, sequencial_historico_bloqueio);
