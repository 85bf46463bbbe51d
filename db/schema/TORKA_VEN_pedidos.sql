-- TORKA_VEN: the sales orders of the receivable titles and the entities' e-mail
-- addresses by kind (TIPO_MAIL 'FI': finance).
CREATE TABLE torka_ven.pedido (
  sequencial_pedido     NUMBER(15) NOT NULL PRIMARY KEY,
  numero_pedido         NUMBER(10),
  codigo_representante  NUMBER(10)
);

CREATE TABLE torka_ven.entidade_email (
  id_entidade  NUMBER(10) NOT NULL,
  email        VARCHAR2(200) NOT NULL,
  tipo_mail    VARCHAR2(2)
);
