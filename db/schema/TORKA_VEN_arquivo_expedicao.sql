-- TORKA_VEN: the expedition file of an invoice in the client's own layout. The layout's
-- fields (a column of the data view each, with its format and position), the fields a layout
-- may use with their display names, the expedition items read by the scanners per invoice,
-- and the retained ICMS-ST controls of the outgoing notes.
CREATE TABLE torka_ven.layout_exp_rec_campos (
  id_layout_arquivo_exp_rec  NUMBER(10) NOT NULL,
  campo                      VARCHAR2(30) NOT NULL,
  formato                    VARCHAR2(100),
  ordem                      NUMBER(5) NOT NULL
);
CREATE INDEX torka_ven.layout_exp_rec_campos_i1 ON layout_exp_rec_campos (id_layout_arquivo_exp_rec, ordem);

-- The fields offered to the layouts: a column of V_DADOS_LAYOUT_ARQUIVO_EXP_REC and the name the
-- file and the layout screen show. A name beginning with "Texto Fixo" is a constant (the
-- format is the text), with "Data" a date, holding "HORA" a time, beginning with "Zeros" a
-- filler.
CREATE TABLE torka_ven.exp_expedicao_campo (
  campo           VARCHAR2(30) NOT NULL PRIMARY KEY,
  descricao       VARCHAR2(60) NOT NULL,
  permite_edicao  NUMBER(1)
);
CREATE VIEW torka_ven.v_exp_expedicao_campos_disp AS
  SELECT campo, descricao, permite_edicao FROM torka_ven.exp_expedicao_campo;
CREATE VIEW torka_ven.v_arquivo_expedicao AS
  SELECT id_layout_arquivo_exp_rec, campo, formato, ordem FROM torka_ven.layout_exp_rec_campos;

-- One row per item read by the expedition scanners for an invoice.
CREATE TABLE torka_ven.expedicao_leitura_item (
  id_expedicao_leitura_item  NUMBER(15) NOT NULL PRIMARY KEY,
  id_nota_fiscal             NUMBER(15) NOT NULL,
  numero_nota                VARCHAR2(20),
  numero_pedido              VARCHAR2(20),
  codigo_produto             VARCHAR2(20),
  descricao_produto          VARCHAR2(100),
  codigo_barras              VARCHAR2(60),
  lote                       VARCHAR2(20),
  quantidade                 NUMBER(10),
  peso_liquido               NUMBER(12,3),
  peso_bruto                 NUMBER(12,3),
  data_producao              DATE,
  data_validade              DATE,
  hora_leitura               DATE
);
CREATE INDEX torka_ven.expedicao_leitura_item_i1 ON expedicao_leitura_item (id_nota_fiscal, id_expedicao_leitura_item);
CREATE VIEW torka_ven.v_dados_layout_arquivo_exp_rec AS
  SELECT i.id_nota_fiscal, i.numero_nota, i.numero_pedido, i.codigo_produto, i.descricao_produto, i.codigo_barras,
         i.lote, i.quantidade, i.peso_liquido, i.peso_bruto, i.data_producao, i.data_validade, i.hora_leitura,
         NULL texto_fixo_1, NULL texto_fixo_2,
         NULL zeros
    FROM torka_ven.expedicao_leitura_item i;

