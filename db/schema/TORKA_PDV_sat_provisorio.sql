-- TORKA_PDV: the point-of-sale tables the SAT coupons read and write (the coupon, its items,
-- payments and card-terminal operations, the point of sale, the company's point-of-sale
-- parameters, the customers with their postal codes and towns, the rural properties and the
-- cash closings). Only the columns the SAT coupons use.

-- A point-of-sale coupon. SITUACAO: D typing, P in process, A authorised, C cancelled,
-- R rejected, G denied, B not transmitted. TXT2 holds the last TX2 sent.
CREATE TABLE torka_pdv.cupom (
  id_cupom                    NUMBER(15) NOT NULL PRIMARY KEY,
  codigo_empresa              NUMBER(5) NOT NULL,
  sequencial_pdv              NUMBER(10) NOT NULL,
  numero_cupom                NUMBER(10),
  chave_acesso                VARCHAR2(47),  -- a CF-e SAT key is "CFe" + its 44 digits
  situacao                    VARCHAR2(1),
  criacao_user                VARCHAR2(30),
  criacao_data                DATE,
  tipo_emissao_nfce           NUMBER(1),
  cpf                         VARCHAR2(14),
  codigo_cliente              NUMBER(10),
  id_propriedade_rural        NUMBER(10),
  valor_tributos_aproximados  NUMBER(15,2),
  valor_tributos              NUMBER(15,2),
  valor_troco                 NUMBER(15,2),
  txt2                        CLOB,
  numero_documento            NUMBER(10),
  serie_nfe                   VARCHAR2(9),   -- a SAT device's series has 9 digits
  data_autorizacao            DATE,
  cancelamento_data           DATE,
  cancelamento_motivo         VARCHAR2(255),
  cancelamento_user           VARCHAR2(30),
  situacao_ws_offline         VARCHAR2(1)
);

-- A coupon's items in the order they were rung up (ID_CUPOM_ITEM). The discount and the
-- surcharge of the sale are kept per item as its share (_VENDA).
CREATE TABLE torka_pdv.cupom_item (
  id_cupom_item               NUMBER(15) NOT NULL PRIMARY KEY,
  id_cupom                    NUMBER(15) NOT NULL,
  codigo_produto              VARCHAR2(20),
  descricao                   VARCHAR2(120),
  ncm                         VARCHAR2(10),
  cest                        VARCHAR2(9),
  cfop                        VARCHAR2(4),
  unidade                     VARCHAR2(6),
  quantidade                  NUMBER(15,4),
  valor_unitario              NUMBER(15,4),
  valor_desconto              NUMBER(15,2),
  valor_desconto_venda        NUMBER(15,2),
  valor_acrescimo             NUMBER(15,2),
  valor_acrescimo_venda       NUMBER(15,2),
  valor_tributos_aproximados  NUMBER(15,2),
  valor_tributos              NUMBER(15,2),
  origem                      NUMBER(1),
  cst_icms                    VARCHAR2(3),
  aliquota_icms               NUMBER(7,4),
  cst_pis                     VARCHAR2(2),
  base_pis                    NUMBER(15,2),
  aliquota_pis                NUMBER(7,4),
  valor_pis                   NUMBER(15,2),
  cst_cofins                  VARCHAR2(2),
  base_cofins                 NUMBER(15,2),
  aliquota_cofins             NUMBER(7,4),
  valor_cofins                NUMBER(15,2)
);

-- The means of payment; CODIGO_SEFAZ is the authority's code (01 cash, 03 credit card ...).
CREATE TABLE torka_pdv.forma_pagamento (
  id_forma_pagamento  NUMBER(10) NOT NULL PRIMARY KEY,
  descricao           VARCHAR2(60),
  codigo_sefaz        VARCHAR2(2),
  ativo               NUMBER(1)
);

-- A coupon's payments. ORIGEM: T from the card terminal, M (or empty) typed in.
CREATE TABLE torka_pdv.cupom_recebimento (
  id_cupom_recebimento  NUMBER(15) NOT NULL PRIMARY KEY,
  id_cupom              NUMBER(15) NOT NULL,
  id_forma_pagamento    NUMBER(10) NOT NULL,
  valor                 NUMBER(15,2),
  origem                VARCHAR2(1),
  recebimento_enviado   NUMBER(1)
);

-- The card terminal's operations of a payment (CRT a sale, CNC its cancellation).
CREATE TABLE torka_pdv.cupom_tef (
  id_cupom_tef          NUMBER(15) NOT NULL PRIMARY KEY,
  id_cupom_recebimento  NUMBER(15) NOT NULL,
  operacao              VARCHAR2(3)
);

-- A point of sale: its printer, print kind (E the server prints) and SAT device settings.
CREATE TABLE torka_pdv.pdv (
  sequencial_pdv   NUMBER(10) NOT NULL PRIMARY KEY,
  codigo_empresa   NUMBER(5) NOT NULL,
  nfce_impressora  VARCHAR2(100),
  forma_impressao  VARCHAR2(1),
  sat_serie        VARCHAR2(9),
  sat_porta        VARCHAR2(5),
  sat_ip           VARCHAR2(64),
  sat_versao       VARCHAR2(10),
  sat_sign_ac      VARCHAR2(400)
);

-- The company's point-of-sale parameters: the SAT reply delimiter, the software house's CNPJ
-- and the NFC-e environment (1 production, 2 homologation).
CREATE TABLE torka_pdv.parametros (
  codigo_empresa               NUMBER(5) NOT NULL PRIMARY KEY,
  sat_delimitador              VARCHAR2(5),
  cnpj_software_house          VARCHAR2(14),
  identificacao_ambiente_nfce  NUMBER(1)
);

CREATE TABLE torka_pdv.cidade (
  codigo_cidade  NUMBER(10) NOT NULL PRIMARY KEY,
  nome           VARCHAR2(60),
  uf             VARCHAR2(2)
);

CREATE TABLE torka_pdv.cep (
  cep            VARCHAR2(8) NOT NULL PRIMARY KEY,
  codigo_cidade  NUMBER(10)
);

CREATE TABLE torka_pdv.cliente (
  codigo_cliente  NUMBER(10) NOT NULL PRIMARY KEY,
  nome            VARCHAR2(120),
  endereco        VARCHAR2(120),
  numero          VARCHAR2(20),
  bairro          VARCHAR2(60),
  cep             VARCHAR2(8)
);

CREATE TABLE torka_pdv.propriedade_rural (
  id_propriedade_rural  NUMBER(10) NOT NULL PRIMARY KEY,
  cnpj                  VARCHAR2(18),
  endereco              VARCHAR2(120),
  numero                VARCHAR2(20),
  bairro                VARCHAR2(60),
  cep                   VARCHAR2(8)
);

-- The cash closings of a point of sale.
CREATE TABLE torka_pdv.fechamento (
  id_fechamento    NUMBER(15) NOT NULL PRIMARY KEY,
  sequencial_pdv   NUMBER(10) NOT NULL,
  data_fechamento  DATE
);
