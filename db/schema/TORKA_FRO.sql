-- TORKA_FRO: the host ERP's fleet tables that the library reads.

-- Vehicles: plate and the Trafegus vehicle type code.
CREATE TABLE torka_fro.equipamento (
  codigo_equipamento  NUMBER(10) NOT NULL PRIMARY KEY,
  descricao           VARCHAR2(100),
  placa               VARCHAR2(10),
  tipo_rodado         VARCHAR2(10),
  -- The vehicle's id at Trafegus.
  id_integracao_trafegus  VARCHAR2(30)
);
