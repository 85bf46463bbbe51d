-- TORKA_VEN and TORKA_FIN: merchandise returns and the re-billing orders they give. The
-- reasons of a return and their occurrence sectors; the return with its items, its
-- collection instructions, its re-billing orders and its payables; the order items, the
-- price tables and their items, product compositions, load lists and order occurrences;
-- and the relations the order header is checked against (client and agent, categories,
-- price tables, payment conditions, collection species, regions, sales teams and their
-- agents, sections).

CREATE TABLE torka_ven.setor_ocorrencia_devolucao (
  id_setor_ocorrencia_devolucao  NUMBER(10) NOT NULL PRIMARY KEY,
  descricao                      VARCHAR2(60)
);

CREATE TABLE torka_ven.motivo_devolucao_venda (
  codigo_motivo_devolucao_venda  NUMBER(10) NOT NULL PRIMARY KEY,
  descricao                      VARCHAR2(100),
  quebra_peso                    NUMBER(1),
  confirmar_motivo               NUMBER(1),
  id_setor_ocorrencia_devolucao  NUMBER(10),
  ativo                          NUMBER(1),
  gera_entrada_estoque           NUMBER(1),
  efetua_abatimento_titulo       NUMBER(1),
  codigo_baixa_devolucao         NUMBER(10),
  deduzir_cota_venda             NUMBER(1),
  gera_debito_comissao_agente    NUMBER(1),
  instrucao_cobranca_com_envio   NUMBER(10),
  instrucao_cobranca_sem_envio   NUMBER(10)
);

CREATE SEQUENCE torka_ven.sq_motivo_devolucao_venda START WITH 1 INCREMENT BY 1;

-- A return of an order (INCLUI_DEVOLUCAO) and its returned items (ATUALIZA_PEDIDO).
CREATE TABLE torka_ven.devolucao_pedido (
  id_devolucao_pedido           NUMBER(15) NOT NULL PRIMARY KEY,
  sequencial_pedido             NUMBER(15),
  sequencial_nota_saida         NUMBER(15),
  codigo_motivo_devolucao       NUMBER(10),
  tipo_devolucao                VARCHAR2(1),
  sequencial_pedido_abatimento  NUMBER(15),
  usuario                       VARCHAR2(30),
  data                          DATE
);

CREATE SEQUENCE torka_ven.sq_devolucao_pedido START WITH 1 INCREMENT BY 1;

CREATE TABLE torka_ven.devolucao_pedido_item (
  id_devolucao_pedido   NUMBER(15) NOT NULL,
  sequencial_produto    NUMBER(10) NOT NULL,
  desconto              NUMBER(15,2),
  quantidade_devolvida  NUMBER(15,3),
  PRIMARY KEY (id_devolucao_pedido, sequencial_produto)
);

-- The collection instructions a return gave (RELACIONA_INSTRUCAO).
CREATE TABLE torka_ven.devolucao_pedido_instrucao (
  id_devolucao_pedido           NUMBER(15) NOT NULL,
  sequencial_instrucao_receber  NUMBER(15) NOT NULL,
  PRIMARY KEY (id_devolucao_pedido, sequencial_instrucao_receber)
);

CREATE TABLE torka_ven.devolucao_pedido_refaturado (
  id_devolucao_pedido_refaturado  NUMBER(15) NOT NULL PRIMARY KEY,
  id_devolucao_pedido             NUMBER(15),
  sequencial_pedido               NUMBER(15)
);

CREATE SEQUENCE torka_ven.sq_devolucao_pedido_refaturado START WITH 1 INCREMENT BY 1;

CREATE TABLE torka_ven.devolucao_pedido_pagar (
  id_devolucao_pedido_pagar  NUMBER(15) NOT NULL PRIMARY KEY,
  id_devolucao_pedido        NUMBER(15),
  sequencial_titulo_pagar    NUMBER(15)
);

CREATE SEQUENCE torka_ven.sq_devolucao_pedido_pagar START WITH 1 INCREMENT BY 1;

CREATE SEQUENCE torka_ven.sq_pedido START WITH 1 INCREMENT BY 1;

-- Order items: unit kind 'U' (units, weighed by the product's weight) or 'P' (kilos).
-- DESCONTO_CONTRATUAL is the item's discount of a commercial agreement (a duplicata of
-- such an order with a rebate instruction says so).
CREATE TABLE torka_ven.item_pedido (
  sequencial_item_pedido         NUMBER(15) NOT NULL PRIMARY KEY,
  sequencial_pedido              NUMBER(15) NOT NULL,
  sequencial_produto             NUMBER(10) NOT NULL,
  quantidade                     NUMBER(15,3),
  valor_unitario                 NUMBER(15,4),
  valor_unitario_tabela          NUMBER(15,4),
  tipo_unidade_medida            VARCHAR2(1),
  modo_embarque                  VARCHAR2(1),
  permite_carregar_producao_dia  NUMBER(1),
  expedido                       NUMBER(1),
  unidade_medida_faturamento     VARCHAR2(6),
  quantidade_faturamento         NUMBER(15,3),
  valor_unitario_faturamento     NUMBER(15,4),
  peso_minimo_negociado          NUMBER(15,3),
  valor_unitario_minimo          NUMBER(15,4),
  quantidade_expedido            NUMBER(15,3),
  quantidade_peso                NUMBER(15,3),
  quantidade_faturar             NUMBER(15,3),
  desconto_contratual            NUMBER(7,4),
  -- The packaging the item ships in (L: loose, weighed) and the average stock weight of
  -- one unit of a unit-measured item.
  embalagem                      VARCHAR2(1),
  peso_medio_estoque             NUMBER(15,4),
  -- Shipping: the gross weight shipped (shipping mode B), the packages and the packaging.
  quantidade_peso_bruto          NUMBER(15,3),
  quantidade_embalagem           NUMBER(15,3),
  sequencial_embalagem           NUMBER(10),
  -- Ravex: the item's id.
  id_integracao_ravex            VARCHAR2(60)
);

CREATE INDEX torka_ven.item_pedido_pedido ON torka_ven.item_pedido (sequencial_pedido);

CREATE SEQUENCE torka_ven.sq_item_pedido START WITH 1 INCREMENT BY 1;

-- Price tables (a derived table names its base table) and the prices of their products,
-- which the price function TORKA_VEN.PKG_TABELA_PRECO answers from.
CREATE TABLE torka_ven.tabela_preco (
  sequencial_tabela_preco  NUMBER(10) NOT NULL PRIMARY KEY,
  numero_tabela            NUMBER(10),
  codigo_empresa           NUMBER(5),
  descricao                VARCHAR2(60),
  tipo_preco               VARCHAR2(2),
  sequencial_tabela_base   NUMBER(10),
  cancelado                NUMBER(1)
);

CREATE TABLE torka_ven.item_preco (
  sequencial_tabela_preco  NUMBER(10) NOT NULL,
  sequencial_produto       NUMBER(10) NOT NULL,
  preco_minimo             NUMBER(15,4),
  preco_base               NUMBER(15,4),
  preco_liberado           NUMBER(15,4),
  preco_promocao           NUMBER(15,4),
  peso_minimo_negociado    NUMBER(15,3),
  valor_unitario_tabela    NUMBER(15,4),
  PRIMARY KEY (sequencial_tabela_preco, sequencial_produto)
);

CREATE TABLE torka_ven.tabela_preco_representante (
  sequencial_tabela_preco  NUMBER(10) NOT NULL,
  codigo_representante     NUMBER(10) NOT NULL,
  id_tabela_preco_representante  NUMBER(10)
);

CREATE TABLE torka_ven.composicao (
  sequencial_produto        NUMBER(10) NOT NULL,
  sequencial_produto_filho  NUMBER(10) NOT NULL,
  quantidade                NUMBER(15,3)
);

CREATE TABLE torka_ven.item_pedido_lote (
  sequencial_item_pedido  NUMBER(15) NOT NULL,
  sequencial_produto      NUMBER(10),
  -- The production box (TORKA_PCP.LOTE_ENTRADA) of the batch, its weight, tare and quantity.
  sequencial_lote_entrada NUMBER(15),
  peso                    NUMBER(15,3),
  tara_total              NUMBER(15,3),
  quantidade              NUMBER(15,3),
  -- The stock entry the batch left from (TORKA_VEN.CONTA_CORRENTE_PRODUTO) and its warehouse.
  seq_conta_corrente_entrada NUMBER(15),
  codigo_almoxarifado     NUMBER(10),
  -- The box row's own key (a production box names the row it was shipped on).
  id_item_pedido_lote     NUMBER(15),
  -- The shipped box: its key, lot, label number, weight, quantity and dates (the label
  -- transfer between orders moves it, TORKA_VEN_etiquetas.sql).
  id_lote                    NUMBER(15),
  numero_caixa               VARCHAR2(30),
  data_producao              DATE,
  sequencial_conta_corrente  NUMBER(15),
  data_movimentacao          DATE,
  peso_embalagem             NUMBER(15,3),
  data_devolucao             DATE,
  id_item_recepcao_produto   NUMBER(15),
  distribuido                NUMBER(1),
  id_item_saida_produto      NUMBER(15),
  conta_corrente_cancelada   NUMBER(1),
  liberado                   NUMBER(1),
  id_lote_validade           NUMBER(15),
  usuario_criacao            VARCHAR2(30),
  id_item_prateleira         NUMBER(15)
);

-- Load lists of orders.
CREATE TABLE torka_ven.romaneio (
  sequencial_romaneio        NUMBER(15) NOT NULL PRIMARY KEY,
  codigo_empresa             NUMBER(5),
  data                       DATE,
  data_saida                 DATE,
  horario_saida              DATE,
  data_baixa                 DATE,
  sequencial_regiao_venda    NUMBER(10),
  usuario_visto              VARCHAR2(30),
  observacoes                VARCHAR2(2000),
  placa_veiculo              VARCHAR2(10),
  placa_carreta              VARCHAR2(10),
  placa_carreta2             VARCHAR2(10),
  id_tipo_operacao_transp    NUMBER(10),
  numero_lacre               VARCHAR2(30),
  sequencial_transportadora  NUMBER(10),
  liberado                   NUMBER(1),
  -- Trip monitoring: the vehicle, driver and helpers, the state at the provider (digits,
  -- empty counts as 0) and the provider's ids of the trip.
  codigo_veiculo             NUMBER(10),
  codigo_motorista           NUMBER(10),
  codigo_entregador          NUMBER(10),
  codigo_entregador2         NUMBER(10),
  status_monitoramento       VARCHAR2(2),
  id_viagem_trafegus         NUMBER(15),
  id_integracao_apisul       VARCHAR2(30),
  id_viagem_monitoramento    VARCHAR2(60),
  polyline_roteirizador      VARCHAR2(4000),
  -- The workstation registering the load at ApisulLog (station, process and run) and since
  -- when: one registration at a time.
  reservado_apisul_por       VARCHAR2(200),
  reservado_apisul_em        DATE,
  -- The workstation inserting the load's trip at Trafegus and since when: one insertion at a time.
  reservado_trafegus_por     VARCHAR2(200),
  reservado_trafegus_em      DATE,
  -- The workstation sending the load's trip to the SOAP trip monitoring and since when: one send at a time.
  reservado_monitoramento_por  VARCHAR2(200),
  reservado_monitoramento_em   DATE,
  -- Trip monitoring over SOAP (layout R): the weighing, the transshipment loads (their master load),
  -- the stored copies of the request and reply, and who sent and cancelled the trip when; the
  -- trip's id at the service in PROTOCOLO_ENVIO_MONI.
  id_pesagem                 NUMBER(10),
  possui_romaneio_transbordo NUMBER(1),
  sequencial_romaneio_mestre NUMBER(15),
  transbordo_carga           NUMBER(1),
  xml_envio_monitoramento    CLOB,
  xml_retorno_monitoramento  CLOB,
  data_envio_monitoramento   DATE,
  usuario_envio_monitoramento VARCHAR2(30),
  protocolo_envio_moni       NUMBER(10),
  -- When the load's remittance on behalf of a third party ("Conta e Ordem") was closed.
  data_fechamento_remessa    DATE,
  data_cancelamento_moni     DATE,
  usuario_cancelamento_moni  VARCHAR2(30),
  -- A load made from a route planned at Ravex: the route, its import, the situation (C
  -- cancelled), the transshipment mark and the load's own settings.
  id_integracao_ravex        VARCHAR2(60),
  id_retorno_roteirizador    NUMBER(15),
  situacao                   VARCHAR2(1),
  exportacao                 NUMBER(1),
  tipo_transporte            VARCHAR2(2),
  expedido                   NUMBER(1),
  valor_frete                NUMBER(15,2),
  local_expedicao            VARCHAR2(1),
  codigo_modalidade_frete    VARCHAR2(2),
  frete                      VARCHAR2(1),
  km_final                   NUMBER(15,3),
  km_inicial                 NUMBER(15,3),
  vale                       NUMBER(15,2),
  sobra                      NUMBER(15,2),
  em_expedicao               NUMBER(1),
  impresso_faturamento       NUMBER(1),
  impresso_estoque           NUMBER(1),
  nao_possui_bo              NUMBER(1),
  nao_possui_cheque          NUMBER(1),
  pagar_descarga             NUMBER(1),
  pagar_entrega              NUMBER(1),
  despesa_adicional_frete    NUMBER(15,2),
  expedicao_palm             NUMBER(1),
  valor_pedagio              NUMBER(15,2),
  km_total_viagem_roteirizacao NUMBER(15,3)
);

CREATE SEQUENCE torka_ven.sq_romaneio START WITH 1 INCREMENT BY 1;

-- The kinds of transport operation of a load, with ApisulLog's code of each.
CREATE TABLE torka_ven.tipo_operacao_transp (
  id_tipo_operacao_transp     NUMBER(10) NOT NULL PRIMARY KEY,
  descricao                   VARCHAR2(60),
  codigo_integracao_apisullog NUMBER(10)
);

-- The orders a load list carries; a load list with DATA_BAIXA is closed (its folder is
-- closed), and the collection instructions offer the open titles of its orders.
CREATE TABLE torka_ven.item_romaneio (
  sequencial_romaneio  NUMBER(15) NOT NULL,
  sequencial_pedido    NUMBER(15) NOT NULL,
  PRIMARY KEY (sequencial_romaneio, sequencial_pedido)
);

CREATE INDEX torka_ven.item_romaneio_pedido ON torka_ven.item_romaneio (sequencial_pedido);

CREATE TABLE torka_ven.ocorrencia_pedido (
  id_ocorrencia_pedido    NUMBER(15) NOT NULL PRIMARY KEY,
  sequencial_pedido       NUMBER(15),
  codigo_empresa          NUMBER(5),
  data_ult_alteracao      DATE,
  status_pedido           NUMBER(2),
  usuario_ult_alt_pedido  VARCHAR2(30),
  status_faturamento      NUMBER(2),
  data_pedido             DATE
);

CREATE SEQUENCE torka_ven.sq_ocorrencia_pedido START WITH 1 INCREMENT BY 1;

-- What the order header is checked against.
CREATE TABLE torka_ven.categoria_pedido_representante (
  sequencial_categoria_pedido  NUMBER(10) NOT NULL,
  codigo_representante         NUMBER(10) NOT NULL,
  id_categoria_pedido_represent  NUMBER(10),
  -- 1: the agent's default category.
  "DEFAULT"                      NUMBER(1)
);

CREATE TABLE torka_ven.categoria_pedido_cliente (
  sequencial_categoria_pedido  NUMBER(10) NOT NULL,
  codigo_cliente               NUMBER(10) NOT NULL,
  -- The row's key (TORKA_VEN.SQ_CATEGORIA_PEDIDO_CLIENTE); 1 = the client's default category.
  id_categoria_pedido_cliente  NUMBER(10),
  "DEFAULT"                    NUMBER(1)
);

CREATE TABLE torka_ven.categoria_pedido_empresa (
  sequencial_categoria_pedido  NUMBER(10) NOT NULL,
  codigo_empresa               NUMBER(5) NOT NULL
);

CREATE TABLE torka_ven.equipe_venda (
  id_equipe_venda      NUMBER(10) NOT NULL PRIMARY KEY,
  codigo_equipe_venda  NUMBER(10),
  descricao            VARCHAR2(60)
);

CREATE TABLE torka_ven.equipe_venda_usuario (
  id_equipe_venda  NUMBER(10) NOT NULL,
  username         VARCHAR2(30) NOT NULL
);

-- The agents of a sales team.
CREATE TABLE torka_ven.equipe_venda_membro (
  id_equipe_venda       NUMBER(10) NOT NULL,
  codigo_representante  NUMBER(10) NOT NULL,
  PRIMARY KEY (id_equipe_venda, codigo_representante)
);

-- Commercial sections; a client's sections (SECAO_COMERCIAL_CLIENTE) each bring a price table.
CREATE TABLE torka_ven.secao_comercial (
  id_secao_comercial  NUMBER(10) NOT NULL PRIMARY KEY,
  descricao           VARCHAR2(60)
);

CREATE TABLE torka_ven.secao_comercial_cliente (
  codigo_cliente           NUMBER(10) NOT NULL,
  id_secao_comercial       NUMBER(10) NOT NULL,
  sequencial_tabela_preco  NUMBER(10),
  -- The row's key (TORKA_VEN.SQ_SECAO_COMERCIAL_CLIENTE).
  id_secao_comercial_cliente  NUMBER(10)
);

CREATE SEQUENCE torka_fin.sq_historico_bloqueio_cliente START WITH 1 INCREMENT BY 1;
CREATE TABLE torka_fin.historico_bloqueio_cliente (
  codigo_cliente  NUMBER(10) NOT NULL,
  data            DATE NOT NULL,
  tipo            VARCHAR2(1),
  -- The block's key, reason, user and reason kind (7: inactive in the taxpayer registry).
  id_historico_bloqueio  NUMBER(10),
  motivo                 VARCHAR2(200),
  usuario                VARCHAR2(30),
  tipo_motivo            NUMBER(5)
);

-- A client's link to an agent: removed links keep their row with the removal date and user.
CREATE TABLE torka_fin.cliente_representante (
  codigo_cliente        NUMBER(10) NOT NULL,
  codigo_representante  NUMBER(10) NOT NULL,
  id_cliente_representante  NUMBER(10),
  data_exclusao             DATE,
  usuario_exclusao          VARCHAR2(30),
  -- '1': not yet sent to the handheld devices.
  atualizado                VARCHAR2(1),
  -- The visit schedule: S weekly, B twice a week, Q fortnightly, M monthly, D daily; week
  -- days 1 (Sunday) to 7, the month's day 1 to 31.
  periodicidade_visita      VARCHAR2(1),
  rota_visita               VARCHAR2(20),
  sequencia_visita          NUMBER(10),
  media_compra              NUMBER(15,2),
  limite_pedido             NUMBER(15,2),
  dia_visita                NUMBER(1),
  dia_visita2               NUMBER(1),
  dia_mes_visita            NUMBER(2)
);
CREATE SEQUENCE torka_fin.sq_cliente_representante START WITH 1 INCREMENT BY 1;
-- One link per client and agent, whatever two workstations add at once.
CREATE UNIQUE INDEX torka_fin.cliente_representante_unico ON cliente_representante (codigo_cliente, codigo_representante);

CREATE TABLE torka_fin.condicao_pagamento (
  sequencial_condicao_pagamento  NUMBER(10) NOT NULL PRIMARY KEY,
  codigo_condicao_pagamento      VARCHAR2(10),
  descricao                      VARCHAR2(60)
);

CREATE TABLE torka_fin.condicao_situacao (
  sequencial_condicao_pagamento  NUMBER(10) NOT NULL,
  sequencial_situacao_cliente    NUMBER(10) NOT NULL
);

CREATE TABLE torka_fin.especie_cobranca_cliente (
  id_especie_cobranca  NUMBER(10) NOT NULL,
  codigo_cliente       NUMBER(10) NOT NULL,
  padrao               NUMBER(1),
  -- The row's key (TORKA_FIN.SQ_ESPECIE_COBRANCA_CLIENTE).
  id_especie_cobranca_cliente  NUMBER(10)
);

CREATE TABLE torka_fin.especie_cobranca_repres (
  id_especie_cobranca   NUMBER(10) NOT NULL,
  codigo_representante  NUMBER(10) NOT NULL,
  pedido_minimo         NUMBER(15,2),
  id_especie_cobranca_repres  NUMBER(10)
);

-- Sales regions.
CREATE TABLE torka_fin.regiao_venda (
  sequencial_regiao_venda  NUMBER(10) NOT NULL PRIMARY KEY,
  nome                     VARCHAR2(60),
  -- The delivery sector the region belongs to (none for some regions).
  sequencial_setor_venda   NUMBER(10)
);

CREATE TABLE torka_fin.regiao_representante (
  sequencial_regiao_venda  NUMBER(10) NOT NULL,
  codigo_representante     NUMBER(10) NOT NULL,
  -- The link's key; rows of key 0 or none do not count for the agent's clients.
  sequencial_regiao_representant  NUMBER(10)
);

CREATE TABLE torka_fin.regiao_usuario (
  sequencial_regiao_venda  NUMBER(10) NOT NULL,
  usuario                  VARCHAR2(30) NOT NULL
);

CREATE TABLE torka_fin.tipo_comissao (
  id_tipo_comissao  NUMBER(10) NOT NULL PRIMARY KEY,
  -- The calculation method: S standard, O over the price, R pass-through, other margin.
  composicao        VARCHAR2(1),
  descricao          VARCHAR2(60),
  comissao_fixa      NUMBER(7,4),
  comissao_variavel  NUMBER(7,4),
  faturamento        NUMBER(7,4),
  liquidacao         NUMBER(7,4)
);
