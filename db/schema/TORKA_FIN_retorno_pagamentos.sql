-- TORKA_FIN: the payment tables that the bank return readers look up, and the
-- texts of the banks' occurrence codes shown on the return screen.

-- Payment item of a title in a payment batch (SEQUENCIAL_PAGAMENTO); its key is sent to the bank as the
-- payment's own number. RETORNO "O": already returned, not matched again.
CREATE TABLE torka_fin.item_pagamento_eletronico (
  sequencial_item_pagamento   NUMBER(15) NOT NULL PRIMARY KEY,
  sequencial_titulo_pagar     NUMBER(15),
  id_titulo_pagar_modalidade  NUMBER(15),
  retorno                     VARCHAR2(1),
  sequencial_pagamento        NUMBER(15)
);
CREATE INDEX torka_fin.item_pagamento_eletr_lote ON item_pagamento_eletronico (sequencial_pagamento);
CREATE INDEX torka_fin.item_pagamento_eletr_modal ON item_pagamento_eletronico (id_titulo_pagar_modalidade);
-- The return's look-ups by payment number read the item's title, modality and RETORNO from
-- this index alone: a return of a million payments then reads no page of the table.
CREATE INDEX torka_fin.item_pagamento_eletr_retorno
  ON item_pagamento_eletronico (sequencial_item_pagamento, retorno, sequencial_titulo_pagar, id_titulo_pagar_modalidade);

-- Transfer item in a payment batch: from the batch's account to another
-- account of the company (SEQUENCIAL_CONTA_DESTINO).
CREATE TABLE torka_fin.item_pagamento_transferencia (
  id_item_pagamento_transf    NUMBER(15) NOT NULL PRIMARY KEY,
  retorno                     VARCHAR2(1),
  sequencial_pagamento        NUMBER(15),
  sequencial_conta_destino    NUMBER(10),
  documento                   VARCHAR2(30),
  complemento                 VARCHAR2(30),
  tipo_doc                    VARCHAR2(25),
  modalidade_pagamento        VARCHAR2(3),
  finalidade_doc              VARCHAR2(2),
  codigo_compensacao          VARCHAR2(3),
  valor                       NUMBER(15,2)
);
-- A batch's transfers are read by its number (the file's items, its batches, the batch
-- list's counts): without this index every one of them reads the transfers of every batch.
CREATE INDEX torka_fin.item_pagamento_transf_lote ON item_pagamento_transferencia (sequencial_pagamento);

-- Payment modality of a payable, found by the bank's tracking code.
CREATE TABLE torka_fin.titulo_pagar_modalidade (
  id_titulo_pagar_modalidade  NUMBER(15) NOT NULL PRIMARY KEY,
  codigo_rastreamento         VARCHAR2(60),
  -- How the payable is paid: modality and service, the payee's bank data, the
  -- boleto or bill bar-code data, the tax data, the payer and the drawer.
  sequencial_titulo_pagar     NUMBER(15),
  modalidade_pagamento        VARCHAR2(3),
  descricao_modalidade        VARCHAR2(100),
  finalidade_doc              VARCHAR2(2),
  codigo_banco_modalidade     NUMBER(5),
  codigo_compensacao          VARCHAR2(3),
  codigo_banco_fornecedor     VARCHAR2(3),
  codigo_agencia_fornecedor   VARCHAR2(10),
  digito_agencia_fornecedor   VARCHAR2(2),
  conta_corrente              VARCHAR2(20),
  digito_conta_corrente       VARCHAR2(2),
  tipo_conta                  VARCHAR2(2),
  razao_social_favorecido     VARCHAR2(100),
  tipo_pessoa_favorecido      VARCHAR2(1),
  cnpj_favorecido             VARCHAR2(20),
  valor                       NUMBER(15,2),
  valor_documento             NUMBER(15,2),
  digito_codigo_barra         VARCHAR2(1),
  fator_vencimento            VARCHAR2(4),
  campo_livre                 VARCHAR2(25),
  codigo_indice               NUMBER(2),
  codigo_moeda                NUMBER(2),
  moeda                       VARCHAR2(1),
  carteira                    VARCHAR2(3),
  nosso_numero                VARCHAR2(20),
  instrucao                   VARCHAR2(100),
  codigo_barra_boleto         VARCHAR2(48),
  linha_digitavel_boleto      VARCHAR2(54),
  codigo_filial               VARCHAR2(3),
  taxa_boleto                 NUMBER(15,2),
  hora_consulta_saldo         VARCHAR2(4),
  codigo_motivo_alegacao      VARCHAR2(4),
  reconhecimento_divida       VARCHAR2(2),
  tipo_contribuinte           VARCHAR2(2),
  id_contribuinte             VARCHAR2(20),
  nome_contribuinte           VARCHAR2(100),
  codigo_receita_tributo      VARCHAR2(6),
  numero_referencia_tributo   VARCHAR2(20),
  codigo_divida_ativa         VARCHAR2(20),
  inscricao_estadual_tributo  VARCHAR2(20),
  numero_parcela_notificacao  VARCHAR2(20),
  exercicio                   VARCHAR2(8),
  valor_receita_bruta_acumulada NUMBER(15,2),
  valor_outras_entidades      NUMBER(15,2),
  pagamento_fgts              NUMBER(1),
  id_fgts                     VARCHAR2(16),
  numero_lacre_conect_social  VARCHAR2(9),
  digito_lacre_conect_social  VARCHAR2(2),
  razao_social_pagador        VARCHAR2(100),
  tipo_pessoa_pagador         VARCHAR2(1),
  cnpj_cpf_pagador            VARCHAR2(20),
  razao_social_sacador        VARCHAR2(100),
  tipo_pessoa_sacador         VARCHAR2(1),
  cnpj_cpf_sacador            VARCHAR2(20),
  tipo_chave                  VARCHAR2(3),
  chave_pix                   VARCHAR2(100),
  pix_qrcode                  VARCHAR2(500),
  comp_tipo_servico           VARCHAR2(2),  -- complement of the service type (CNAB 240 segment A)
  codigo_parametro_pag_inss   VARCHAR2(4),
  renavam                     VARCHAR2(11),
  unidade_federativa          VARCHAR2(2),
  codigo_municipio            VARCHAR2(7),
  placa                       VARCHAR2(8),
  novo_renavam                VARCHAR2(12),
  indicativo_forma_pagamento  VARCHAR2(2),
  valor_honorario             NUMBER(15,2),
  -- The rest of the modality screen's record: TED purpose, document kind, the
  -- boleto's bar-code type, bank, company and dates, and the GPS payment code.
  finalidade_ted              VARCHAR2(5),
  tipo_documento              VARCHAR2(3),
  id_tipo_codbar              NUMBER(15),
  codigo_banco                NUMBER(5),
  codigo_empresa_local        NUMBER(10),
  data_vencimento_boleto      DATE,
  data_pagamento_boleto       DATE,
  id_parametro_pagamento_inss NUMBER(15)
);
CREATE INDEX torka_fin.titulo_pagar_modal_rastreio ON titulo_pagar_modalidade (codigo_rastreamento);

-- Texts of the banks' occurrence codes.
CREATE TABLE torka_fin.ocorrencia_retorno (
  codigo_banco                NUMBER(5) NOT NULL,
  digito_bancario             VARCHAR2(2) NOT NULL,
  descricao                   VARCHAR2(200),
  PRIMARY KEY (codigo_banco, digito_bancario)
);
