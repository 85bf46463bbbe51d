-- TORKA_FIN: what the entity registry writes of a client: the occurrences (a taxpayer query
-- recorded with its answer).
CREATE SEQUENCE torka_fin.sq_ocorrencia_cliente START WITH 1 INCREMENT BY 1;
CREATE TABLE torka_fin.ocorrencia_cliente (
  sequencial_ocorrencia_cliente  NUMBER(10) NOT NULL PRIMARY KEY,
  codigo_cliente                 NUMBER(10) NOT NULL,
  data                           DATE,
  tipo_consulta                  VARCHAR2(1),
  tipo_ocorrencia                NUMBER(5),
  historico                      VARCHAR2(1024),
  data_criacao                   DATE,
  usuario                        VARCHAR2(30),
  nome_arquivo                   VARCHAR2(100),
  arquivo                        CLOB,
  -- The follow-up date, the SCPC Boa Vista bureau's reason code and the attached file's bytes.
  data_agenda                    DATE,
  bv_motivo_ocorrencia           NUMBER(5),
  arquivo_ocorrencia             BLOB
);
