-- TORKA_FIN: the electronic-payment tables the payment-file writers read and
-- update: banks, agencies and accounts, each paying account's payment
-- parameters, the payment batches, the payable titles and the validation log.

-- Banks, with the layout of their payment files.
CREATE TABLE torka_fin.banco (
  codigo_banco                    NUMBER(5) NOT NULL PRIMARY KEY,
  nome                            VARCHAR2(60),
  leiaute_pagfor                  VARCHAR2(20),
  versao_leiaute_arquivo_pagfor   VARCHAR2(5),
  densidade_gravacao_pagfor       VARCHAR2(5),
  codigo_ispb                     VARCHAR2(8),
  -- Boletos: numbering kind ('B' by the bank's counter NUMERO_BOLETO, the default; 'C' by
  -- the account's), the document number printed ('P' order, 'N' invoice), place of
  -- payment, observation, the bank-level assignor code and the default account.
  tipo_numeracao_boleto           VARCHAR2(1),
  numero_boleto                   NUMBER(20),
  numero_documento_boleto         VARCHAR2(1),
  local_pagamento                 VARCHAR2(200),
  observacao_boleto               VARCHAR2(2000),
  codigo_empresa_banco            VARCHAR2(20),
  digito_empresa_banco            VARCHAR2(2),
  sequencial_conta_corrente       NUMBER(10),
  -- Registry: page, correspondent flag, payment-file writer and reader, numbering,
  -- cheque form geometry and field positions.
  home_page                       VARCHAR2(100),
  banco_correspondente            NUMBER(1),
  remessa_pagamento_eletronico    VARCHAR2(60),
  retorno_pagamento_eletronico    VARCHAR2(60),
  numero_inicial_remessa_pagfor   NUMBER(5),
  quantidade_cheques              NUMBER(3),
  quantidade_linhas               NUMBER(3),
  largura                         NUMBER(4),
  digito_impressora_cheque        VARCHAR2(10),
  impressao_oitavos               NUMBER(1),
  linha_valor                     NUMBER(3),
  coluna_valor                    NUMBER(3),
  linha_extenso1                  NUMBER(3),
  coluna_extenso1                 NUMBER(3),
  linha_extenso2                  NUMBER(3),
  coluna_extenso2                 NUMBER(3),
  linha_nominal                   NUMBER(3),
  coluna_nominal                  NUMBER(3),
  linha_data                      NUMBER(3),
  coluna_data                     NUMBER(3),
  linha_ano                       NUMBER(3),
  coluna_ano                      NUMBER(3),
  ano_quantidade_casas            NUMBER(1),
  linha_vencimento                NUMBER(3),
  coluna_vencimento               NUMBER(3),
  descricao_vencimento            VARCHAR2(30),
  -- Columns of the second and third cheque of a form.
  coluna_valor_cheque2            NUMBER(3),
  coluna_extenso1_cheque2         NUMBER(3),
  coluna_extenso2_cheque2         NUMBER(3),
  coluna_nominal_cheque2          NUMBER(3),
  coluna_data_cheque2             NUMBER(3),
  coluna_ano_cheque2              NUMBER(3),
  coluna_valor_cheque3            NUMBER(3),
  coluna_extenso1_cheque3         NUMBER(3),
  coluna_extenso2_cheque3         NUMBER(3),
  coluna_nominal_cheque3          NUMBER(3),
  coluna_data_cheque3             NUMBER(3),
  coluna_ano_cheque3              NUMBER(3),
  -- Further bank data kept by other screens.
  taxa                            NUMBER(15,4),
  endereco                        VARCHAR2(100),
  cidade                          VARCHAR2(60),
  cep                             VARCHAR2(10),
  sequencial_conta_garantida      NUMBER(10),
  incide_fluxo                    NUMBER(1),
  sequencial_conta_cobranca       NUMBER(10),
  -- The bank's receipt template for the collection component's HTML boleto.
  html_boleto_cobrebemx           CLOB
);

CREATE TABLE torka_fin.agencia (
  codigo_banco    NUMBER(5) NOT NULL,
  codigo_agencia  VARCHAR2(10) NOT NULL,
  digito_agencia  VARCHAR2(2),
  nome            VARCHAR2(60),
  endereco        VARCHAR2(100),
  -- The branch's CNPJ and state, named in an NF-e paid by boleto.
  cnpj            VARCHAR2(20),
  uf              VARCHAR2(2),
  PRIMARY KEY (codigo_banco, codigo_agencia)
);

-- The company's bank accounts.
CREATE TABLE torka_fin.conta_corrente (
  sequencial_conta_corrente  NUMBER(10) NOT NULL PRIMARY KEY,
  codigo_empresa             NUMBER(5),
  codigo_banco               NUMBER(5),
  codigo_agencia             VARCHAR2(10),
  numero_conta               VARCHAR2(20),
  digito_conta               VARCHAR2(2),
  nome_conta                 VARCHAR2(60),
  codigo_convenio_pagfor     VARCHAR2(20),
  cnpj                       VARCHAR2(20),
  -- The account's payment-file layout where it is not its bank's
  -- (a Bradesco account on Multipag CNAB 240).
  leiaute_pagfor             VARCHAR2(10),
  -- Boletos: the last nosso número drawn by the account's counter, the range the bank
  -- gave the account, whether to warn QUANTIDADE_RESTA_MSG numbers before its end,
  -- and the remittance kind the titles registered on it take.
  numero_boleto              NUMBER(20),
  nosso_numero_ini           NUMBER(20),
  nosso_numero_fim           NUMBER(20),
  flag_mensagem              NUMBER(1),
  quantidade_resta_msg       NUMBER(10),
  tipo_remessa               VARCHAR2(10),
  -- Boletos: the assignor as printed, the account's own observation and the codes the
  -- bank's rules read.
  nome_cedente                    VARCHAR2(100),
  nome_beneficiario               VARCHAR2(100),
  imprime_endereco_cedente        NUMBER(1),
  uso_banco_cobranca              VARCHAR2(20),
  imprime_digito_verificador      NUMBER(1),
  nosso_numero_regra_padrao       NUMBER(1),
  aceite_cobranca                 VARCHAR2(1),
  codigo_empresa_banco            VARCHAR2(20),
  identificacao_empresa_cobranca  VARCHAR2(20),
  linha_digitavel_recib_pagador   VARCHAR2(60),
  utiliza_cobrebemx               NUMBER(1),
  prefixo_boleto                  VARCHAR2(10),
  id_tipo_conta                   VARCHAR2(5),
  cip                             VARCHAR2(3),
  boleto_responsabilidade         VARCHAR2(1),
  imprime_sacador_avalista        NUMBER(1),
  sacador_avalista                VARCHAR2(100),
  sacador_avalista_cnpj           VARCHAR2(20),
  codigo_cedente                  VARCHAR2(20),
  digito_cedente                  VARCHAR2(2),
  codigo_convenio_pagamento       VARCHAR2(20),
  operacao_daycoval               VARCHAR2(10),
  posto_agencia                   VARCHAR2(5),
  observacao_boleto               VARCHAR2(2000),
  utiliza_observacao_boleto       NUMBER(1),
  gerar_obs_padrao_variaveis      NUMBER(1),
  tipo_impressao_plugboleto       NUMBER(2),
  -- 'S' active, 'N' no longer used; the account's currency index and its correspondent account.
  ativa                           VARCHAR2(1),
  codigo_indice                   NUMBER(5),
  seq_conta_correspondente        NUMBER(10),
  -- The account's id at the boleto-registration service (its titles are registered there).
  id_conta_plugboleto             VARCHAR2(60)
);

-- Electronic-payment parameters of a paying account; SEQUENCIAL_PAGA_ELETRONICO
-- counts the payment files written for it.
CREATE TABLE torka_fin.parametro_pagamento_eletronico (
  sequencial_conta_corrente   NUMBER(10) NOT NULL PRIMARY KEY,
  quantidade_aprovacao        NUMBER(2),
  codigo_tipo_baixa           NUMBER(5),
  codigo_especie_movimento    NUMBER(5),
  codigo_historico_bancario   NUMBER(5),
  diretorio_arquivo_remessa   VARCHAR2(255),
  diretorio_arquivo_retorno   VARCHAR2(255),
  sequencial_paga_eletronico  NUMBER(10),
  identificacao_empresa       VARCHAR2(20),
  conta_complementar          VARCHAR2(7)
);

-- A payment batch: TIPO 'E' electronic; SITUACAO 'A' approved, 'E' sent;
-- NOME_ARQUIVO the file's name without folder and extension.
CREATE TABLE torka_fin.pagamento_eletronico (
  sequencial_pagamento       NUMBER(15) NOT NULL PRIMARY KEY,
  numero_pagamento           NUMBER(10),
  data_pagamento             DATE,
  sequencial_conta_corrente  NUMBER(10),
  codigo_empresa             NUMBER(5),
  situacao                   VARCHAR2(1),
  tipo                       VARCHAR2(1),
  nome_arquivo               VARCHAR2(100),
  remessa_pix                NUMBER(1)
);

-- The claim of a batch by the run writing its file: one run at a time per
-- batch (the key), with the file name it reserved (no two batches share one),
-- the file's final and temporary paths, and who runs it (station, process,
-- the process's start, the run's token). DATA_PUBLICACAO is committed just before
-- the file is given its final name: from then on the file may have reached the
-- bank, and a later run marks the batch sent instead of writing it again. The
-- row goes when the batch is marked sent or the run ends without a file; a row
-- whose process is gone is stale.
CREATE TABLE torka_fin.envio_pagamento_eletronico (
  sequencial_pagamento  NUMBER(15) NOT NULL PRIMARY KEY,
  nome_arquivo          VARCHAR2(100) NOT NULL,
  arquivo               VARCHAR2(1000),
  arquivo_temporario    VARCHAR2(1000),
  estacao               VARCHAR2(255) NOT NULL,
  processo              NUMBER(10) NOT NULL,
  inicio_processo       NUMBER(20),
  execucao              VARCHAR2(40) NOT NULL,
  data_inicio           DATE,
  data_publicacao       DATE
);

-- Payable titles, with what the payment files read of them.
CREATE TABLE torka_fin.titulo_pagar (
  sequencial_titulo_pagar    NUMBER(15) NOT NULL PRIMARY KEY,
  codigo_empresa             NUMBER(5),
  codigo_fornecedor          NUMBER(10),
  numero_titulo              VARCHAR2(40),
  numero_titulo_banco        VARCHAR2(40),
  data_emissao               DATE,
  data_vencimento            DATE,
  data_vencimento_original   DATE,
  data_baixa                 DATE,
  tipo_documento             VARCHAR2(2),
  tipo_conta                 VARCHAR2(2),
  tipo_desconto              VARCHAR2(1),
  desconto                   NUMBER(15,2),
  desconto_diario            NUMBER(15,2),
  data_desconto              DATE,
  despesas                   NUMBER(15,2),
  abatimento                 NUMBER(15,2),
  multa                      NUMBER(15,2),
  mora_diaria                NUMBER(15,2),
  origem                     VARCHAR2(1),
  observacao_pagfor          VARCHAR2(200),
  codigo_empresa_local           NUMBER(5),
  sequencial_especie_titulo      NUMBER(10),
  id_contrato                    NUMBER(10),
  documento                      VARCHAR2(20),
  valor                          NUMBER(15,2),
  codigo_indice                  NUMBER(5),
  codigo_banco                   NUMBER(5),
  juros_multa                    NUMBER(15,4),
  juros_mora                     NUMBER(15,4),
  valor_juros                    NUMBER(15,2),
  taxa_boleto                    NUMBER(15,2),
  observacao                     VARCHAR2(2000),
  data_fechamento_cambio         DATE,
  valor_fechamento_cambio        NUMBER(15,4),
  codigo_favorecido              NUMBER(10),
  id_conta_corrente_entidade     NUMBER(10),
  id_ordem_venda                 NUMBER(10),
  sequencial_nota_entrada        NUMBER(15),
  usuario_criacao                VARCHAR2(30),
  codigo_usuario                 NUMBER(10),
  sequencial_tributacao_entrada  NUMBER(15),
  codigo_empenho                 NUMBER(10),
  codigo_objeto_custo            NUMBER(10),
  modalidade_pagamento           VARCHAR2(3),
  campo_livre                    VARCHAR2(25),
  codigo_banco_fornecedor        VARCHAR2(3),
  codigo_agencia_fornecedor      VARCHAR2(10),
  digito_agencia_fornecedor      VARCHAR2(2),
  conta_corrente_fornecedor      VARCHAR2(20),
  digito_conta_fornecedor        VARCHAR2(2),
  finalidade_doc                 VARCHAR2(2),
  instrucao                      VARCHAR2(2),
  carteira                       VARCHAR2(3),
  fator_vencimento               VARCHAR2(4),
  digito_codigo_barra            VARCHAR2(1),
  nosso_numero                   VARCHAR2(20),
  razao_social_favorecido        VARCHAR2(100),
  tipo_pessoa_favorecido         VARCHAR2(1),
  cnpj_cpf_favorecido            VARCHAR2(20),
  valor_documento                NUMBER(15,2),
  valor_carteira                 NUMBER(15,2),
  compra_gado_aprovada           NUMBER(1),
  id_boletim_ocorrencia_dev      NUMBER(10),
  id_boletim_ocorrencia_gnre     NUMBER(10),
  id_cte_viagem                  NUMBER(10),
  id_adiantamento_fornecedor     NUMBER(10),
  sequencial_romaneio            NUMBER(10),
  id_contrato_cambio             NUMBER(10),
  valor_pago                     NUMBER(15,2),
  situacao_aprovacao             VARCHAR2(1),
  pedido_cheque                  NUMBER(1),
  numero_recno_dataflex          VARCHAR2(20),
  data_integracao                DATE,
  data_criacao                   DATE,
  usuario_redirecionamento       VARCHAR2(30),
  data_redirecionamento          DATE,
  codigo_cliente                 NUMBER(10),
  codigo_tipo_baixa              NUMBER(5)
);
-- The payables list reads the titles in due-date order: in that order its first page is
-- read without sorting (and so computing) every title first. The open titles (no
-- settlement date), which it lists by default, come in order from the first index; the
-- settled ones from the second.
CREATE INDEX torka_fin.titulo_pagar_aberto_vencimento ON titulo_pagar (data_baixa, data_vencimento, sequencial_titulo_pagar);
CREATE INDEX torka_fin.titulo_pagar_vencimento ON titulo_pagar (data_vencimento, sequencial_titulo_pagar);
-- The settled titles alone (the key is null for the others, which the index leaves out):
-- a payment file asks of each of its items whether its title is settled, and an open
-- title is answered by this small index without reading its row.
CREATE UNIQUE INDEX torka_fin.titulo_pagar_baixado ON titulo_pagar (CASE WHEN data_baixa IS NOT NULL THEN sequencial_titulo_pagar END);

-- The validation log of the payment files: one row per problem of a batch.
CREATE TABLE torka_fin.log_remessa_pagfor (
  sequencial_pagamento     NUMBER(15),
  sequencial_titulo_pagar  NUMBER(15),
  codigo_fornecedor        NUMBER(10),
  observacao               VARCHAR2(500)
);
CREATE INDEX torka_fin.log_remessa_pagfor_lote ON log_remessa_pagfor (sequencial_pagamento);
