-- TORKA_FIS: the print register of the freight letters (a letter counts as printed once it has
-- a row; a clean reprint adds one, a draft reprint none) and the users who may reprint a
-- letter without the "Sem Valor" marks.
CREATE SEQUENCE torka_fis.sq_cte_carta_frete_emissao START WITH 1 INCREMENT BY 1;
CREATE TABLE torka_fis.cte_carta_frete_emissao (
  id_cte_carta_frete_emissao  NUMBER(15) NOT NULL PRIMARY KEY,
  -- The letter (id_cte_carta_frete of torka_fis.cte_carta_frete).
  id_cte_carta_frete          NUMBER(15) NOT NULL,
  usuario                     VARCHAR2(30),
  data                        DATE
);
CREATE INDEX torka_fis.cte_carta_frete_emissao_carta ON torka_fis.cte_carta_frete_emissao (id_cte_carta_frete);
CREATE TABLE torka_fis.parametros_usuario_2via (
  usuario  VARCHAR2(30) NOT NULL PRIMARY KEY
);
