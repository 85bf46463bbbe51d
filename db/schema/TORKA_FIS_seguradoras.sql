-- Insurers (the carriers' cargo policies name them).
CREATE TABLE torka_fis.seguradora (
  id_seguradora  NUMBER(10) NOT NULL PRIMARY KEY,
  nome           VARCHAR2(100),
  -- The insurer's registration service: on (1), the ATM code and the service's login.
  utiliza_web_service  NUMBER(1),
  codigo_atm           VARCHAR2(20),
  usuario_web_service  VARCHAR2(60),
  senha_web_service    VARCHAR2(400),
  -- A cancellation whose registration stayed pending is sent again (1) while the CT-e is at
  -- most numero_dia_envio days old.
  bo_enviar_averbacao_pendente NUMBER(1),
  numero_dia_envio     NUMBER(5)
);

