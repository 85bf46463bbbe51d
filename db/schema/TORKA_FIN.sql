-- TORKA_FIN: the host ERP's finance tables that the core's lookups read.

-- Clients with their state.
CREATE TABLE torka_fin.cliente (
  codigo_cliente  NUMBER(10) NOT NULL PRIMARY KEY,
  -- The client's ledger account (the list of issued cheques).
  codigo_conta_contabil  NUMBER(10),
  uf              VARCHAR2(2),
  -- The payer of the boletos: name, document, entity, main and billing addresses.
  razao_social      VARCHAR2(100),
  cgc               VARCHAR2(20),
  tipo_pessoa       VARCHAR2(1),
  id_entidade       NUMBER(10),
  endereco          VARCHAR2(100),
  numero            VARCHAR2(10),
  bairro            VARCHAR2(60),
  cep               VARCHAR2(10),
  cidade            VARCHAR2(60),
  endereco_cobranca VARCHAR2(100),
  numero_cobranca   VARCHAR2(10),
  bairro_cobranca   VARCHAR2(60),
  cep_cobranca      VARCHAR2(10),
  cidade_cobranca   VARCHAR2(60),
  uf_cobranca       VARCHAR2(2),
  -- The trade name.
  nome_fantazia     VARCHAR2(100),
  -- The state registration (the RG of a person), printed on promissory notes.
  inscricao_estadual  VARCHAR2(20),
  -- Sales: region, credit situation and the client's own price table.
  sequencial_regiao_venda      NUMBER(10),
  sequencial_situacao_cliente  NUMBER(10),
  sequencial_tabela_preco      NUMBER(10),
  -- Credit: the granted limit and the limit of one order (the re-billing order's panel
  -- "Situação do Cliente").
  limite_credito               NUMBER(15,2),
  limite_pedido                NUMBER(15,2),
  -- 1: an order of the client may carry a special discount (when its agent may give one).
  permitir_desconto_especial   NUMBER(1),
  -- The entity's identity copied on each save of the entity: post-office box, e-mail,
  -- phones, the city of the postal code; the row's origin and creation date.
  caixa_postal   VARCHAR2(20),
  e_mail         VARCHAR2(100),
  fone           VARCHAR2(20),
  fax            VARCHAR2(20),
  codigo_cidade  NUMBER(10),
  origem         VARCHAR2(1),
  data_cadastro  DATE
);

-- The clients' credit situations (active, blocked ...).
CREATE TABLE torka_fin.situacao_cliente (
  sequencial_situacao_cliente  NUMBER(10) NOT NULL PRIMARY KEY,
  codigo_situacao              NUMBER(5),
  descricao                    VARCHAR2(60)
);

-- Boleto printing homologated per collection kind and bank account. While HOMOLOGADO is
-- 0 or NULL every boleto stores the sealed key of the account's boleto settings; once
-- homologated, every boleto compares the settings in force with the stored key.
CREATE TABLE torka_fin.homologacao_boleto (
  id_especie_cobranca        NUMBER(10) NOT NULL,
  sequencial_conta_corrente  NUMBER(10) NOT NULL,
  versao_patch               VARCHAR2(20),
  homologado                 NUMBER(1),
  chave_boleto               CLOB,
  id_homologacao_boleto      NUMBER(10),
  data_chave_boleto          DATE,
  usuario_chave_boleto       VARCHAR2(30),
  versao_chave_boleto        NUMBER(3)
);
