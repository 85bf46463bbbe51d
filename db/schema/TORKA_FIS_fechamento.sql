-- TORKA_FIS: the closed accounting periods of each company. An item dated
-- inside a closed period of its company is no longer visaed, approved or refused.
CREATE TABLE torka_fis.fechamento_periodo (
  codigo_empresa  NUMBER(5) NOT NULL,
  data_inicial    DATE NOT NULL,
  data_final      DATE NOT NULL,
  PRIMARY KEY (codigo_empresa, data_inicial)
);
