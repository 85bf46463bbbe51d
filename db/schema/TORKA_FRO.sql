-- TORKA_FRO: the host ERP's fleet tables that the library reads.

-- Vehicles: plate and the Trafegus vehicle type code.
CREATE TABLE torka_fro.equipamento (
  codigo_equipamento  NUMBER(10) NOT NULL PRIMARY KEY,
  descricao           VARCHAR2(100),
  placa               VARCHAR2(10),
  -- The state the plate is registered in (what an NF-e's vehicle and trailer carry).
  uf_placa            VARCHAR2(2),
  tipo_rodado         VARCHAR2(10),
  -- The vehicle's id at Trafegus.
  id_integracao_trafegus  VARCHAR2(30),
  -- The vehicle's tracker (number, maker and kind of link at the risk manager) and fleet type.
  rastreador              VARCHAR2(30),
  id_fabricante           NUMBER(10),
  id_tipo_comunicacao     NUMBER(10),
  id_tipo_frota           NUMBER(10),
  -- Ravex: the vehicle's id; its fleet number, tare, owner and whether it is active (A).
  id_integracao_ravex     VARCHAR2(60),
  numero_patrimonio       VARCHAR2(20),
  tara_kg                 NUMBER(15,3),
  id_proprietario         NUMBER(10),
  ativo_inativo           VARCHAR2(1),
  -- The vehicle as an asset (TORKA_FIS.BEM).
  id_bem                  NUMBER(10)
);

CREATE TABLE torka_fro.tipo_frota (
  id_tipo_frota  NUMBER(10) NOT NULL PRIMARY KEY,
  descricao      VARCHAR2(60),
  -- Ravex: the vehicle type's id and its capacities.
  id_integracao_ravex  VARCHAR2(60),
  capacidade_m3        NUMBER(15,3),
  capacidade_kg        NUMBER(15,3)
);
