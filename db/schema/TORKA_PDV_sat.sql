-- TORKA_PDV: the SAT server's log-in per company, the four values of its ManagerAPIWeb cookie.
-- Each is sealed (platform/system/SeloSegredo.h) under the context of its column's name, so
-- the database carries none of them readable.
CREATE TABLE torka_pdv.sat_servidor (
  codigo_empresa  NUMBER(5) NOT NULL PRIMARY KEY,
  cnpj            VARCHAR2(400),
  grupo           VARCHAR2(400),
  usuario         VARCHAR2(400),
  senha           VARCHAR2(400)
);
