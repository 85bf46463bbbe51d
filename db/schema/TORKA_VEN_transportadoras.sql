-- The carriers' child tables: cargo insurance policies, CT-e and MDF-e series per company,
-- debt-clearance certificates, the purchase-freight split and the sale-freight methods per
-- company, and the freight calculation methods they name.

-- Freight calculation methods; the commission species tells whether a closed freight gives
-- a title.
CREATE TABLE torka_ven.calculo_frete (
  id_calculo_frete             NUMBER(10) NOT NULL PRIMARY KEY,
  descricao                    VARCHAR2(100),
  sequencial_especie_comissao  NUMBER(10)
);

CREATE SEQUENCE torka_ven.sq_transportadora_seguro START WITH 1 INCREMENT BY 1;
CREATE TABLE torka_ven.transportadora_seguro (
  id_transportadora_seguro   NUMBER(10) NOT NULL PRIMARY KEY,
  sequencial_transportadora  NUMBER(10) NOT NULL,
  data_contrato              DATE,
  data_validade              DATE,
  nome_seguradora            VARCHAR2(100),
  numero_apolice             VARCHAR2(40),
  id_seguradora              NUMBER(10),
  valor_limite_apolice       NUMBER(15,2),
  valor_limite_fracionado    NUMBER(15,2),
  data_criacao               DATE,
  usuario_criacao            VARCHAR2(30)
);
CREATE INDEX torka_ven.ix_transportadora_seguro ON torka_ven.transportadora_seguro (sequencial_transportadora, id_seguradora);

CREATE SEQUENCE torka_ven.sq_transportadora_cte START WITH 1 INCREMENT BY 1;
CREATE TABLE torka_ven.transportadora_cte (
  sequencial_transportadora_cte  NUMBER(10) NOT NULL PRIMARY KEY,
  sequencial_transportadora      NUMBER(10) NOT NULL,
  codigo_empresa                 NUMBER(5),
  serie_transporte               VARCHAR2(3),
  serie_transporte_fora_estado   VARCHAR2(3),
  serie_mdfe                     VARCHAR2(3)
);
CREATE INDEX torka_ven.ix_transportadora_cte ON torka_ven.transportadora_cte (sequencial_transportadora, codigo_empresa);

CREATE SEQUENCE torka_ven.sq_transportadora_cnd START WITH 1 INCREMENT BY 1;
CREATE TABLE torka_ven.transportadora_cnd (
  id_transportadora_cnd      NUMBER(10) NOT NULL PRIMARY KEY,
  sequencial_transportadora  NUMBER(10) NOT NULL,
  numero                     VARCHAR2(40),
  protocolo                  VARCHAR2(40),
  data_validade              DATE
);
CREATE INDEX torka_ven.ix_transportadora_cnd ON torka_ven.transportadora_cnd (sequencial_transportadora);

-- A purchase freight's value split per company into up to two title species.
CREATE SEQUENCE torka_ven.sq_rateio_valor_frete_compra START WITH 1 INCREMENT BY 1;
CREATE TABLE torka_ven.rateio_valor_frete_compra (
  id_rateio_valor_frete_compra  NUMBER(10) NOT NULL PRIMARY KEY,
  sequencial_transportadora     NUMBER(10) NOT NULL,
  codigo_empresa                NUMBER(5),
  percentual1                   NUMBER(7,3),
  especie1                      NUMBER(10),
  percentual2                   NUMBER(7,3),
  especie2                      NUMBER(10)
);
CREATE INDEX torka_ven.ix_rateio_valor_frete_compra ON torka_ven.rateio_valor_frete_compra (sequencial_transportadora);

CREATE SEQUENCE torka_ven.sq_transportadora_frete_venda START WITH 1 INCREMENT BY 1;
CREATE TABLE torka_ven.transportadora_frete_venda (
  id_transportadora_frete_venda  NUMBER(10) NOT NULL PRIMARY KEY,
  sequencial_transportadora      NUMBER(10) NOT NULL,
  codigo_empresa                 NUMBER(5),
  id_calculo_frete               NUMBER(10),
  id_calculo_transbordo          NUMBER(10)
);
CREATE INDEX torka_ven.ix_transportadora_frete_venda ON torka_ven.transportadora_frete_venda (sequencial_transportadora);
