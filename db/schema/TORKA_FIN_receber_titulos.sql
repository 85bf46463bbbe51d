-- TORKA_FIN: what the receivable titles' record and list read beside the title: title
-- species, currencies and indexes, agents, the observation rows, the problems of a
-- boleto run, the approval report attached to a manual title, and the holidays that
-- move a due date.

CREATE SEQUENCE torka_fin.sq_titulo_receber START WITH 100000 INCREMENT BY 1;
-- The temporary titles of collection instructions, in a range of their own.
CREATE SEQUENCE torka_fin.sq_titulo_receber_temporario START WITH 900000000 INCREMENT BY 1;

-- Sales agents, each an entity of the registry.
CREATE TABLE torka_fin.representante (
  codigo_representante  NUMBER(10) NOT NULL PRIMARY KEY,
  razao_social          VARCHAR2(100),
  id_entidade           NUMBER(10),
  -- Sales: the default order form and the commission type.
  venda_padrao      VARCHAR2(2),
  id_tipo_comissao  NUMBER(10),
  -- 1: the agent's orders may carry a promotional, a granted (financial) or a special discount.
  desconto_promocional  NUMBER(1),
  desconto_concedido    NUMBER(1),
  desconto_especial     NUMBER(1),
  -- The agent's kind: by sales team, a connected agent of kind 'S' or 'G' may type
  -- another agent's orders; any other kind types only his own.
  tipo_agente           VARCHAR2(1),
  -- The entity's identity copied on each save of the entity.
  tipo_pessoa            VARCHAR2(1),
  cgc_cpf                VARCHAR2(20),
  inscricao_estadual_rg  VARCHAR2(20),
  nome_fantasia          VARCHAR2(100),
  cep                    VARCHAR2(10),
  endereco               VARCHAR2(100),
  numero                 VARCHAR2(10),
  bairro                 VARCHAR2(60),
  cidade                 VARCHAR2(60),
  uf                     VARCHAR2(2),
  caixa_postal           VARCHAR2(20),
  e_mail                 VARCHAR2(100),
  fone                   VARCHAR2(20),
  fax                    VARCHAR2(20),
  fone_celular           VARCHAR2(20),
  -- The agent form: commission settings, sales team, orders and accounting.
  id_tipo_comissao_equipe         NUMBER(10),
  id_tipo_fechamento_comissao     NUMBER(10),
  recebe_comissao_equipe          NUMBER(1),
  -- C: the team's commission value, L: the team's settled value.
  base_comissao_supervisor        VARCHAR2(1),
  data_alteracao_tipo_comissao    DATE,
  usuario_altera_tipo_comissao    VARCHAR2(30),
  bloqueio_automatico             NUMBER(1),
  verifica_limite_credito         NUMBER(1),
  venda_balcao                    NUMBER(1),
  venda_telefone                  NUMBER(1),
  venda_visita                    NUMBER(1),
  comissao                        NUMBER(7,4),
  comissao_avista                 NUMBER(7,4),
  comissao_outros                 NUMBER(7,4),
  percentual_faturamento          NUMBER(7,4),
  percentual_recebimento          NUMBER(7,4),
  codigo_funcionario              NUMBER(10),
  percentual_limite_pedido        NUMBER(7,2),
  codigo_conta_contabil           NUMBER(10),
  codigo_gerente                  NUMBER(10),
  codigo_objeto_custo             NUMBER(10),
  -- The handheld password, only as its salted hash.
  senha_pocket                    VARCHAR2(200),
  abatimento_automatico_tit       NUMBER(1),
  acessar_cobranca                VARCHAR2(1),
  participa_campanha_venda        NUMBER(1)
);

-- Free observation rows of a title.
CREATE TABLE torka_fin.titulo_receber_observacao (
  id_titulo_receber_observacao  NUMBER(15) NOT NULL PRIMARY KEY,
  sequencial_titulo_receber     NUMBER(15) NOT NULL,
  observacao                    VARCHAR2(4000),
  usuario                       VARCHAR2(30),
  data                          DATE,
  -- The four pieces the pre-printed forms print: text, invoice number, text, amount.
  observacao1                   VARCHAR2(100),
  observacao2                   VARCHAR2(100),
  observacao3                   VARCHAR2(100),
  observacao4                   NUMBER(15,2)
);

CREATE SEQUENCE torka_fin.sq_titulo_receber_observacao START WITH 1 INCREMENT BY 1;

-- The problems found for a title in its last boleto run.
CREATE TABLE torka_fin.titulo_receb_inconsistencia (
  id_titulo_receb_inconsistencia  NUMBER(15) NOT NULL PRIMARY KEY,
  sequencial_titulo_receber       NUMBER(15) NOT NULL,
  mensagem                        VARCHAR2(4000)
);

CREATE SEQUENCE torka_fin.sq_titulo_receb_inconsistencia START WITH 1 INCREMENT BY 1;

-- The manual-title report attached to a title's approval request: one row per title.
CREATE TABLE torka_fin.titulo_receber_anexo (
  id_titulo_receber_anexo    NUMBER(15) NOT NULL PRIMARY KEY,
  sequencial_titulo_receber  NUMBER(15) NOT NULL,
  nome_relatorio             VARCHAR2(255),
  relatorio_aprovacao        BLOB
);

CREATE SEQUENCE torka_fin.sq_titulo_receber_anexo START WITH 1 INCREMENT BY 1;

-- Holidays on which no title falls due; a row without company holds for every company.
CREATE TABLE torka_fin.feriado (
  data            DATE NOT NULL,
  codigo_empresa  NUMBER(5),
  descricao       VARCHAR2(60)
);

CREATE INDEX torka_fin.titulo_receb_inconsistencia_tit ON torka_fin.titulo_receb_inconsistencia (sequencial_titulo_receber);

-- Borderos (negotiations) titles are handed over in.
CREATE TABLE torka_fin.bordero (
  sequencial_bordero  NUMBER(15) NOT NULL PRIMARY KEY,
  data_bordero        DATE,
  codigo_banco        NUMBER(5),
  -- Who negotiated it: a bank (its account and financial product), a factoring company
  -- or an associated company; its rate, costs and the values it was settled by.
  codigo_empresa             NUMBER(5),
  codigo_empresa_coligada    NUMBER(5),
  codigo_factoring           NUMBER(10),
  sequencial_conta_corrente  NUMBER(10),
  id_produto_financeiro      NUMBER(10),
  codigo_representante       NUMBER(10),
  taxa                       NUMBER(8,4),
  custo_registro             NUMBER(12,2),
  valor_bruto                NUMBER(15,2),
  valor_juros                NUMBER(15,2),
  valor_tarifa               NUMBER(12,2),
  recompra                   NUMBER(15,2),
  outras_taxas               NUMBER(12,2),
  valor_liquido              NUMBER(15,2)
);

-- Collection follow-up comments of a title.
CREATE TABLE torka_fin.comentario_titulo_receber (
  id_comentario_titulo_receber  NUMBER(15) NOT NULL PRIMARY KEY,
  sequencial_titulo_receber     NUMBER(15) NOT NULL,
  data_ocorrencia               DATE,
  data_prox_ocorrencia          DATE,
  comentario                    VARCHAR2(4000),
  usuario                       VARCHAR2(30),
  id_ocorrencia_titulo_receber  NUMBER(15),
  sequencial_cheque_pre         NUMBER(15)
);

CREATE SEQUENCE torka_fin.sq_comentario_titulo_receber START WITH 1 INCREMENT BY 1;
