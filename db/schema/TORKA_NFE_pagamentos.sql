-- The payment steps that follow an NF-e's authorisation (card capture, Supplier Pay
-- invoicing, boleto request and cancellation): one row a note and step, taken ('E') before
-- the step's call goes out and marked done ('O') with its answer, so that a step that moves
-- money runs once for a note however many workstations send or resolve it. A row left 'E'
-- belongs to a call whose answer never came (a closed program): nobody repeats it on a guess.
CREATE TABLE torka_nfe.nota_fiscal_passo_pagamento (
  id_nota_fiscal  NUMBER(15) NOT NULL,
  passo           VARCHAR2(30) NOT NULL,
  situacao        VARCHAR2(1),
  usuario         VARCHAR2(30),
  data            DATE,
  PRIMARY KEY (id_nota_fiscal, passo)
);

-- The clients' credit analysis forms (TORKA_FIN.CLIENTE.FORMA_ANALISE_CREDITO; 2 Supplier Pay):
-- SUPPLIER_ENVIO_NFE_FSDA 1 sends a note in FS-DA contingency to Supplier Pay already while
-- it is in processing.
CREATE TABLE torka_fin.forma_analise_credito (
  id_forma_analise_credito  NUMBER(10) NOT NULL PRIMARY KEY,
  descricao                 VARCHAR2(60),
  supplier_envio_nfe_fsda   NUMBER(1)
);

-- The calls the Supplier Pay package received (operation, note, who, when).
CREATE SEQUENCE torka_ven.sq_supplier_pay_chamada START WITH 1 INCREMENT BY 1;
CREATE TABLE torka_ven.supplier_pay_chamada (
  id_supplier_pay_chamada  NUMBER(15) NOT NULL PRIMARY KEY,
  operacao                 VARCHAR2(30),
  id_nota_fiscal           NUMBER(15),
  usuario                  VARCHAR2(30),
  data                     DATE
);

-- The NF-e block's groups past the plain sale.
-- The documents a return note (purpose 4) refers to: an electronic one by its key while
-- authorised ('A'), else by its identification (state code, year and month "YYMM", issuer's
-- number, model, series, number). Model "2D" (fiscal-printer coupon) is not written here.
CREATE TABLE torka_nfe.nota_fiscal_devolucao (
  id_nota_fiscal_devolucao  NUMBER(15) NOT NULL PRIMARY KEY,
  id_nota_fiscal            NUMBER(15) NOT NULL,
  chave_acesso              VARCHAR2(44),
  situacao                  VARCHAR2(1),
  modelo                    VARCHAR2(2),
  cuf                       NUMBER(2),
  ano_mes                   VARCHAR2(4),
  cnpj                      VARCHAR2(14),
  serie                     VARCHAR2(3),
  numero                    NUMBER(9)
);
CREATE INDEX torka_nfe.nota_fiscal_devolucao_nota ON nota_fiscal_devolucao (id_nota_fiscal);

-- The import declaration of an item (one a item) and its additions.
CREATE TABLE torka_nfe.item_nota_fiscal_di (
  id_item_nota          NUMBER(15) NOT NULL PRIMARY KEY,
  numero_di             VARCHAR2(15),
  data_di               DATE,
  local_desembaraco     VARCHAR2(60),
  uf_desembaraco        VARCHAR2(2),
  data_desembaraco      DATE,
  via_transporte        NUMBER(2),
  valor_afrmm           NUMBER(15,2),
  forma_intermedio      NUMBER(1),
  codigo_exportador     VARCHAR2(60)
);
CREATE TABLE torka_nfe.item_nota_fiscal_adicao (
  id_item_nota_adicao   NUMBER(15) NOT NULL PRIMARY KEY,
  id_item_nota          NUMBER(15) NOT NULL,
  numero_adicao         NUMBER(3),
  sequencia             NUMBER(5),
  codigo_fabricante     VARCHAR2(60),
  valor_desconto        NUMBER(15,2),
  numero_drawback       VARCHAR2(20)
);

-- The intermediary of an order category's sales (marketplace): its CNPJ (the seller's profile
-- there is TORKA_VEN.CATEGORIA_PEDIDO.IDENTIFICACAO_PERFIL).
CREATE TABLE torka_ven.intermediador_categoria (
  sequencial_categoria_pedido  NUMBER(10) NOT NULL PRIMARY KEY,
  cnpj_intermediador           VARCHAR2(14)
);

-- The card acquirers, by the card checkout API they serve (TORKA_FIN.ESPECIE_COBRANCA.ID_INTEGRACAO_API).
CREATE TABLE torka_fin.credenciadora_cartao (
  id_credenciadora_cartao  NUMBER(10) NOT NULL PRIMARY KEY,
  nome                     VARCHAR2(60),
  cnpj                     VARCHAR2(14),
  id_integracao_api        NUMBER(10)
);

-- From when a technical note's version is in force for a company, model and environment
-- (1 production, 2 homologation).
CREATE TABLE torka_pdv.nota_tecnica_vigencia (
  codigo_empresa  NUMBER(5) NOT NULL,
  modelo          VARCHAR2(2) NOT NULL,
  ambiente        NUMBER(1) NOT NULL,
  nota_tecnica    VARCHAR2(10) NOT NULL,
  versao          VARCHAR2(10) NOT NULL,
  data_vigencia   DATE,
  PRIMARY KEY (codigo_empresa, modelo, ambiente, nota_tecnica, versao)
);

-- The entities allowed to download a note's authorised XML (TORKA_VEN.ENTIDADE).
CREATE TABLE torka_nfe.nota_fiscal_autoriza_xml (
  id_nota_fiscal_autoriza_xml  NUMBER(15) NOT NULL PRIMARY KEY,
  id_nota_fiscal               NUMBER(15) NOT NULL,
  id_entidade                  NUMBER(10) NOT NULL
);
