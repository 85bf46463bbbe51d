-- TORKA_FIN: the receivable titles and what their boletos are made of: collection
-- kinds and wallets, collection instructions, the finance parameters of each company,
-- the titles' invoices and orders, and the boletos generated for them.

-- Receivable titles. DATA_BAIXA set: settled. NUMERO_TITULO_BANCO is the nosso número
-- drawn for the title's boleto; LINHA_DIGITAVEL_BOLETO the digitable line of its
-- current boleto. CODIGO_INDICE 1 or null: the open value is taken at today's date.
-- ID_INTEGRACAO_PLUGBOLETO is the registration service's id of the title's boleto
-- (empty: not registered); TIPO_REMESSA is copied from the title's account when it is
-- registered there.
CREATE TABLE torka_fin.titulo_receber (
  sequencial_titulo_receber     NUMBER(15) NOT NULL PRIMARY KEY,
  codigo_empresa                NUMBER(5),
  codigo_empresa_local          NUMBER(5),
  codigo_cliente                NUMBER(10),
  codigo_representante          NUMBER(10),
  numero_titulo                 VARCHAR2(20),
  parcela                       NUMBER(3),
  data_emissao                  DATE,
  data_vencimento               DATE,
  data_vencimento_original      DATE,
  data_baixa                    DATE,
  valor                         NUMBER(15,2),
  valor_pago                    NUMBER(15,2),
  codigo_indice                 NUMBER(5),
  codigo_banco                  NUMBER(5),
  banco_correspondente          NUMBER(5),
  sequencial_conta_corrente     NUMBER(10),
  seq_conta_correspondente      NUMBER(10),
  id_especie_cobranca           NUMBER(10),
  numero_titulo_banco           VARCHAR2(20),
  linha_digitavel_boleto        VARCHAR2(60),
  situacao_aprovacao            VARCHAR2(1),
  desconto                      NUMBER(7,4),
  data_desconto                 DATE,
  mora_diaria                   NUMBER(15,4),
  multa                         NUMBER(7,4),
  supplier_codigo_autorizacao   VARCHAR2(40),
  id_integracao_plugboleto      VARCHAR2(100),
  seq_conta_corrente_default    NUMBER(10),
  tipo_remessa                  VARCHAR2(10),
  -- The manual record of the receivables screens: origin ('D' manual, 'P' forecast, 'F'
  -- invoicing, 'T' contract, 'A' advance, 'M' monthly fees, 'O' conversion), account,
  -- species, amounts, discounts, profit and loss, exchange, assignor and the audit of
  -- creation, approval and reopening.
  sequencial_cobranca           NUMBER(15),
  sequencial_nota_saida         NUMBER(15),
  sequencial_transportadora     NUMBER(10),
  codigo_empenho                NUMBER(10),
  sequencial_especie_titulo     NUMBER(10),
  codigo_tipo_baixa             NUMBER(5),
  sequencial_titulo_anterior    NUMBER(15),
  sequencial_bordero            NUMBER(15),
  valor_recebido                NUMBER(15,2),
  origem                        VARCHAR2(1),
  justificativa                 VARCHAR2(500),
  usuario_baixa                 VARCHAR2(30),
  comissao                      NUMBER(7,4),
  termo_responsabilidade        NUMBER(15,2),
  usuario_reabertura            VARCHAR2(30),
  data_reabertura               DATE,
  data_comissao                 DATE,
  abatimento                    NUMBER(15,2),
  despesas                      NUMBER(15,2),
  numero_cobranca               NUMBER(15),
  numero_recno_dataflex         NUMBER(15),
  codigo_representante_baixa    NUMBER(10),
  sequencial_ad                 NUMBER(15),
  data_lucro_perda              DATE,
  codigo_indice_lucro_perda     NUMBER(5),
  valor_lucro_perda             NUMBER(15,2),
  id_contrato                   NUMBER(15),
  observacao                    VARCHAR2(4000),
  codigo_cliente_emitente       NUMBER(10),
  codigo_objeto_custo           NUMBER(10),
  data_fechamento_cambio        DATE,
  valor_fechamento_cambio       NUMBER(15,6),
  sequencial_romaneio           NUMBER(15),
  manual                        NUMBER(1),
  codigo_cedente                NUMBER(10),
  data_aprovacao                DATE,
  usuario_aprovacao             VARCHAR2(30),
  data_criacao                  DATE,
  usuario_criacao               VARCHAR2(30),
  data_integracao               DATE,
  nosso_numero_bcocorrespondente VARCHAR2(30),
  data_baixa_perda              DATE,
  valor_cambio_faturamento      NUMBER(15,6),
  retornado_carteira_cobranca   NUMBER(1),
  codigo_empresa_origem         NUMBER(5),
  -- "I": its boleto was printed on a pre-printed form.
  situacao                      VARCHAR2(1),
  -- The duplicata: "G" generated, "I" printed.
  situacao_duplicata            VARCHAR2(1)
);

-- The boletos generated for a title, the PDF itself included; the newest row of a
-- title (DATA_CRIACAO) is its current boleto.
CREATE TABLE torka_fin.titulo_receber_boleto (
  id_titulo_receber_boleto   NUMBER(15) NOT NULL PRIMARY KEY,
  sequencial_titulo_receber  NUMBER(15) NOT NULL,
  nome_arquivo               VARCHAR2(255),
  boleto_impresso            BLOB,
  usuario_criacao            VARCHAR2(30),
  data_criacao               DATE,
  origem                     VARCHAR2(1),
  valor_boleto               NUMBER(15,2),
  linha_instrucao_1          VARCHAR2(70),
  linha_instrucao_2          VARCHAR2(70),
  linha_instrucao_3          VARCHAR2(70),
  linha_instrucao_4          VARCHAR2(70),
  linha_instrucao_5          VARCHAR2(70),
  linha_instrucao_6          VARCHAR2(70),
  linha_instrucao_7          VARCHAR2(70),
  linha_instrucao_8          VARCHAR2(70),
  mensagem_completa          VARCHAR2(4000),
  justificativa              VARCHAR2(500)
);

CREATE INDEX torka_fin.titulo_receber_boleto_titulo ON torka_fin.titulo_receber_boleto (sequencial_titulo_receber);

CREATE SEQUENCE torka_fin.sq_titulo_receber_boleto START WITH 1 INCREMENT BY 1;

-- Collection kinds: TIPO 'CO' is collected by boleto; the wallet, the fine and daily
-- interest percentages, and how the boleto is printed.
CREATE TABLE torka_fin.especie_cobranca (
  id_especie_cobranca           NUMBER(10) NOT NULL PRIMARY KEY,
  descricao                     VARCHAR2(60),
  tipo                          VARCHAR2(2),
  codigo_carteira               VARCHAR2(10),
  impressao_vencimento_fat      VARCHAR2(1),
  multa                         NUMBER(7,4),
  percentual_mora_diaria        NUMBER(7,4),
  tipo_identificador_boleto     NUMBER(2),
  cobranca_registrada           NUMBER(1),
  nao_emite_boleto_faturamento  NUMBER(1),
  id_convenio_plugboleto        VARCHAR2(40),
  -- The bank a manual title of this kind is collected by (TIPO 'CO').
  codigo_banco                  NUMBER(5),
  -- 1 = collected electronically (instructions go to the bank).
  cobranca_eletronica  NUMBER(1),
  -- 1 = paid by a card checkout link of the integration console's API ID_INTEGRACAO_API.
  tipo_integracao_api  NUMBER(2),
  id_integracao_api    NUMBER(10),
  -- 1 = a client may have the kind as its default.
  permite_padrao       NUMBER(1)
);

-- Wallets: the code printed, the days to protest, the boleto's species and kind, and the
-- name the negotiation tab shows beside the code.
CREATE TABLE torka_fin.carteira (
  codigo_carteira     VARCHAR2(10) NOT NULL PRIMARY KEY,
  descricao           VARCHAR2(60),
  carteira_impressao  VARCHAR2(10),
  dias_protesto       NUMBER(3),
  especie_boleto      VARCHAR2(5),
  tipo_cobranca       NUMBER(2),
  codigo_protesto     VARCHAR2(2)
);

-- Which invoice, order or point-of-sale sale a title comes from.
CREATE TABLE torka_fin.relacionamento_titulo_receber (
  sequencial_titulo_receber  NUMBER(15) NOT NULL,
  sequencial_nota_saida      NUMBER(15),
  sequencial_pedido          NUMBER(15),
  id_venda_pdv               NUMBER(15)
);
-- The boleto run's mail data and the slips reach a title's notes and orders through it.
CREATE INDEX torka_fin.relacionamento_titulo_receber_titulo ON torka_fin.relacionamento_titulo_receber (sequencial_titulo_receber);

-- Collection instructions: CAMPO_MODIFICACAO 'A' changes the rebate, by a numeric
-- complement (TIPO_COMPLEMENTO 'N'), subtracted when TIPO_MODIFICACAO is 'S'. On a
-- receivable title's editor: 'L' changes the local company, 'T' the discount, 'I' the
-- collection kind, 'V' the value; ATUALIZA_TITULO 1 writes title data (such instructions
-- are removed newest first); VISIVEL_TITULO_RECEBER 1 may be given on a receivable title;
-- COMPLEMENTO 1 takes a complement.
CREATE TABLE torka_fin.instrucao_cobranca (
  id_instrucao_cobranca  NUMBER(10) NOT NULL PRIMARY KEY,
  descricao              VARCHAR2(60),
  campo_modificacao      VARCHAR2(1),
  tipo_complemento       VARCHAR2(1),
  tipo_modificacao       VARCHAR2(1),
  necessita_aprovacao    NUMBER(1),
  atualiza_titulo        NUMBER(1),
  visivel_titulo_receber NUMBER(1),
  complemento            NUMBER(1),
  -- 1 = the instruction goes to the bank remittance.
  gera_remessa  NUMBER(1)
);

-- The users who may give an instruction; an instruction without rows may be given by
-- every user (TORKA_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO).
CREATE TABLE torka_fin.instrucao_cobranca_usuario (
  id_instrucao_cobranca  NUMBER(10) NOT NULL,
  username               VARCHAR2(30) NOT NULL,
  PRIMARY KEY (id_instrucao_cobranca, username)
);

-- The instructions given to a title, with their complement.
CREATE TABLE torka_fin.instrucao_titulo (
  sequencial_titulo_receber  NUMBER(15) NOT NULL,
  id_instrucao_cobranca      NUMBER(10) NOT NULL,
  complemento_numerico       NUMBER(15,2),
  sequencial_instrucao_receber  NUMBER(15),
  data                          DATE,
  usuario_criacao               VARCHAR2(30),
  observacao                    VARCHAR2(4000),
  situacao_aprovacao            VARCHAR2(1) DEFAULT 'N',
  usuario_redirecionamento      VARCHAR2(30),
  data_redirecionamento         DATE,
  -- The editor's line: the text complement, the numeric user id, when it was entered, the
  -- remittance and return that carried it to and from the bank, and the financial return
  -- that created it.
  complemento                   VARCHAR2(100),
  usuario                       NUMBER(10),
  data_criacao                  DATE,
  sequencial_remessa            NUMBER(15),
  sequencial_retorno            NUMBER(15),
  id_boletim_ocorrencia_dev     NUMBER(15),
  -- The bank account of a collection-species change.
  seq_conta_corrente  NUMBER(10)
);

CREATE SEQUENCE torka_fin.sq_instrucao_titulo START WITH 1 INCREMENT BY 1;
-- The instructions of an approval situation in the approval worklist's order (day, key).
CREATE INDEX torka_fin.instrucao_titulo_aprovacao ON instrucao_titulo (NVL(situacao_aprovacao, 'N'),
  NVL(TRUNC(data), DATE '9999-12-31'), NVL(sequencial_instrucao_receber, 1E15));

-- The collection files sent to a bank (remittances) and the bank's return files: the
-- number the bank knows a remittance by and the day of each; an instruction names the
-- remittance that carried it and the return that answered it.
CREATE TABLE torka_fin.remessa (
  sequencial_remessa  NUMBER(15) NOT NULL PRIMARY KEY,
  numero_remessa      NUMBER(10),
  codigo_banco        NUMBER(5),
  codigo_empresa      NUMBER(5),
  data                DATE
);

CREATE TABLE torka_fin.retorno (
  sequencial_retorno  NUMBER(15) NOT NULL PRIMARY KEY,
  codigo_banco        NUMBER(5),
  codigo_empresa      NUMBER(5),
  data                DATE
);

-- Instructions a bank is not sent (NAO_ENVIAR 1).
CREATE TABLE torka_fin.instrucao_banco (
  codigo_banco           NUMBER(5) NOT NULL,
  id_instrucao_cobranca  NUMBER(10) NOT NULL,
  nao_enviar             NUMBER(1)
);

-- Finance parameters of each company: the delivery receipt on the boleto and the
-- boleto e-mail (switch and the automatic text it uses).
CREATE TABLE torka_fin.parametros (
  codigo_empresa               NUMBER(5) NOT NULL PRIMARY KEY,
  -- The daily late-payment rate a new client starts with.
  percentual_mora_diaria       NUMBER(7,4),
  imprime_comprovante_entrega  NUMBER(1),
  caminho_imagens_cobrebemx    VARCHAR2(255),
  enviar_email_boleto          NUMBER(1),
  id_auto_texto                NUMBER(10),
  qtde_aprovacao_financeira    NUMBER(2),
  habilita_nao_aprovar         NUMBER(1),
  altera_titulo_pagar             NUMBER(1),
  codigo_empresa_local_tit_pagar  NUMBER(5),
  dias_vencimento_futuro_pagar    NUMBER(5),
  dias_minimo_vencimento          NUMBER(5),
  -- The parameter set the accounts' own minimum terms (TORKA_FIN.PARAMETROS_EMPENHO) belong to.
  id_parametro                    NUMBER(10),
  -- The receivables editor: the collection kind of the company (0: none, the label reads
  -- "Movimento"), daily interest, approval of manual titles and the obligatory cost object.
  codigo_especie_cobranca      NUMBER(10),
  juros_mora                   NUMBER(7,4),
  obrig_aprov_receber_manuais  NUMBER(1),
  obrigatorio_objeto_custo     NUMBER(1),
  -- 'V': the balance without post-dated cheques adds back those due after the day;
  -- 'C': every uncleared one with a due day.
  forma_saldo_sem_cheque_pre   VARCHAR2(1),
  -- Cheque printing: non-zero repeats the value in figures before the amount in words.
  imprimir_valor_extenso       NUMBER(1),
  -- Receipts: the default ledger account (CODIGO_CONTA_CONTABIL) of each surcharge and
  -- discount slot; which slot takes the fine, the interest, the early-payment discount
  -- and the rebate (1 = yes); which slots the user may change; the title species of a
  -- new post-dated cheque.
  rec_acrescimo1                  NUMBER(10),
  rec_acrescimo2                  NUMBER(10),
  rec_desconto1                   NUMBER(10),
  rec_desconto2                   NUMBER(10),
  rec_acrescimo1_multa            NUMBER(1),
  rec_acrescimo2_multa            NUMBER(1),
  rec_acrescimo1_mora             NUMBER(1),
  rec_acrescimo2_mora             NUMBER(1),
  rec_desconto1_desconto_ate      NUMBER(1),
  rec_desconto2_desconto_ate      NUMBER(1),
  rec_desconto1_abatimento        NUMBER(1),
  rec_desconto2_abatimento        NUMBER(1),
  rec_acrescimo1_permite_conta    NUMBER(1),
  rec_acrescimo2_permite_conta    NUMBER(1),
  rec_desconto1_permite_conta     NUMBER(1),
  rec_desconto2_permite_conta     NUMBER(1),
  rec_acrescimo1_permite_valor    NUMBER(1),
  rec_acrescimo2_permite_valor    NUMBER(1),
  rec_desconto1_permite_valor     NUMBER(1),
  rec_desconto2_permite_valor     NUMBER(1),
  sequencial_especie_cheque       NUMBER(10),
  -- Installment numbers: the separator between a title's number and its installment.
  separador_sufixo_parcela     VARCHAR2(1),
  formato_sufixo_parcela       VARCHAR2(10),
  -- Collection instructions: the highest code offered, and the instructions of a merchandise
  -- return by extent and kind, with bank sending (electronic collection) or by deposit.
  codigo_instrucao_cobranca      NUMBER(10),
  codigo_instrucao_parcial       NUMBER(10),
  codigo_instrucao_integral      NUMBER(10),
  instrucao_parcial_deposito     NUMBER(10),
  instrucao_integral_deposito    NUMBER(10),
  classificacao_sem_envio        NUMBER(10),
  classificacao_com_envio        NUMBER(10),
  devolucao_outra_venda_c_envio  NUMBER(10),
  devolucao_outra_venda_s_envio  NUMBER(10),
  codigo_bonificacao             NUMBER(10)
);
