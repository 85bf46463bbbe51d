-- The point-of-sale sales a receivable title may come from (RELACIONAMENTO_TITULO_RECEBER's
-- ID_VENDA_PDV), with the rural property sold to.
CREATE TABLE torka_fin.venda_pdv (
  id_venda_pdv          NUMBER(15) NOT NULL PRIMARY KEY,
  id_propriedade_rural  NUMBER(10)
);
