-- TORKA_VEN: the related parties of an entity (the other entities it is related to for the
-- related-party disclosures). An entity with rows here stays marked PARTE_RELACIONADA: the
-- entity editor does not let the mark be taken off.
CREATE SEQUENCE torka_ven.sq_entidade_parte_relacionada START WITH 1 INCREMENT BY 1;
CREATE TABLE torka_ven.entidade_parte_relacionada (
  id_entidade_parte_relacionada  NUMBER(10) NOT NULL PRIMARY KEY,
  id_entidade                    NUMBER(10) NOT NULL,
  id_entidade_relacionada        NUMBER(10),
  tipo_relacionamento            VARCHAR2(100),
  data_inicio                    DATE,
  data_fim                       DATE
);
CREATE INDEX torka_ven.entidade_parte_relacionada_ent ON entidade_parte_relacionada (id_entidade);
