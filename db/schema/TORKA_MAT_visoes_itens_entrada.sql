-- (Named to run after the files of the tables its views read.)
-- The registers the purchase-invoice item editor reads beside the item: the purchase units of
-- a material with their factor into its stock unit, its equivalent units, the active
-- storehouses, and the items as the editor lists them.

-- A purchase unit of a material: one of it is FATOR stock units.
CREATE TABLE torka_mat.conversao_unidade (
  codigo_material           NUMBER(10) NOT NULL,
  unidade_medida_conversao  VARCHAR2(6) NOT NULL,
  fator                     NUMBER(15,6)
);
CREATE INDEX torka_mat.conversao_unidade_material ON conversao_unidade (codigo_material);

-- Units that count the material as its stock unit does (one for one).
CREATE TABLE torka_mat.unidade_equivalente (
  codigo_material        NUMBER(10) NOT NULL,
  codigo_unidade_medida  VARCHAR2(6) NOT NULL
);

CREATE VIEW torka_mat.v_almoxarifado AS
SELECT a.codigo_almoxarifado, a.codigo_empresa, a.descricao nome
FROM torka_mat.almoxarifado a;

-- The invoice's items with the names of material and storehouse, the material's lot switch
-- and the attributes of the item's CFOP.
CREATE VIEW torka_mat.v_item_entrada AS
SELECT i.*, m.nome_material, m.utiliza_lote_validade, a.descricao nome_almoxarifado,
       c.tipo_natureza, c.operacao
FROM torka_mat.item_entrada i
LEFT JOIN torka_mat.material m ON m.codigo_material = i.codigo_material
LEFT JOIN torka_mat.almoxarifado a ON a.codigo_almoxarifado = i.codigo_almoxarifado
LEFT JOIN torka_mat.natureza_operacao c ON c.codigo_natureza_operacao = i.codigo_natureza_operacao;

-- The keys of the lots the lot generation creates.
CREATE SEQUENCE torka_mat.sq_lote_validade START WITH 1;
