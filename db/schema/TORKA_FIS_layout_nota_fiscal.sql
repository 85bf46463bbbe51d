-- TORKA_FIS: the print layouts of invoices on pre-printed forms. An order category names its
-- layout (TORKA_VEN.CATEGORIA_PEDIDO.ID_LAYOUT_NOTA_FISCAL); LAYOUT holds the layout in the
-- report designer's stored form, DESCRICAO (upper case) is also the layout's name.
CREATE SEQUENCE torka_fis.sq_layout_nota_fiscal START WITH 1 INCREMENT BY 1;
CREATE TABLE torka_fis.layout_nota_fiscal (
  id_layout_nota_fiscal  NUMBER(10) NOT NULL PRIMARY KEY,
  descricao              VARCHAR2(40),
  layout                 BLOB
);

-- TORKA_VEN: units of an entry note's item with retained ICMS-ST that exit notes used; the
-- units still available are recomputed when an exit note is undone.
CREATE SEQUENCE torka_ven.sq_controle_icmsst_retido START WITH 1 INCREMENT BY 1;
CREATE TABLE torka_ven.controle_icmsst_retido (
  id_controle_icmsst_retido  NUMBER(15) NOT NULL PRIMARY KEY,
  sequencial_nota_entrada    NUMBER(15),
  codigo_material            NUMBER(10),
  sequencial_nota_saida      NUMBER(15),
  unidades_utilizadas        NUMBER(15,4),
  unidades_disponiveis       NUMBER(15,4)
);
CREATE INDEX torka_ven.controle_icmsst_retido_saida ON torka_ven.controle_icmsst_retido (sequencial_nota_saida);
