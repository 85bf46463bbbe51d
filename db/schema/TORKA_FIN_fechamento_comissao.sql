-- TORKA_FIN: the ways a livestock advisor's commission is closed.
CREATE TABLE torka_fin.tipo_fechamento_comissao (
  id_tipo_fechamento_comissao  NUMBER(10) NOT NULL PRIMARY KEY,
  descricao                    VARCHAR2(100)
);
