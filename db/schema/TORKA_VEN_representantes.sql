-- The sales agents' own rows: what an agent may sell and how (lines, price tables, payment
-- conditions, regions, collection species, quotas), his team, substitutes, order numbering,
-- wholesale or retail grouping, the commission bands and payment criteria, the block history
-- and the sectors the sales regions belong to.

CREATE TABLE torka_fin.setor_venda (
  sequencial_setor_venda  NUMBER(10) NOT NULL PRIMARY KEY,
  nome                    VARCHAR2(60)
);

CREATE SEQUENCE torka_fin.sq_regiao_representante START WITH 1 INCREMENT BY 1;

-- The agent's regions with their sectors, as the agent form lists them.
CREATE VIEW torka_ven.v_regiao_representante AS
  SELECT rr.sequencial_regiao_representant, rr.sequencial_regiao_venda, rr.codigo_representante,
         rv.sequencial_setor_venda, sv.nome nome_setor, rv.nome nome_regiao
    FROM torka_fin.regiao_representante rr
    JOIN torka_fin.regiao_venda rv ON rv.sequencial_regiao_venda = rr.sequencial_regiao_venda
    LEFT JOIN torka_fin.setor_venda sv ON sv.sequencial_setor_venda = rv.sequencial_setor_venda;

-- The agent's block history: blocked while his latest row is of type B.
CREATE TABLE torka_fin.hist_bloqueio_representante (
  id_historico_bloqueio  NUMBER(10) NOT NULL PRIMARY KEY,
  codigo_representante   NUMBER(10) NOT NULL,
  data                   DATE,
  motivo                 VARCHAR2(200),
  tipo                   VARCHAR2(1),
  usuario                VARCHAR2(30)
);

-- The variable-commission bands of a commission type.
CREATE TABLE torka_fin.tipo_comissao_variavel (
  id_tipo_comissao_variavel  NUMBER(10) NOT NULL PRIMARY KEY,
  id_tipo_comissao           NUMBER(10) NOT NULL,
  tipo                       VARCHAR2(20),
  descricao                  VARCHAR2(60),
  faixa_inicial              NUMBER(7,2),
  faixa_final                NUMBER(7,2),
  premio                     NUMBER(7,2)
);

-- Per company, the shares of an agent's commission paid to receiving entities by title species.
CREATE TABLE torka_fin.criterio_pagamento_comissao (
  id_criterio_pagamento_comissao  NUMBER(10) NOT NULL PRIMARY KEY,
  codigo_representante            NUMBER(10) NOT NULL,
  sequencial_especie_titulo       NUMBER(10),
  percentual_pagamento            NUMBER(7,2),
  id_entidade                     NUMBER(10),
  codigo_empresa                  NUMBER(5)
);
CREATE SEQUENCE torka_fin.sq_criterio_pagamento_comissao START WITH 1 INCREMENT BY 1;

-- Wholesale (0) or retail (1) grouping of an agent.
CREATE TABLE torka_ven.agrupamento_agente (
  id_agrupamento_agente  NUMBER(10) NOT NULL PRIMARY KEY,
  codigo_representante   NUMBER(10) NOT NULL,
  tipo_agrupamento       NUMBER(1)
);
CREATE UNIQUE INDEX torka_ven.agrupamento_agente_unico ON agrupamento_agente (codigo_representante);
CREATE SEQUENCE torka_ven.sq_agrupamento_agente START WITH 1 INCREMENT BY 1;

-- Product lines and what the agent may give or add on them.
CREATE TABLE torka_ven.linha (
  sequencial_linha  NUMBER(10) NOT NULL PRIMARY KEY,
  codigo_linha      VARCHAR2(10),
  sigla             VARCHAR2(10),
  descricao         VARCHAR2(100)
);
CREATE TABLE torka_ven.linha_representante (
  sequencial_linha_representante  NUMBER(10) NOT NULL PRIMARY KEY,
  codigo_representante            NUMBER(10) NOT NULL,
  sequencial_linha                NUMBER(10),
  desconto                        NUMBER(7,2),
  acrescimo                       NUMBER(7,2),
  -- 1: the line's principal agent.
  principal                       NUMBER(1)
);
CREATE SEQUENCE torka_ven.sq_linha_representante START WITH 1 INCREMENT BY 1;
-- The budgets of an agent on a line.
CREATE TABLE torka_ven.verba_linha (
  codigo_representante  NUMBER(10) NOT NULL,
  sequencial_linha      NUMBER(10) NOT NULL,
  valor                 NUMBER(15,2)
);

CREATE SEQUENCE torka_ven.sq_tabela_preco_representante START WITH 1 INCREMENT BY 1;
CREATE SEQUENCE torka_ven.sq_categoria_pedido_represent START WITH 1 INCREMENT BY 1;

-- Payment conditions of orders, their installments and the agent's.
CREATE TABLE torka_ven.condicao_pagamento (
  sequencial_condicao_pagamento  NUMBER(10) NOT NULL PRIMARY KEY,
  codigo_condicao_pagamento      VARCHAR2(10),
  descricao                      VARCHAR2(60),
  -- 0: cash sale ("CONTADO" on the pre-printed invoice); any other: credit.
  tipo                           NUMBER(1)
);
CREATE TABLE torka_ven.parcela_condicao (
  sequencial_condicao_pagamento  NUMBER(10) NOT NULL,
  dias                           NUMBER(5)
);
CREATE TABLE torka_ven.condicao_pagamento_repres (
  id_condicao_pagamento_repres   NUMBER(10) NOT NULL PRIMARY KEY,
  sequencial_condicao_pagamento  NUMBER(10),
  codigo_representante           NUMBER(10) NOT NULL
);
CREATE SEQUENCE torka_ven.sq_condicao_pagamento_repres START WITH 1 INCREMENT BY 1;

CREATE SEQUENCE torka_fin.sq_especie_cobranca_repres START WITH 1 INCREMENT BY 1;

-- Sales quotas (QT: quantity sold, else value sold) and the agent's.
CREATE TABLE torka_ven.cota_venda (
  id_cota_venda  NUMBER(10) NOT NULL PRIMARY KEY,
  codigo_cota    VARCHAR2(10),
  descricao      VARCHAR2(60),
  especie        VARCHAR2(2),
  volume_geral   NUMBER(1)
);
CREATE TABLE torka_ven.cota_venda_representante (
  id_cota_venda_representante  NUMBER(10) NOT NULL PRIMARY KEY,
  id_cota_venda                NUMBER(10),
  codigo_representante         NUMBER(10) NOT NULL
);
CREATE SEQUENCE torka_ven.sq_cota_venda_representante START WITH 1 INCREMENT BY 1;

-- The agent's order-number batch: at most one per agent.
CREATE TABLE torka_ven.pedido_controle_numero (
  id_pedido_controle_numero  NUMBER(10) NOT NULL PRIMARY KEY,
  codigo_representante       NUMBER(10) NOT NULL,
  sequencial_grupo           NUMBER(10),
  valor_limite               NUMBER(15,2),
  ultimo_pedido              NUMBER(15)
);
CREATE UNIQUE INDEX torka_ven.pedido_controle_numero_unico ON pedido_controle_numero (codigo_representante);
CREATE SEQUENCE torka_ven.sq_pedido_controle_numero START WITH 1 INCREMENT BY 1;

-- The members of a leading agent's sales team.
CREATE TABLE torka_fin.agente_vendedor (
  id_agente_vendedor    NUMBER(10) NOT NULL PRIMARY KEY,
  codigo_representante  NUMBER(10) NOT NULL,
  codigo_vendedor       NUMBER(10) NOT NULL
);
CREATE SEQUENCE torka_fin.sq_agente_vendedor START WITH 1 INCREMENT BY 1;

-- An agent's substitutes (agents of type P) and their periods.
CREATE TABLE torka_fin.suplente (
  id_suplente           NUMBER(10) NOT NULL PRIMARY KEY,
  codigo_representante  NUMBER(10) NOT NULL,
  codigo_suplente       NUMBER(10),
  data_inicial          DATE,
  data_final            DATE
);
CREATE SEQUENCE torka_fin.sq_suplente START WITH 1 INCREMENT BY 1;
