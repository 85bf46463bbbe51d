-- TORKA_FIN: the agents' commission current account of receivable titles (the editor's
-- tab "Comissão" reads it through its view) and the exchange-contract movements an
-- invoice receipt of a foreign-currency title was settled with.

-- One commission entry of an agent: the title that generated it, the base, rate and
-- value, its kind and species, and the payable title that paid it out, if any. The
-- entries of a sales order carry its key; a merchandise return's debit (TIPO_LIBERACAO
-- 'D', the commission taken back) names the returned product.
CREATE TABLE torka_fin.conta_corrente_agente (
  id_conta_corrente_agente      NUMBER(15) NOT NULL PRIMARY KEY,
  sequencial_titulo_receber     NUMBER(15),
  codigo_empresa                NUMBER(5),
  codigo_representante          NUMBER(10),
  data_criacao                  DATE,
  data_liberacao                DATE,
  status                        VARCHAR2(1),
  especie_comissao              NUMBER(5),
  descricao_especie_comissao    VARCHAR2(60),
  documento                     VARCHAR2(40),
  valor_base                    NUMBER(15,2),
  aliquota                      NUMBER(7,4),
  valor_comissao                NUMBER(15,2),
  tipo_comissao                 NUMBER(5),
  descricao_tipo_comissao       VARCHAR2(60),
  operacao                      VARCHAR2(1),
  numero_pedido                 NUMBER(15),
  codigo_instrucao              NUMBER(10),
  descricao_instrucao           VARCHAR2(60),
  titulo_pagar                  NUMBER(15),
  data_emissao_titulo_pagar     DATE,
  data_vencimento_titulo_pagar  DATE,
  sequencial_pedido             NUMBER(15),
  tipo_liberacao                VARCHAR2(1),
  sequencial_produto            NUMBER(10)
);
CREATE INDEX torka_fin.ix_conta_corrente_agente_tit ON torka_fin.conta_corrente_agente (sequencial_titulo_receber);
CREATE INDEX torka_fin.ix_conta_corrente_agente_ped ON torka_fin.conta_corrente_agente (sequencial_pedido);

CREATE VIEW torka_fin.v_titulo_conta_corrente_agente AS
SELECT c.id_conta_corrente_agente, c.sequencial_titulo_receber, c.codigo_empresa, c.data_criacao, c.data_liberacao,
       c.status, c.especie_comissao, c.descricao_especie_comissao, c.documento, c.valor_base, c.aliquota,
       c.valor_comissao, c.tipo_comissao, c.descricao_tipo_comissao, c.operacao, c.numero_pedido, c.codigo_instrucao,
       c.descricao_instrucao, c.titulo_pagar, c.data_emissao_titulo_pagar, c.data_vencimento_titulo_pagar,
       c.codigo_representante
  FROM torka_fin.conta_corrente_agente c;

-- The part of an exchange contract an invoice receipt was settled with: the value in the
-- title's currency and the conversion rate into the national one.
CREATE TABLE torka_fin.movimento_contrato_cambio (
  id_movimento_contrato_cambio   NUMBER(15) NOT NULL PRIMARY KEY,
  id_contrato_cambio             NUMBER(10),
  sequencial_recebimento_fatura  NUMBER(15) NOT NULL,
  valor                          NUMBER(15,2) NOT NULL,
  taxa_conversao                 NUMBER(15,6) NOT NULL
);
CREATE INDEX torka_fin.ix_movimento_contrato_cambio_rf ON torka_fin.movimento_contrato_cambio (sequencial_recebimento_fatura);
