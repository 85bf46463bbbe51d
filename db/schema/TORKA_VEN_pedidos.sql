-- TORKA_VEN: the sales orders of the receivable titles and the entities' e-mail
-- addresses by kind (TIPO_MAIL 'FI': finance).
CREATE TABLE torka_ven.pedido (
  sequencial_pedido     NUMBER(15) NOT NULL PRIMARY KEY,
  numero_pedido         NUMBER(10),
  codigo_representante  NUMBER(10),
  -- Merchandise returns: the header of a re-billing order and the load list it goes on.
  codigo_empresa                 NUMBER(5),
  data_emissao                   DATE,
  sequencial_categoria_pedido    NUMBER(10),
  codigo_cliente                 NUMBER(10),
  sequencial_tabela_preco        NUMBER(10),
  sequencial_condicao_pagamento  NUMBER(10),
  data_chegada                   DATE,
  desconto_promocional           NUMBER(7,4),
  desconto_concedido             NUMBER(7,4),
  desconto_duplicata             NUMBER(7,4),
  desconto_especial              NUMBER(7,4),
  pedido_cliente                 VARCHAR2(30),
  observacao                     VARCHAR2(2000),
  observacao_nota                VARCHAR2(2000),
  -- The text the order's NF-e carries to the taxpayer under "Filial" (obsCont).
  obs_cont                       VARCHAR2(60),
  usuario_digitacao              VARCHAR2(30),
  forma_pedido                   VARCHAR2(2),
  id_especie_cobranca            NUMBER(10),
  situacao                       VARCHAR2(1),
  mercado                        VARCHAR2(1),
  ordem_carregamento             NUMBER(10),
  sequencial_regiao_venda        NUMBER(10),
  data_cancelamento              DATE,
  data_entrega                   DATE,
  id_secao_comercial             NUMBER(10),
  id_equipe_venda                NUMBER(10),
  sequencial_romaneio            NUMBER(15),
  -- The delivery place (TORKA_FIN.LOCAL_ENTREGA) and the client the goods go to, when
  -- another than the order's client.
  sequencial_local_entrega       NUMBER(10),
  codigo_cliente_remessa         NUMBER(10),
  -- The trip-monitoring route and point of interest of the order's delivery.
  rota_monitoramento_id          VARCHAR2(60),
  rota_monitoramento_poi         VARCHAR2(60),
  -- The card checkout link of the order: the service's link id and short address, its
  -- checkout order number, and the card situation (P pending, A authorised, R denied,
  -- C cancelled).
  id_link                        VARCHAR2(60),
  url_link                       VARCHAR2(200),
  order_number_link              VARCHAR2(60),
  cartao_situacao                VARCHAR2(1),
  data_alteracao                 DATE,
  -- The margin (per cent) pre-authorised on the card above the order's value, for the
  -- weighed goods whose final weight is known only at shipping.
  perc_pre_autorizacao           NUMBER(7,4),
  -- Ravex: the order's value, its id and its delivery's id; who put it on a load and when.
  valor                          NUMBER(15,2),
  id_integracao_ravex            VARCHAR2(60),
  id_entrega_monitoramento       VARCHAR2(60),
  usuario_inclusao_romaneio      VARCHAR2(30),
  data_inclusao_romaneio         DATE,
  -- The day the order was billed.
  data_faturamento               DATE,
  -- The order's Supplier Pay transaction (a client of credit analysis form 2).
  supplier_codigo_transacao      VARCHAR2(60)
);

-- The card-transaction history of an order: OPERACAO A link, P paid, F paid (by order
-- number), V captured, C cancelled; STATUS the service's transaction code.
CREATE SEQUENCE torka_ven.sq_historico_transacao_cartao START WITH 1 INCREMENT BY 1;
CREATE TABLE torka_ven.historico_transacao_cartao (
  id_historico_transacao_cartao  NUMBER(15) NOT NULL PRIMARY KEY,
  sequencial_pedido              NUMBER(15) NOT NULL,
  operacao                       VARCHAR2(1),
  data                           DATE,
  data_evento                    DATE,
  vigencia_autorizacao           DATE,
  valor                          NUMBER(15,2),
  status                         NUMBER(2),
  link_preautorizacao            VARCHAR2(200),
  bandeira                       VARCHAR2(30),
  codigo_autorizacao             VARCHAR2(60)
);
CREATE INDEX torka_ven.historico_transacao_cartao_ped ON torka_ven.historico_transacao_cartao (sequencial_pedido);

-- A capture or void of an order's card transaction on its way to the service: one row
-- per order (the key keeps a second workstation from sending the same order), written
-- before the call and removed once the service's answer is recorded. A row left by a
-- call whose answer never came stays until a payment query reads the transaction's
-- state from the service.
CREATE TABLE torka_ven.transacao_cartao_em_curso (
  sequencial_pedido  NUMBER(15) NOT NULL PRIMARY KEY,
  operacao           VARCHAR2(1) NOT NULL,
  data               DATE,
  usuario            VARCHAR2(30)
);

CREATE SEQUENCE torka_ven.sq_entidade_email START WITH 1 INCREMENT BY 1;
CREATE TABLE torka_ven.entidade_email (
  id_entidade_email  NUMBER(10),
  id_entidade  NUMBER(10) NOT NULL,
  email        VARCHAR2(200) NOT NULL,
  tipo_mail    VARCHAR2(2)
);
-- The e-mail types an address is kept under ("FA" the billing one).
CREATE VIEW torka_ven.v_tipo_email AS
  SELECT 'FA' codigo, 'Faturamento' descricao FROM dual UNION ALL
  SELECT 'FI', 'Financeiro' FROM dual UNION ALL
  SELECT 'CO', 'Comercial' FROM dual UNION ALL
  SELECT 'EX', 'Exportação' FROM dual UNION ALL
  SELECT 'PE', 'Pessoal' FROM dual UNION ALL
  SELECT 'CP', 'Compras' FROM dual;
