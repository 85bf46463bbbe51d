-- TORKA_FIN: the history of the calls to the boleto-registration service (PlugBoleto).

-- The receivable titles and their stored boletos are in TORKA_FIN_receber.sql.

-- What PKG_HISTORICO_PLUGBOLETO.INSERIR_LOG keeps of each call: the title, the body
-- sent (never a header), the service's answer, the outcome and its message.
CREATE TABLE torka_fin.historico_plugboleto (
  id_historico_plugboleto    NUMBER(15) NOT NULL PRIMARY KEY,
  sequencial_titulo_receber  NUMBER(15),
  json_envio                 CLOB,
  json_retorno               CLOB,
  resultado                  VARCHAR2(20),
  mensagem                   CLOB,
  usuario                    VARCHAR2(30),
  data_hora                  DATE
);
CREATE SEQUENCE torka_fin.sq_historico_plugboleto START WITH 1 INCREMENT BY 1;

-- A title whose registration at the service is under way: the run that inserted the row
-- sends the title's boleto and deletes the row once the answer is stored, so that two
-- workstations registering the same title at once send it once. A row older than ten
-- minutes is a run that stopped half-way: the next run takes it over.
CREATE TABLE torka_fin.plugboleto_registro_em_curso (
  sequencial_titulo_receber  NUMBER(15) NOT NULL PRIMARY KEY,
  inicio                     DATE NOT NULL,
  usuario                    VARCHAR2(30)
);
