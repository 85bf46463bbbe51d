-- What a load's trip sent to the monitoring service and a CT-e's cargo insurance read
-- beside the loads, orders and invoices: the production boxes an order's batches ship,
-- the load's weighing, the order items' packaging and the insurers of a CT-e.

-- Production boxes: when each was produced and until when it keeps; the production table
-- and product it was made under, its warehouse and weight; for the traceability its box
-- number, the order's box row it was shipped on and its pallet, the slaughter date and SIF
-- of its raw material and the received item it was made from (none: made here).
CREATE TABLE torka_pcp.lote_entrada (
  sequencial_lote_entrada   NUMBER(15) NOT NULL PRIMARY KEY,
  data_producao             DATE,
  data_validade             DATE,
  id_tabela_pcp             NUMBER(15),
  sequencial_produto        NUMBER(10),
  codigo_almoxarifado       NUMBER(10),
  peso                      NUMBER(15,3),
  numero_caixa              VARCHAR2(30),
  id_item_pedido_lote       NUMBER(15),
  id_pallet_expedicao       NUMBER(15),
  data_abate                DATE,
  codigo_sif                VARCHAR2(10),
  id_item_recepcao_produto  NUMBER(15),
  -- The production item the box was packed from.
  id_item_tabela_pcp        NUMBER(15)
);

-- The weighings of the scale: a load's gross weight.
CREATE TABLE torka_pec.pesagem (
  id_pesagem  NUMBER(10) NOT NULL PRIMARY KEY,
  peso_bruto  NUMBER(15,3)
);

-- The packagings of order items and their weight.
CREATE TABLE torka_ven.embalagem (
  sequencial_embalagem  NUMBER(10) NOT NULL PRIMARY KEY,
  descricao             VARCHAR2(60),
  peso                  NUMBER(15,4)
);

-- The insurers of a CT-e: who answers for the insurance (4: the carrier, whose insurer
-- registers the cargo) and the registration's state (C cancelled).
CREATE TABLE torka_fis.cte_seguro (
  id_cte              NUMBER(15) NOT NULL,
  id_seguradora       NUMBER(10) NOT NULL,
  responsavel_seguro  NUMBER(1),
  situacao_averbacao  VARCHAR2(1),
  -- The insurer's registration of the cargo: "A" when registered from the kit manager, the
  -- insurer's protocol, who and when, and the replies of the registration and its cancellation.
  id_cte_seguro       NUMBER(15),
  origem_averbacao    VARCHAR2(1),
  numero_averbacao    VARCHAR2(40),
  usuario_averbacao   VARCHAR2(30),
  data_averbacao      DATE,
  usuario_cancelamento VARCHAR2(30),
  data_cancelamento   DATE,
  xml_retorno_averbacao CLOB,
  xml_retorno_cancelamento CLOB,
  -- The policy number and the value of the cargo it covers.
  numero_apolice      VARCHAR2(20),
  valor_carga         NUMBER(15,2)
);
CREATE INDEX torka_fis.cte_seguro_cte ON torka_fis.cte_seguro (id_cte);
