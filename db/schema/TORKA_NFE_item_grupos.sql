-- Groups of an NF-e item beyond its row: the presumed ICMS credits of the item (benefit code,
-- rate, value) and the origin of a fuel item (imported or not, the state of origin by its
-- IBGE code, the share of that origin).
CREATE TABLE torka_nfe.item_nota_fiscal_cred_presumido (
  id_item_nota_cred_presumido  NUMBER(15) NOT NULL PRIMARY KEY,
  id_item_nota                 NUMBER(15) NOT NULL,
  codigo_credito               VARCHAR2(10),
  percentual_credito           NUMBER(7,4),
  valor_credito                NUMBER(15,2)
);
CREATE INDEX torka_nfe.item_nota_fiscal_cred_presumido_item ON item_nota_fiscal_cred_presumido (id_item_nota);

CREATE TABLE torka_nfe.item_nota_fiscal_origem_comb (
  id_item_nota_origem_comb  NUMBER(15) NOT NULL PRIMARY KEY,
  id_item_nota              NUMBER(15) NOT NULL,
  indicador_importacao      NUMBER(1),
  codigo_uf_origem          NUMBER(2),
  percentual_origem         NUMBER(7,4)
);
CREATE INDEX torka_nfe.item_nota_fiscal_origem_comb_item ON item_nota_fiscal_origem_comb (id_item_nota);
