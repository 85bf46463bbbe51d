-- The accounting inconsistencies that an on-line posting recorded
-- (TORKA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia) for the error
-- screen to list. Each session sees only the rows it recorded itself, so the
-- list and its clearing never touch another user's.
CREATE GLOBAL TEMPORARY TABLE TORKA_FIS.INCONSISTENCIA_CONTABILIZACAO (
  CODIGO_EMPRESA NUMBER(5),
  DATA           DATE,
  CHAVE          VARCHAR2(100),
  ESPECIE        VARCHAR2(30),
  DOCUMENTO      VARCHAR2(60),
  DESCRICAO_ERRO VARCHAR2(4000)
) ON COMMIT PRESERVE ROWS;
