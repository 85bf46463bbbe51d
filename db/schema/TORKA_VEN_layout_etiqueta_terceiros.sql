-- The layouts of the labels suppliers put on their goods, read at reception (how many reads
-- a label takes).
CREATE TABLE torka_ven.layout_etiqueta_terceiros (
  id_layout_etiqueta_terceiros  NUMBER(10) NOT NULL PRIMARY KEY,
  descricao                     VARCHAR2(100),
  leituras                      NUMBER(3),
  ativo                         NUMBER(1)
);
