-- TORKA_MAN: the host ERP's maintenance tables that the library reads.

-- The industrial objects (machines, plants) kept as assets; always active.
CREATE TABLE torka_man.objeto_industria (
  id_bem  NUMBER(10) NOT NULL PRIMARY KEY
);
