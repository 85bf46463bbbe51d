-- TORKA_MAT: the sales invoices the receivable titles come from. SITUACAO 'I': issued.
CREATE TABLE torka_mat.nota_saida (
  sequencial_nota_saida  NUMBER(15) NOT NULL PRIMARY KEY,
  codigo_empresa         NUMBER(5),
  nota_saida             NUMBER(10),
  especie                VARCHAR2(5),
  serie                  VARCHAR2(5),
  situacao               VARCHAR2(1),
  sequencial_pedido      NUMBER(15),
  data_emissao           DATE,
  data_saida             DATE,
  valor_total            NUMBER(15,2),
  -- The load (romaneio) the invoice left with.
  sequencial_romaneio    NUMBER(15),
  -- The electronic invoice (TORKA_NFE.NOTA_FISCAL) issued for it.
  id_nota_fiscal         NUMBER(15),
  -- The client and the states of issue and of destination.
  codigo_cliente         NUMBER(10),
  uf                     VARCHAR2(2),
  uf_dest                VARCHAR2(2),
  -- The weights and the two observation texts of the invoice (the trip monitoring sends them).
  peso_bruto             NUMBER(15,3),
  peso_liquido           NUMBER(15,3),
  observacoes_corpo      VARCHAR2(2000),
  observacoes_adicionais VARCHAR2(2000),
  -- The invoice's weights and volumes, which the trip monitoring sends.
  quantidade_volumes     NUMBER(15,3),
  -- The order this note was invoiced for when it went out again on a later load (a re-delivery);
  -- an undo of the invoicing leaves such a note be.
  sequencial_pedido_faturado  NUMBER(15)
);
