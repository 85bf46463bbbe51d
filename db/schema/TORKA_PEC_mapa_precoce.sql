-- The map number of the Mato Grosso do Sul early-slaughter incentive (Precoce MS) recorded for
-- a note, which the NF-e carries to the taxpayer under "Precoce_MS"
-- (TORKA_PEC.PKG_ACERTO.NUMERO_MAPA_INCENTIVO_PRECOCE).
CREATE TABLE torka_pec.mapa_incentivo_precoce (
  id_nota_fiscal  NUMBER(15) NOT NULL PRIMARY KEY,
  numero_mapa     VARCHAR2(60)
);
