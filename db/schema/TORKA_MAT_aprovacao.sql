-- TORKA_MAT: the purchase invoices behind payable titles and the purchase
-- orders delivered against them, as the approval worklist reads them.
CREATE TABLE torka_mat.nota_entrada (
  sequencial_nota_entrada  NUMBER(15) NOT NULL PRIMARY KEY,
  codigo_empresa           NUMBER(5),
  data_livro               DATE,
  situacao                 VARCHAR2(1),
  id_categoria             NUMBER(10),
  codigo_fornecedor        NUMBER(10),
  -- The payables: the invoice's total, its origin ('M' a purchase) and its entry date.
  valor_total              NUMBER(15,2),
  origem                   VARCHAR2(1),
  data_entrada             DATE,
  -- The purchase-invoice editor: number, series and species, issue date, the values, the
  -- client of a return, the NF-e access key and link, the document model, the commitment and
  -- cost object, the states, the carrier and volumes, and the notes.
  nota_entrada             NUMBER(10),
  serie                    VARCHAR2(5),
  especie                  VARCHAR2(5),
  data_emissao             DATE,
  total_produtos           NUMBER(15,2),
  descontos                NUMBER(15,2),
  frete                    NUMBER(15,2),
  despesas_acessorias      NUMBER(15,2),
  valor_ipi                NUMBER(15,2),
  substituicao_icms        NUMBER(15,2),
  valor_servico            NUMBER(15,2),
  codigo_cliente           NUMBER(10),
  codigo_indice            NUMBER(5),
  chave_acesso_nfe         VARCHAR2(44),
  -- 1: a received document that came through the DFe import.
  importada                NUMBER(1),
  id_nota_fiscal           NUMBER(15),
  id_modelo_documento_efd  NUMBER(10),
  codigo_empenho           NUMBER(10),
  codigo_objeto_custo      NUMBER(10),
  uf                       VARCHAR2(2),
  uf_destino               VARCHAR2(2),
  sequencial_transportadora NUMBER(10),
  placa_veiculo            VARCHAR2(10),
  uf_placa                 VARCHAR2(2),
  peso_bruto               NUMBER(15,3),
  peso_liquido             NUMBER(15,3),
  tipo_frete               VARCHAR2(1),
  forma_pagamento          VARCHAR2(10),
  conferida                VARCHAR2(1),
  data_baixa_divergencia   DATE,
  observacoes              VARCHAR2(512),
  observacao_manual_livro  VARCHAR2(512),
  -- The additional observation of the entry NF-e, which the e-document observation dialog edits.
  observacoes_adicionais   VARCHAR2(2000),
  -- A complementary invoice: the number and series of the invoice it complements.
  nota_complemento         NUMBER(10),
  serie_complemento        VARCHAR2(5),
  -- An electricity invoice's connection type and voltage group; the stamp (timbrado) of a
  -- Paraguayan supplier's invoice.
  codigo_tipo_ligacao      NUMBER(2),
  codigo_grupo_tensao      NUMBER(2),
  id_controle_timbrado     NUMBER(10),
  -- 1 once the credit voucher of the return this invoice brought in was used.
  voucher_utilizado        NUMBER(1) DEFAULT 0,
  -- The freight letter the purchase invoice was generated for (one invoice a letter).
  sequencial_carta_frete   NUMBER(15),
  -- Who wrote off the divergences and why; the outgoing note and document the invoice answers,
  -- the complement's number, the rural property and cattle purchase order of a producer's
  -- invoice, the volumes' species, who wrote off the adjustment and when, the transport
  -- modality and the freight's origin and destination cities (TORKA_FIN.CIDADE).
  usuario_baixa_divergencia    VARCHAR2(30),
  justificativa_baixa_divergen VARCHAR2(500),
  nota_saida                   NUMBER(10),
  documento                    VARCHAR2(20),
  numero_complemento           NUMBER(10),
  id_propriedade_rural         NUMBER(10),
  id_ordem_compra_gado         NUMBER(10),
  especie_volumes              VARCHAR2(60),
  usuario_baixa_ajuste         VARCHAR2(30),
  data_baixa_ajuste            DATE,
  id_modalidade_transporte     NUMBER(10),
  origem_frete                 NUMBER(10),
  destino_frete                NUMBER(10)
);

-- The cost distribution of a purchase invoice, which its payable titles follow.
CREATE TABLE torka_mat.nota_entrada_custo (
  sequencial_nota_entrada  NUMBER(15) NOT NULL,
  codigo_empenho           NUMBER(10) NOT NULL,
  codigo_objeto_custo      NUMBER(10),
  id_historico             NUMBER(10),
  valor                    NUMBER(15,2),
  -- The share's key (TORKA_MAT.SQ_NOTA_ENTRADA_CUSTO), its ledger account and where it came
  -- from: 'M' typed on the invoice's "Financeiro" tab, 'T' spread by a rate table.
  id_nota_entrada_custo    NUMBER(15),
  codigo_conta_contabil    NUMBER(10),
  origem                   VARCHAR2(1)
);

CREATE TABLE torka_mat.categoria_nota_entrada (
  id_categoria                   NUMBER(10) NOT NULL PRIMARY KEY,
  descricao                      VARCHAR2(60),
  concat_desc_serv_aprov_titulo  NUMBER(1),
  -- What the purchase-invoice editor shows and checks for the category (1 = yes).
  servicos                       NUMBER(1),
  frete                          NUMBER(1),
  estoque                        NUMBER(1),
  livro_fiscal                   NUMBER(1),
  conta_debito                   NUMBER(1),
  devolucao                      NUMBER(1),
  imprime_nota_devolucao         NUMBER(1),
  registro_88_grf                NUMBER(1),
  importacao                     NUMBER(1),
  nota_complemento               NUMBER(1),
  controle_patrimonial           NUMBER(1),
  validar_emissao_ordem_compra   NUMBER(1),
  objeto_custo_item_nota_entrada NUMBER(1),
  utiliza_quantidade_caixa       NUMBER(1),
  -- 1: the category's items read the product's ICMS group and the item's own DIFAL form.
  solicitar_boletim_ocorrencia   NUMBER(1),
  -- 1: each item returns goods of a remittance for storage and names its outgoing note.
  realizar_apontamento_ret_rem   NUMBER(1),
  ativa                          NUMBER(1),
  utiliza_permissao_usuario      NUMBER(1),
  atualiza_estoque_entrada       VARCHAR2(1),
  -- The reversing (exit) movement kind of an entry that does not move stock.
  tipo_movimentacao_cancelamento NUMBER(10),
  id_modelo_documento_efd        NUMBER(10),
  -- ICMS transfers between the company's plants, and a company under a special ICMS regime:
  -- the ICMS code "090" then keeps its rate and amount (1 = yes).
  nota_transferencia_icms        NUMBER(1),
  possui_regime_especial         NUMBER(1),
  -- 1: an item's cost-object share names the asset ("Bem") it is spent on.
  informar_equipamento_item      NUMBER(1),
  -- The print layout of its invoices on pre-printed forms (TORKA_FIS.LAYOUT_NOTA_FISCAL).
  id_layout_nota_fiscal          NUMBER(10)
);

CREATE TABLE torka_mat.item_nota_entrada (
  sequencial_nota_entrada  NUMBER(15) NOT NULL,
  codigo_material          NUMBER(10),
  quantidade               NUMBER(15,4),
  valor_unitario           NUMBER(15,4)
);

CREATE TABLE torka_mat.ordem_compra_entregue (
  ano_ordem_compra         NUMBER(4),
  numero_ordem_compra      NUMBER(10),
  sequencial_nota_entrada  NUMBER(15)
);
-- The approval worklist counts the orders of each title's purchase invoice.
CREATE INDEX torka_mat.ordem_compra_entregue_nota ON ordem_compra_entregue (sequencial_nota_entrada);
