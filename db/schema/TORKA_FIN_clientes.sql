-- TORKA_FIN / TORKA_VEN: the code tables the client role editor turns typed codes into ids
-- with, and the client's owners.

-- Client types: the code typed on the client, the sequence the client row stores.
CREATE TABLE torka_fin.tipo_cliente (
  sequencial_tipo_cliente  NUMBER(10) NOT NULL PRIMARY KEY,
  codigo_tipo_cliente      NUMBER(10),
  descricao                VARCHAR2(60),
  detalhes                 VARCHAR2(200),
  -- 1: the type's clients take the type's price table.
  utiliza_tabela_preco_padrao  NUMBER(1),
  sequencial_tabela_preco  NUMBER(10),
  -- The type's sales channel where no service type names another.
  id_canal_vendas          NUMBER(10),
  -- Ravex: the type's reference group.
  id_integracao_ravex      VARCHAR2(60)
);

-- The sales channel of a client type for a service type.
CREATE TABLE torka_fin.tipo_cliente_canal (
  sequencial_tipo_cliente  NUMBER(10) NOT NULL,
  id_tipo_atendimento      NUMBER(10) NOT NULL,
  id_canal_vendas          NUMBER(10),
  PRIMARY KEY (sequencial_tipo_cliente, id_tipo_atendimento)
);

-- The classifications of the client's commercial profile: size, floor area, staff size and
-- level (TORKA_FIN), service type, sales public and sales channel (TORKA_VEN).
CREATE TABLE torka_fin.cliente_tamanho (id_cliente_tamanho NUMBER(10) NOT NULL PRIMARY KEY, descricao VARCHAR2(60));
CREATE TABLE torka_fin.cliente_metragem (id_cliente_metragem NUMBER(10) NOT NULL PRIMARY KEY, descricao VARCHAR2(60));
CREATE TABLE torka_fin.cliente_funcionarios (id_cliente_funcionarios NUMBER(10) NOT NULL PRIMARY KEY, descricao VARCHAR2(60));
CREATE TABLE torka_fin.cliente_niveis (id_cliente_niveis NUMBER(10) NOT NULL PRIMARY KEY, descricao VARCHAR2(60));
CREATE TABLE torka_ven.tipo_atendimento (id_tipo_atendimento NUMBER(10) NOT NULL PRIMARY KEY, descricao VARCHAR2(60));
CREATE TABLE torka_ven.publico_vendas (id_publico_vendas NUMBER(10) NOT NULL PRIMARY KEY, descricao VARCHAR2(60));
CREATE TABLE torka_ven.canal_vendas (id_canal_vendas NUMBER(10) NOT NULL PRIMARY KEY, descricao VARCHAR2(60));

-- Registration types; PROPRIETARIO / AGENTE_VENDA 1: a client of the type needs an owner /
-- a sales agent before its editor closes.
CREATE TABLE torka_fin.tipo_cadastro (
  id_tipo_cadastro  NUMBER(10) NOT NULL PRIMARY KEY,
  codigo            NUMBER(10),
  descricao         VARCHAR2(60),
  proprietario      NUMBER(1),
  agente_venda      NUMBER(1)
);

-- The registration types a user may give a client.
CREATE TABLE torka_fin.tipo_cadastro_usuario (
  id_tipo_cadastro  NUMBER(10) NOT NULL,
  usuario           VARCHAR2(30) NOT NULL,
  PRIMARY KEY (id_tipo_cadastro, usuario)
);

-- The client's owners and their shares (percent, at most 100 together).
CREATE SEQUENCE torka_fin.sq_cliente_proprietario START WITH 1 INCREMENT BY 1;
CREATE TABLE torka_fin.cliente_proprietario (
  id_cliente_proprietario  NUMBER(10) NOT NULL PRIMARY KEY,
  codigo_cliente           NUMBER(10) NOT NULL,
  nome                     VARCHAR2(100),
  cpf                      VARCHAR2(20),
  percentual               NUMBER(7,2),
  data_entrada             DATE
);

-- Delivery sectors and delivery windows (only active windows may be given to a client).
CREATE TABLE torka_ven.setor_entrega (
  id_setor_entrega      NUMBER(10) NOT NULL PRIMARY KEY,
  codigo_setor_entrega  NUMBER(10),
  descricao             VARCHAR2(60)
);
CREATE TABLE torka_ven.janela_entrega (
  id_janela_entrega  NUMBER(10) NOT NULL PRIMARY KEY,
  descricao          VARCHAR2(60),
  ativo              NUMBER(1)
);

-- Price-table types; the flags are 1 (yes) or 0 (no). ID_TIPO_ALCADA is the approval level
-- of a table that needs approval.
CREATE SEQUENCE torka_ven.sq_tipo_tabela START WITH 1000 INCREMENT BY 1;
CREATE TABLE torka_ven.tipo_tabela (
  id_tipo_tabela          NUMBER(10) NOT NULL PRIMARY KEY,
  descricao               VARCHAR2(60),
  necessita_aprovacao     NUMBER(1),
  necessita_permissao     NUMBER(1),
  id_tipo_alcada          NUMBER(10),
  permitir_alterar_preco  NUMBER(1),
  tabela_custo            NUMBER(1),
  tabela_venda            NUMBER(1),
  campanha_venda          NUMBER(1)
);
CREATE TABLE torka_ger.tipo_alcada (
  id_tipo_alcada  NUMBER(10) NOT NULL PRIMARY KEY,
  descricao       VARCHAR2(60)
);

-- The combinations of commercial information a service type accepts.
CREATE TABLE torka_ven.tipo_atendimento_item (
  id_tipo_atendimento_item  NUMBER(10) NOT NULL PRIMARY KEY,
  id_tipo_atendimento       NUMBER(10),
  bandejado                 NUMBER(1),
  id_cliente_metragem       NUMBER(10),
  id_cliente_funcionarios   NUMBER(10),
  id_cliente_niveis         NUMBER(10)
);

-- The client's delivery places; CODIGO_LOCAL is the key's number as text.
CREATE SEQUENCE torka_fin.sq_local_entrega START WITH 1 INCREMENT BY 1;
CREATE TABLE torka_fin.local_entrega (
  sequencial_local_entrega  NUMBER(10) NOT NULL PRIMARY KEY,
  codigo_cliente      NUMBER(10) NOT NULL,
  codigo_local        VARCHAR2(10),
  razao_social        VARCHAR2(100),
  cnpj_cobranca       VARCHAR2(20),
  inscricao_estadual  VARCHAR2(20),
  numero_matricula    VARCHAR2(20),
  endereco            VARCHAR2(100),
  numero              VARCHAR2(20),
  bairro              VARCHAR2(60),
  cep                 VARCHAR2(10),
  cidade              VARCHAR2(60),
  codigo_cidade       NUMBER(10),
  uf                  VARCHAR2(2),
  telefone            VARCHAR2(20),
  ponto_referencia    VARCHAR2(100),
  itinerario          VARCHAR2(200),
  latitude            VARCHAR2(20),
  longitude           VARCHAR2(20),
  -- Ravex: the state and city of the place's address.
  id_uf_ravex         VARCHAR2(60),
  id_cidade_ravex     VARCHAR2(60)
);

-- Credit-limit requests of a client: pending (P) until evaluated (E), approved (A) or
-- refused (C) outside the client editor; ORIGEM EN (the editor's save) or ES (its button).
CREATE SEQUENCE torka_fin.sq_limite_solicitacao START WITH 1 INCREMENT BY 1;
CREATE TABLE torka_fin.limite_solicitacao (
  id_limite_solicitacao        NUMBER(10) NOT NULL PRIMARY KEY,
  codigo_cliente               NUMBER(10) NOT NULL,
  data                         DATE,
  usuario                      VARCHAR2(30),
  valor_solicitado             NUMBER(15,2),
  valor_aprovado               NUMBER(15,2),
  valor_anterior               NUMBER(15,2),
  situacao                     VARCHAR2(1),
  data_situacao                DATE,
  motivo                       VARCHAR2(200),
  observacao                   VARCHAR2(2000),
  sequencial_situacao_cliente  NUMBER(10),
  origem                       VARCHAR2(2)
);

-- The documents a client delivers for its credit analysis, by registration type.
CREATE TABLE torka_fin.tipo_cadastro_documento (
  id_tipo_cadastro_documento  NUMBER(10) NOT NULL PRIMARY KEY,
  id_tipo_cadastro            NUMBER(10),
  descricao                   VARCHAR2(100),
  prazo_entrega               NUMBER(5)
);
CREATE SEQUENCE torka_fin.sq_cliente_documentos START WITH 1 INCREMENT BY 1;
CREATE TABLE torka_fin.cliente_documentos (
  id_cliente_documento        NUMBER(10) NOT NULL PRIMARY KEY,
  codigo_cliente              NUMBER(10) NOT NULL,
  id_tipo_cadastro_documento  NUMBER(10),
  data_vencimento             DATE,
  data_entrega                DATE,
  usuario                     VARCHAR2(30)
);

-- The client's dependants (kept where CONTROLA_DEPENDENTE is "1"); SEXO M or F, GRAU_PARENTESCO
-- 1 child .. 8 other, INATIVO 1 for an inactive one.
CREATE SEQUENCE torka_fin.sq_dependentes START WITH 1 INCREMENT BY 1;
CREATE TABLE torka_fin.dependentes (
  sequencial_dependentes  NUMBER(10) NOT NULL PRIMARY KEY,
  codigo_cliente          NUMBER(10) NOT NULL,
  nome                    VARCHAR2(100),
  rg                      VARCHAR2(20),
  cpf                     VARCHAR2(20),
  data_nascimento         DATE,
  sexo                    VARCHAR2(1),
  grau_parentesco         NUMBER(2),
  inativo                 NUMBER(1)
);
