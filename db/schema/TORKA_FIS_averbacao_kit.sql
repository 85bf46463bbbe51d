-- The cargo insurance of the trip's orders: per order of a CT-e trip and insurer, the
-- registration number the insurer gave the CT-e.
CREATE TABLE torka_fis.cte_viagem_pedido_seguro (
  id_cte_viagem_pedido_seguro NUMBER(15) NOT NULL PRIMARY KEY,
  id_cte_viagem_pedido   NUMBER(15) NOT NULL,
  id_seguradora          NUMBER(10),
  numero_averbacao       VARCHAR2(40)
);
CREATE SEQUENCE torka_fis.sq_mdfe_seguro_averbacao START WITH 1 INCREMENT BY 1;

-- The load checks of the kit manager.
-- The slaughter batches a cattle settlement covers.
CREATE TABLE torka_pec.acerto_lote (
  id_acerto      NUMBER(15) NOT NULL,
  id_lote_abate  NUMBER(15) NOT NULL
);
-- The slaughter reports (SIGSIF) of a day, closed when FECHAMENTO_DATA is set ("A": reopened),
-- with their batches.
CREATE TABLE torka_pcp.sigsif_apuracao_abate (
  id_sigsif_apuracao_abate  NUMBER(15) NOT NULL PRIMARY KEY,
  data_abate        DATE,
  fechamento_data   DATE,
  situacao          VARCHAR2(1)
);
CREATE TABLE torka_pcp.sigsif_apuracao_abate_lote (
  id_sigsif_apuracao_abate  NUMBER(15) NOT NULL,
  id_lote_abate             NUMBER(15) NOT NULL
);
-- The ICMS collection guides of a cattle purchase order.
CREATE TABLE torka_pec.ordem_compra_guia_rec_icms (
  id_ordem_compra_gado  NUMBER(15) NOT NULL,
  numero_guia           VARCHAR2(40)
);
-- The acquirer's note of an order sold "por Conta e Ordem".
CREATE TABLE torka_ven.nota_venda_adquirente (
  sequencial_pedido  NUMBER(15) NOT NULL,
  chave_acesso       VARCHAR2(44)
);
