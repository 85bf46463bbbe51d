-- Insurers (the carriers' cargo policies name them).
CREATE TABLE torka_fis.seguradora (
  id_seguradora  NUMBER(10) NOT NULL PRIMARY KEY,
  nome           VARCHAR2(100),
  -- The insurer's registration service: on (1), the ATM code and the service's login.
  utiliza_web_service  NUMBER(1),
  codigo_atm           VARCHAR2(20),
  usuario_web_service  VARCHAR2(60),
  senha_web_service    VARCHAR2(60)
);

