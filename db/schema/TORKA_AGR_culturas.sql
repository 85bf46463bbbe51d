-- TORKA_AGR: the crops a rural client may give as guarantee of its credit. A crop is quoted
-- per unit of its CODIGO_UNIDADE_MEDIDA (COTACAO_CULTURA, by date); MEDIA_PRODUTIVIDADE_HA
-- is its average yield in that unit per hectare and FATOR_CONVERSAO_KG the kilograms of one
-- unit.
CREATE TABLE torka_agr.cultura (
  id_cultura              NUMBER(10) NOT NULL PRIMARY KEY,
  codigo_cultura          NUMBER(10) NOT NULL,
  descricao               VARCHAR2(60),
  codigo_unidade_medida   VARCHAR2(6),
  media_produtividade_ha  NUMBER(15,4),
  fator_conversao_kg      NUMBER(15,4)
);
CREATE TABLE torka_agr.cotacao_cultura (
  id_cultura     NUMBER(10) NOT NULL,
  data           DATE NOT NULL,
  valor_unidade  NUMBER(15,4) NOT NULL
);
