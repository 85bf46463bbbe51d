-- TORKA_FIS: the ICMS benefits a company holds for a situation code (its relief's benefit code).
CREATE TABLE torka_fis.empresa_beneficio_icms (
  codigo_empresa               NUMBER(5) NOT NULL,
  codigo_situacao_tributaria   VARCHAR2(3) NOT NULL,
  codigo_beneficio             VARCHAR2(10)
);
