-- The transport documents printed for a CT-e: the carrier declaration template of each
-- company and taker, the freight letter of a CT-e and the fuelling records of a trip. The
-- service-contract template is ID_MODELO_DOCUMENTO_CONTRATO of torka_ven.parametros; the
-- CT-e's parties and the trip's subcontracting are columns of torka_fis.cte and
-- torka_fis.cte_viagem.
CREATE TABLE torka_ven.documentos_transportadora (
  codigo_empresa       NUMBER(5) NOT NULL,
  -- The taker (an entity) and the template of its declaration.
  id_entidade          NUMBER(10) NOT NULL,
  id_modelo_documento  NUMBER(10),
  PRIMARY KEY (codigo_empresa, id_entidade)
);
CREATE TABLE torka_fis.cte_carta_frete (
  id_cte_carta_frete  NUMBER(15) NOT NULL PRIMARY KEY,
  id_cte              NUMBER(15) NOT NULL,
  valor_frete         NUMBER(15,2),
  data_emissao        DATE
);
CREATE TABLE torka_fis.cte_viagem_abastecimento (
  id_cte_viagem_abastecimento  NUMBER(15) NOT NULL PRIMARY KEY,
  id_cte_viagem                NUMBER(15) NOT NULL,
  data_abastecimento           DATE,
  litros                       NUMBER(15,3),
  valor                        NUMBER(15,2)
);
