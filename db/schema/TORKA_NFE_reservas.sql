-- The claims of the runs that talk to the authority about an electronic document (send,
-- resolve, cancellation, a manifest's events): one row a document while its run lasts,
-- with the run's station, process (its id and when it started, against reused ids) and
-- token, so that a second station is refused and a claim of a dead process is taken over.
CREATE TABLE torka_nfe.reserva_documento (
  tipo_documento   VARCHAR2(5) NOT NULL,
  id_documento     NUMBER(15) NOT NULL,
  estacao          VARCHAR2(255),
  processo         NUMBER(15),
  inicio_processo  NUMBER(20),
  execucao         VARCHAR2(40) NOT NULL,
  usuario          VARCHAR2(30),
  data_inicio      DATE,
  PRIMARY KEY (tipo_documento, id_documento)
);
