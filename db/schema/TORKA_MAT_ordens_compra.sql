-- TORKA_MAT: purchase requests, quotations, purchase orders and their signatures, as the
-- purchase-order approval and its side views read them.

-- The materials' families (the group they belong to).
CREATE TABLE torka_mat.familia (
  codigo_familia  NUMBER(10) NOT NULL PRIMARY KEY,
  descricao       VARCHAR2(100),
  grupo           VARCHAR2(100),
  -- 1: the family's lots carry a document and a reference.
  lote_validade_compra  NUMBER(1)
);

-- Materials parameters of a company: 1 lists only the orders at or above the user's
-- minimum value; the number of signatures that approve an order (null or below 1: one).
CREATE TABLE torka_mat.parametro_materiais (
  codigo_empresa         NUMBER(5) NOT NULL PRIMARY KEY,
  utiliza_alcada_minimo  NUMBER(1),
  qtde_assinaturas       NUMBER(2),
  -- The electricity invoices' connection type and voltage group when an invoice has none.
  codigo_tipo_ligacao    NUMBER(2),
  codigo_grupo_tensao    NUMBER(2),
  -- 1: a return entry note gets boletos (shown, not sent).
  devolucao_entrada_boleto  NUMBER(1)
);

-- A user's signing limits in a company: the orders whose value lies from VALOR_MINIMO
-- to VALOR_LIMITE are the user's to sign.
CREATE TABLE torka_mat.alcada_compra (
  codigo_empresa  NUMBER(5) NOT NULL,
  username        VARCHAR2(30) NOT NULL,
  valor_minimo    NUMBER(15,2),
  valor_limite    NUMBER(15,2),
  PRIMARY KEY (codigo_empresa, username)
);

-- Purchase orders. APROVADO: null while signatures are missing, 'S' signed by all, 'N'
-- refused. A direct purchase ("DI") has no purchase process.
CREATE TABLE torka_mat.ordem_compra (
  ano_ordem_compra     NUMBER(4) NOT NULL,
  numero_ordem_compra  NUMBER(10) NOT NULL,
  codigo_empresa       NUMBER(5) NOT NULL,
  codigo_fornecedor    NUMBER(10),
  ano_processo         NUMBER(4),
  numero_processo      NUMBER(10),
  data_emissao         DATE,
  previsao_entrega     DATE,
  frete                NUMBER(15,2),
  ipi                  NUMBER(15,2),
  valor_acrescimos     NUMBER(15,2),
  valor_descontos      NUMBER(15,2),
  valor_total          NUMBER(15,2),
  aprovado             VARCHAR2(1),
  enviada              NUMBER(1),
  workflow             NUMBER(1),
  justificativa_baixa  VARCHAR2(200),
  codigo_indice        NUMBER(5),
  PRIMARY KEY (ano_ordem_compra, numero_ordem_compra)
);

-- The items of an order. APROVADO: 1 approved, 0 refused, null pending; USUARIO the
-- one who decided it.
CREATE TABLE torka_mat.item_compra (
  id_item_compra       NUMBER(10) NOT NULL PRIMARY KEY,
  ano_ordem_compra     NUMBER(4) NOT NULL,
  numero_ordem_compra  NUMBER(10) NOT NULL,
  codigo_material      NUMBER(10) NOT NULL,
  quantidade           NUMBER(15,4),
  valor_unitario       NUMBER(15,4),
  valor_total          NUMBER(15,4),
  aprovado             NUMBER(1),
  usuario              VARCHAR2(30)
);

-- The signatures ('S') and refusals ('N') of an order, in order; PRIORIDADE 1 marks
-- the records of the urgent-purchase workflow, which the approval's colours ignore.
CREATE TABLE torka_mat.aprovacao_ordem_compra (
  sequencial_aprovacao_ordem  NUMBER(10) NOT NULL PRIMARY KEY,
  ano_ordem_compra            NUMBER(4) NOT NULL,
  numero_ordem_compra         NUMBER(10) NOT NULL,
  usuario                     VARCHAR2(30) NOT NULL,
  data                        DATE,
  situacao                    VARCHAR2(2),
  prioridade                  NUMBER(1)
);
CREATE SEQUENCE torka_mat.sq_aprovacao_ordem_compra START WITH 100000 INCREMENT BY 1;

-- Purchase requests, one row per material, and the purchase process that took them.
CREATE TABLE torka_mat.solicitacao_compra (
  ano_solicitacao      NUMBER(4) NOT NULL,
  numero_solicitacao   NUMBER(10) NOT NULL,
  codigo_material      NUMBER(10) NOT NULL,
  codigo_empresa       NUMBER(5),
  data                 DATE,
  previsao_entrega     DATE,
  quantidade           NUMBER(15,4),
  ano_processo         NUMBER(4),
  numero_processo      NUMBER(10),
  codigo_funcionario   NUMBER(10),
  autorizante          VARCHAR2(60),
  codigo_objeto_custo  VARCHAR2(20),
  codigo_empenho       VARCHAR2(20),
  observacao           VARCHAR2(500),
  uso_interno          VARCHAR2(500),
  icms_entrada         NUMBER(7,2),
  ipi_entrada          NUMBER(7,2),
  icms_saida           NUMBER(7,2),
  ipi_saida            NUMBER(7,2),
  PRIMARY KEY (ano_solicitacao, numero_solicitacao, codigo_material)
);

-- Payment forms and a process's payment terms with a supplier.
CREATE TABLE torka_mat.forma_pagamento (
  codigo_forma_pagamento  NUMBER(5) NOT NULL PRIMARY KEY,
  descricao               VARCHAR2(60)
);

CREATE TABLE torka_mat.pagamento_compra (
  ano_processo            NUMBER(4) NOT NULL,
  numero_processo         NUMBER(10) NOT NULL,
  codigo_fornecedor       NUMBER(10) NOT NULL,
  codigo_forma_pagamento  NUMBER(5) NOT NULL,
  data                    DATE,
  percentual_pagamento    NUMBER(7,2)
);

-- The suppliers' proposals in a purchase process.
CREATE TABLE torka_mat.proposta_compra (
  sequencial_proposta_compra  NUMBER(10) NOT NULL PRIMARY KEY,
  ano_processo                NUMBER(4) NOT NULL,
  numero_processo             NUMBER(10) NOT NULL,
  codigo_material             NUMBER(10) NOT NULL,
  codigo_fornecedor           NUMBER(10) NOT NULL,
  quantidade                  NUMBER(15,4),
  quantidade_compra           NUMBER(15,4),
  valor_unitario              NUMBER(15,4),
  prazo_entrega               VARCHAR2(30),
  valor_frete                 NUMBER(15,2),
  percentual_ipi              NUMBER(7,2),
  marca                       VARCHAR2(60),
  icms_credito                NUMBER(7,2),
  icms_debito                 NUMBER(7,2),
  vencedor                    NUMBER(1),
  justificativa               VARCHAR2(200),
  valor_presente              NUMBER(15,4),
  usuario                     VARCHAR2(30),
  encargos_financeiros        NUMBER(7,2),
  tipo_frete                  VARCHAR2(3),
  transportadora              VARCHAR2(60)
);

-- Quotations by supplier and material, with the supplier's payment condition or own terms.
CREATE TABLE torka_mat.condicao_pagamento_compra (
  id_condicao_pagamento  NUMBER(10) NOT NULL PRIMARY KEY,
  descricao              VARCHAR2(100)
);

CREATE TABLE torka_mat.cotacao_compra (
  id_cotacao_compra  NUMBER(10) NOT NULL PRIMARY KEY,
  ano_processo       NUMBER(4),
  numero_processo    NUMBER(10)
);

CREATE TABLE torka_mat.cotacao_compra_fornecedor (
  id_cotacao_compra_fornecedor  NUMBER(10) NOT NULL PRIMARY KEY,
  id_cotacao_compra             NUMBER(10) NOT NULL,
  codigo_fornecedor             NUMBER(10) NOT NULL,
  id_condicao_pagamento         NUMBER(10),
  prazo_entrega                 VARCHAR2(30),
  valor_frete                   NUMBER(15,2),
  vencedor                      NUMBER(1),
  justificativa                 VARCHAR2(200)
);

CREATE TABLE torka_mat.cotacao_compra_material (
  id_cotacao_compra_material    NUMBER(10) NOT NULL PRIMARY KEY,
  id_cotacao_compra_fornecedor  NUMBER(10) NOT NULL,
  codigo_material               NUMBER(10) NOT NULL,
  quantidade                    NUMBER(15,4),
  valor_unitario                NUMBER(15,4)
);

CREATE TABLE torka_mat.cotacao_compra_pagamento (
  id_cotacao_compra_fornecedor  NUMBER(10) NOT NULL,
  codigo_forma_pagamento        NUMBER(5) NOT NULL,
  dias                          NUMBER(5),
  percentual                    NUMBER(7,2)
);

-- The buyer's contact at a supplier in a process.
CREATE TABLE torka_mat.participante_compra (
  ano_processo       NUMBER(4) NOT NULL,
  numero_processo    NUMBER(10) NOT NULL,
  codigo_fornecedor  NUMBER(10) NOT NULL,
  nome_participante  VARCHAR2(60)
);

-- Warehouses and the monthly stock movement of a material in each (MES: the month's
-- first day).
CREATE TABLE torka_mat.almoxarifado (
  codigo_almoxarifado  NUMBER(5) NOT NULL PRIMARY KEY,
  codigo_empresa       NUMBER(5) NOT NULL,
  descricao            VARCHAR2(60)
);

CREATE TABLE torka_mat.saldo_estoque (
  codigo_almoxarifado  NUMBER(5) NOT NULL,
  codigo_material      NUMBER(10) NOT NULL,
  mes                  DATE NOT NULL,
  quantidade_entrada   NUMBER(15,4),
  quantidade_saida     NUMBER(15,4),
  PRIMARY KEY (codigo_almoxarifado, codigo_material, mes)
);

-- The supplier as the registry shows it.
CREATE VIEW torka_mat.v_fornecedor AS
SELECT f.codigo_fornecedor, f.razao_social, f.nome_fantasia, f.cgc, f.cidade, f.uf, f.fone,
       f.email, f.id_entidade
  FROM torka_mat.fornecedor f;

-- The purchase requests with their material, family, requester's code and taxes, for the
-- consumption-history report (which names the requester from TORKA_RH).
CREATE VIEW torka_mat.v_historico_consumo_compra AS
SELECT s.codigo_funcionario, s.codigo_material, SUBSTR(m.nome_material, 1, 60) material, fa.grupo,
       fa.descricao familia, s.data, s.previsao_entrega, s.quantidade,
       m.unidade_medida codigo_unidade_medida, s.icms_entrada, s.ipi_entrada, s.icms_saida,
       s.ipi_saida, s.observacao, s.ano_solicitacao, s.numero_solicitacao, s.codigo_empresa,
       TO_NUMBER(TO_CHAR(s.ano_solicitacao) || TO_CHAR(s.numero_solicitacao)) sequencial_solicitacao
  FROM torka_mat.solicitacao_compra s
  JOIN torka_mat.material m ON m.codigo_material = s.codigo_material
  LEFT JOIN torka_mat.familia fa ON fa.codigo_familia = m.codigo_familia;
