-- TORKA: the notification queue. Automatic texts (subject and message with
-- placeholders), notification processes with their default sender, and the queued
-- notifications with their attachments (the file's bytes kept, so a notification does not
-- depend on a file of the station that queued it). TIPO 'E' (e-mail), ENVIADO 0 until the
-- sender program outside the library sends it.
CREATE TABLE TORKA.AUTO_TEXTO (
  ID_AUTO_TEXTO  NUMBER(10) NOT NULL PRIMARY KEY,
  NOME           VARCHAR2(100),
  ASSUNTO        VARCHAR2(200),
  MENSAGEM       VARCHAR2(4000),
  ID_PROCESSO_NOTIFICACAO  NUMBER(10)
);

CREATE TABLE TORKA.PROCESSO_NOTIFICACAO (
  ID_PROCESSO_NOTIFICACAO  NUMBER(10) NOT NULL PRIMARY KEY,
  ID_AUTO_TEXTO            NUMBER(10),
  REMETENTE_DEFAULT        VARCHAR2(200)
);

CREATE TABLE TORKA.NOTIFICACAO (
  ID_NOTIFICACAO   NUMBER(15) NOT NULL PRIMARY KEY,
  CHAVE            VARCHAR2(100),
  TABELA           VARCHAR2(100),
  REMETENTE        VARCHAR2(200),
  DESTINATARIO     VARCHAR2(2000),
  ASSUNTO          VARCHAR2(200),
  MENSAGEM         VARCHAR2(4000),
  NOME             VARCHAR2(200),
  CODIGO_EMPRESA   NUMBER(5),
  ID_PROCESSO      NUMBER(10),
  ID_ENTIDADE      NUMBER(10),
  SITUACAO         VARCHAR2(1),
  USUARIO_CRIACAO  VARCHAR2(30),
  DATA_CRIACAO     DATE,
  -- Written by the SafeTrace export: 'E' (e-mail), sent 0/1, and its process.
  TIPO             VARCHAR2(1),
  ENVIADO          NUMBER(1),
  ID_PROCESSO_NOTIFICACAO  NUMBER(10),
  -- Kept by the sender: the attempts made, whether the notification expired unsent, the last
  -- error and when it went out. A row with no attempt, not expired and unsent is sent again.
  TENTATIVA             NUMBER(5),
  NOTIFICACAO_EXPIRADA  NUMBER(1),
  MSG_ERRO              VARCHAR2(4000),
  DATA_ENVIO            DATE
);

-- One row per attached file: its bytes and its name without folder.
CREATE TABLE TORKA.NOTIFICACAO_ANEXO (
  ID_NOTIFICACAO_ANEXO  NUMBER(15) NOT NULL PRIMARY KEY,
  ID_NOTIFICACAO        NUMBER(15) NOT NULL,
  ANEXO                 BLOB,
  NOME_ARQUIVO          VARCHAR2(255)
);

CREATE SEQUENCE TORKA.SQ_NOTIFICACAO START WITH 1 INCREMENT BY 1;
CREATE SEQUENCE TORKA.SQ_NOTIFICACAO_ANEXO START WITH 1 INCREMENT BY 1;
