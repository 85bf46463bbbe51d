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
  data_emissao        DATE,
  -- The subcontracting the letter pays: its total, the agreed freight, the weight delivered,
  -- the shortage tolerance (percentage and kind) and other discounts.
  total_subcontratacao   NUMBER(15,2),
  valor_subcontratacao   NUMBER(15,2),
  quantidade_entregue    NUMBER(15,3),
  percentual_tolerancia  NUMBER(7,4),
  tipo_tolerancia        VARCHAR2(20),
  outros_descontos       NUMBER(15,2)
);
CREATE TABLE torka_fis.cte_viagem_abastecimento (
  id_cte_viagem_abastecimento  NUMBER(15) NOT NULL PRIMARY KEY,
  id_cte_viagem                NUMBER(15) NOT NULL,
  data_abastecimento           DATE,
  litros                       NUMBER(15,3),
  valor                        NUMBER(15,2),
  -- The fuelling order: its code, the station (an entity), the plate, a full tank (1) or the
  -- litres, the fuel, the manager who authorised it (an employee), its cancellation and the
  -- purchase invoice that settled it.
  codigo_ordem_abastecimento   NUMBER(15),
  id_entidade_fornecedor       NUMBER(10),
  placa                        VARCHAR2(10),
  completar_tanque             NUMBER(1),
  descricao_combustivel        VARCHAR2(60),
  codigo_funcionario_gestor    NUMBER(10),
  data_cancelamento            DATE,
  usuario_cancelamento         VARCHAR2(30),
  sequencial_nota_entrada      NUMBER(15)
);
