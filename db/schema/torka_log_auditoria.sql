-- TORKA: the audit log of changes and deletions made on the screens.
CREATE TABLE TORKA.LOG_TORKA (
  USUARIO     VARCHAR2(30),
  DATA        DATE,
  FORM        VARCHAR2(100),
  ACTION      VARCHAR2(30),
  OBSERVACAO  VARCHAR2(4000)
);
