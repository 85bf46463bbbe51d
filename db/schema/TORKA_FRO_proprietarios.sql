-- TORKA_FRO: the owners of the vehicles the fleet hires, by document.
CREATE TABLE torka_fro.proprietario (
  id_proprietario  NUMBER(10) NOT NULL PRIMARY KEY,
  cpf_cnpj         VARCHAR2(20) NOT NULL,
  nome             VARCHAR2(100),
  -- Ravex: the carrier's id.
  id_integracao_ravex  VARCHAR2(60)
);
