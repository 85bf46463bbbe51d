-- TORKA: what each database user left chosen on a screen (its check boxes as an INI text),
-- one row per user and form.
CREATE SEQUENCE TORKA.SQ_PREFERENCIA_USUARIO START WITH 1 INCREMENT BY 1;
CREATE TABLE TORKA.PREFERENCIA_USUARIO (
  ID_PREFERENCIA_USUARIO  NUMBER(15) NOT NULL PRIMARY KEY,
  USERNAME                VARCHAR2(30) NOT NULL,
  FORM                    VARCHAR2(100) NOT NULL,
  PREFERENCIA             BLOB,
  UNIQUE (USERNAME, FORM)
);
