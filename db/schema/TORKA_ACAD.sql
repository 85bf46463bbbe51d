-- TORKA_ACAD: the academic module's enrolments that an academic payable title ("C") names in
-- its document: the enrolment, its grade and course (the course belongs to a company) and the
-- people enrolled and contracting.
CREATE TABLE torka_acad.pessoa (
  id_pessoa  NUMBER(10) NOT NULL PRIMARY KEY,
  nome       VARCHAR2(100)
);

CREATE TABLE torka_acad.curso (
  id_curso        NUMBER(10) NOT NULL PRIMARY KEY,
  codigo_empresa  NUMBER(5),
  descricao       VARCHAR2(100)
);

CREATE TABLE torka_acad.serie (
  id_serie   NUMBER(10) NOT NULL PRIMARY KEY,
  id_curso   NUMBER(10),
  descricao  VARCHAR2(100)
);

CREATE TABLE torka_acad.matricula (
  id_matricula            NUMBER(10) NOT NULL PRIMARY KEY,
  id_serie                NUMBER(10),
  id_pessoa_matriculada   NUMBER(10),
  id_pessoa_contratante   NUMBER(10),
  ano                     NUMBER(4),
  situacao                VARCHAR2(1)
);
