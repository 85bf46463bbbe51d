-- TORKA_FIN: the receivable titles as the boleto-registration service (PlugBoleto)
-- reads and marks them, the boletos stored with a title, and the history of the
-- calls to the service.

-- Receivable titles: the columns the registration reads and writes.
-- ID_INTEGRACAO_PLUGBOLETO is the service's id of the title's boleto (empty: not
-- registered); TIPO_REMESSA is copied from the title's account at registration.
CREATE TABLE torka_fin.titulo_receber (
  sequencial_titulo_receber  NUMBER(15) NOT NULL PRIMARY KEY,
  codigo_empresa             NUMBER(5),
  codigo_cliente             NUMBER(10),
  codigo_representante       NUMBER(10),
  numero_titulo              VARCHAR2(20),
  numero_titulo_banco        VARCHAR2(20),
  valor                      NUMBER(15,2),
  data_emissao               DATE,
  data_vencimento            DATE,
  data_baixa                 DATE,
  seq_conta_corrente_default NUMBER(10),
  id_integracao_plugboleto   VARCHAR2(100),
  tipo_remessa               VARCHAR2(10)
);

-- The boleto PDFs stored with a title. ORIGEM 'M' manual (receivables), 'A' from billing.
CREATE TABLE torka_fin.titulo_receber_boleto (
  id_titulo_receber_boleto   NUMBER(15) NOT NULL PRIMARY KEY,
  sequencial_titulo_receber  NUMBER(15) NOT NULL,
  nome_arquivo               VARCHAR2(200),
  boleto_impresso            BLOB,
  usuario_criacao            VARCHAR2(30),
  data_criacao               DATE,
  origem                     VARCHAR2(1),
  valor_boleto               NUMBER(15,2),
  justificativa              VARCHAR2(500)
);

CREATE SEQUENCE torka_fin.sq_titulo_receber_boleto START WITH 1 INCREMENT BY 1;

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
