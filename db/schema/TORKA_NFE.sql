-- TORKA_NFE: the electronic invoices (NF-e) of the sales invoices, as far as the receivables
-- read them: the number and the SEFAZ state. SITUACAO 'A': authorised.
CREATE TABLE torka_nfe.nota_fiscal (
  id_nota_fiscal    NUMBER(15) NOT NULL PRIMARY KEY,
  numero_documento  NUMBER(10),
  serie             VARCHAR2(5),
  situacao          VARCHAR2(1),
  -- The purchase invoices' NF-e: company, access key, 0 when the company issued it itself,
  -- the stored XML and who made it.
  codigo_empresa    NUMBER(5),
  chave_acesso      VARCHAR2(44),
  emitente          NUMBER(1),
  forma_emissao     NUMBER(2),
  -- The key of the contingency form (FS-DA), which a cargo manifest names beside the NF-e's.
  chave_acesso_contingencia VARCHAR2(44),
  arquivo_nfe       CLOB,
  usuario_criacao   VARCHAR2(30),
  data_criacao      DATE,
  -- The note's fiscal model (TORKA_FIS.MODELO_DOCUMENTO_EFD; none: model 55).
  id_modelo_documento_efd NUMBER(10),
  -- What the e-document manager shows of a note: kind (1 exit), origin, the note of the
  -- origin, species, dates, value, recipient, the authorisation and cancellation protocols,
  -- whether it is shown (1), and the receivable title of a service invoice.
  tipo_documento          NUMBER(1),
  origem                  VARCHAR2(2),
  sequencial_nota         NUMBER(15),
  especie                 VARCHAR2(5),
  data_emissao            DATE,
  data_saida_entrada      DATE,
  valor_total             NUMBER(15,2),
  codigo_entidade         NUMBER(10),
  razao_social            VARCHAR2(100),
  protocolo               VARCHAR2(60),
  data_autorizacao        DATE,
  protocolo_cancelamento  VARCHAR2(60),
  data_cancelamento       DATE,
  usuario_cancelamento    VARCHAR2(30),
  visualizar              NUMBER(1),
  sequencial_titulo_receber NUMBER(15),
  -- The server-mode send: who sent the note, the authorisation protocol the server read back,
  -- and the reason of a contingency emission mode.
  usuario_transmissao     VARCHAR2(30),
  numero_protocolo        VARCHAR2(60),
  justificativa_contingencia VARCHAR2(256),
  -- The note's carrier (TORKA_VEN.TRANSPORTADORA), whose e-mail addresses get a copy.
  sequencial_transportadora NUMBER(10),
  -- What the NF-e's TX2 block reads besides the above: nature of the operation, emission
  -- purpose (1 normal ... 4 return), the key's numeric code, the recipient (number, state
  -- registration and its indicator, state, city code, foreign when the state is "EX"),
  -- the totals, the freight mode, whether an intermediary took part; the last TX2 written.
  natureza_operacao         VARCHAR2(60),
  finalidade_emissao        NUMBER(1),
  senha_chave_acesso        NUMBER(8),
  cnpj_cpf_destinatario     VARCHAR2(20),
  ie_destinatario           VARCHAR2(20),
  indicador_ie_destinatario NUMBER(1),
  uf_destinatario           VARCHAR2(2),
  municipio_destinatario    NUMBER(7),
  valor_produtos            NUMBER(15,2),
  valor_base_icms           NUMBER(15,2),
  valor_icms                NUMBER(15,2),
  valor_fcp                 NUMBER(15,2),
  modalidade_frete          NUMBER(1),
  utiliza_intermediador     NUMBER(1),
  -- The sales category of an exit note (TORKA_VEN.CATEGORIA_PEDIDO).
  categoria                 NUMBER(10),
  arquivo_tx2               CLOB,
  -- Ravex: the invoice's id at the trip monitoring.
  id_integracao_monitoramento VARCHAR2(60),
  -- When Supplier Pay was told of the note's cancellation.
  supplier_pay_data_cancelada DATE,
  -- The NF-e block's further fields: the payment form for the authority and its description,
  -- the contingency's start, the ST totals (base, value, FCP-ST, retained FCP-ST), the state
  -- and place an export leaves the country by.
  forma_pgto_sefaz          VARCHAR2(2),
  descricao_pagamento       VARCHAR2(60),
  data_contingencia         DATE,
  valor_base_st             NUMBER(15,2),
  valor_st                  NUMBER(15,2),
  valor_fcp_st              NUMBER(15,2),
  valor_fcp_st_retido       NUMBER(15,2),
  -- An interstate sale to a final consumer: the poverty fund and ICMS of the destination
  -- state and the issuer's state's share.
  valor_fcp_uf_destino      NUMBER(15,2),
  valor_icms_uf_destino     NUMBER(15,2),
  valor_icms_uf_remetente   NUMBER(15,2),
  -- The note's other totals: relieved ICMS, freight, insurance, discount, import tax, IPI and
  -- returned IPI, PIS, COFINS, other expenses and the approximate taxes.
  valor_icms_desonerado     NUMBER(15,2),
  valor_frete               NUMBER(15,2),
  valor_seguro              NUMBER(15,2),
  valor_desconto            NUMBER(15,2),
  valor_ii                  NUMBER(15,2),
  valor_ipi                 NUMBER(15,2),
  valor_ipi_devolvido       NUMBER(15,2),
  valor_pis                 NUMBER(15,2),
  valor_cofins              NUMBER(15,2),
  valor_outras_despesas     NUMBER(15,2),
  valor_total_tributos      NUMBER(15,2),
  -- The ICMS the note's taker withholds on the freight service: the service's value, the
  -- base, rate and value of the withheld ICMS, and the service's CFOP.
  transp_valor_servico          NUMBER(15,2),
  transp_base_icms_retencao     NUMBER(15,2),
  transp_aliquota_icms_retencao NUMBER(7,4),
  transp_valor_icms_retencao    NUMBER(15,2),
  transp_cfop_retencao          VARCHAR2(4),
  -- The payment form of the older layout (0 in cash, 1 in instalments, 2 other).
  forma_pagamento           NUMBER(1),
  uf_saida_pais             VARCHAR2(2),
  local_exportacao          VARCHAR2(60),
  -- The kit's batch receipt (nRec) the note went under; Resolve asks the authority by it.
  numero_recibo             VARCHAR2(20),
  -- The cancellation as registered (TORKA_NFE.PKG_NOTA_FISCAL.CANCELAR_NFE): justification,
  -- reason ('D' the customer gave up, 'N' invoiced again), reprint, the physical receipt and
  -- the destination order chosen, when it was registered; the authority's protocol and the
  -- cancellation XML the server read back.
  justificativa_cancelamento VARCHAR2(255),
  motivo_cancelamento       VARCHAR2(1),
  reimprime_nota            NUMBER(1),
  id_recepcao_fisica        NUMBER(15),
  sequencial_pedido_destino NUMBER(15),
  data_registro_cancelamento DATE,
  numero_protocolo_cancelamento VARCHAR2(60),
  xml_cancelamento          CLOB,
  -- The state's benefit code of a deferral with a reduced base (the adjustment code of the
  -- state's ICMS statement).
  codigo_ajuste_apuracao_df VARCHAR2(10)
);

-- The correction letters of an NF-e.
CREATE TABLE torka_nfe.nota_fiscal_cce (
  id_nota_fiscal_cce  NUMBER(15) NOT NULL PRIMARY KEY,
  id_nota_fiscal      NUMBER(15) NOT NULL,
  -- The text as typed, the event's number within the note, when it was recorded, the event
  -- XML (kit mode), the authority's protocol, the last e-mail to the recipient and who made it.
  texto_correcao        VARCHAR2(1000),
  sequencial_evento     NUMBER(3),
  data_registro_evento  DATE,
  xml                   CLOB,
  numero_protocolo      VARCHAR2(60),
  data_ultimo_email     DATE,
  usuario_ultimo_email  VARCHAR2(30),
  data_criacao          DATE DEFAULT SYSDATE,
  usuario_criacao       VARCHAR2(30) DEFAULT USER
);
CREATE SEQUENCE torka_nfe.sq_nota_fiscal_cce START WITH 1 INCREMENT BY 1;
CREATE UNIQUE INDEX torka_nfe.nota_fiscal_cce_evento ON nota_fiscal_cce (id_nota_fiscal, sequencial_evento);

-- The fiscal events registered for an NF-e (cancellation, correction letters ...), as the
-- events query keeps them: the server's handle or the authority's protocol tells one apart.
CREATE SEQUENCE torka_nfe.sq_nota_fiscal_eventos START WITH 1 INCREMENT BY 1;
CREATE TABLE torka_nfe.nota_fiscal_eventos (
  id_nota_fiscal_eventos  NUMBER(15) NOT NULL PRIMARY KEY,
  id_nota_fiscal          NUMBER(15) NOT NULL,
  handle_edoc             NUMBER(15),
  data_hora               DATE,
  tipo                    VARCHAR2(100),
  protocolo               VARCHAR2(60),
  situacao                VARCHAR2(10),
  motivo                  VARCHAR2(500),
  xml                     CLOB
);
CREATE INDEX torka_nfe.nota_fiscal_eventos_nota ON nota_fiscal_eventos (id_nota_fiscal);

-- The e-document settings of a company: the back-end (MENSAGEIRO "N": the kit's component in
-- process; else the outside server), the server's address, group, user and password, the
-- field delimiter of its replies, and the DANFE template.
CREATE TABLE torka_nfe.parametros (
  codigo_empresa    NUMBER(5) NOT NULL PRIMARY KEY,
  mensageiro        VARCHAR2(1),
  xml_usuario       VARCHAR2(60),
  xml_host          VARCHAR2(200),
  xml_porta         NUMBER(5),
  xml_grupo         VARCHAR2(60),
  xml_senha         VARCHAR2(400),
  edoc_delimitador  VARCHAR2(5),
  arquivo_rtm       VARCHAR2(260),
  -- The server of the server-mode manager: scheme ("http" when null, or "https"), host, port,
  -- group, user and password (sealed, see platform/system/SeloSegredo.h); the host to which
  -- the password may travel over plain http (none: only https, or the machine itself).
  edoc_protocolo            VARCHAR2(5),
  edoc_host                 VARCHAR2(200),
  edoc_porta                NUMBER(5),
  edoc_grupo                VARCHAR2(60),
  edoc_usuario              VARCHAR2(60),
  edoc_senha                VARCHAR2(400),
  edoc_host_http_permitido  VARCHAR2(200),
  edoc_serie_scan           VARCHAR2(5),
  edoc_motivos_contingencia VARCHAR2(2000),
  impressoras_edoc          VARCHAR2(2000),
  versao_cte_modal          VARCHAR2(10),
  qtd_dias_notificacao      NUMBER(5),
  identificacao_ambiente_nfe NUMBER(1),
  -- The NF-e layout version ("4.00"; "3..." the older layout) and the procedure version.
  versao_xml                VARCHAR2(10),
  versao_procedimento       VARCHAR2(20),
  id_csrt_resp_tecnico      NUMBER(5),
  envia_hash_resp_tecnico   NUMBER(1),
  -- The technical responsible the cargo manifests name, and its CSRT code (sealed: the
  -- manifest's hashCSRT is computed from it).
  cnpj_resp_tecnico         VARCHAR2(14),
  nome_resp_tecnico         VARCHAR2(60),
  email_resp_tecnico        VARCHAR2(100),
  fone_resp_tecnico         VARCHAR2(20),
  csrt_resp_tecnico         VARCHAR2(400),
  ativa_controle_epec       NUMBER(1),
  controle_epec_intervalo   NUMBER(5),
  -- The kit's settings: server lists, schema, template, log and recipient folders, the
  -- certificate (its password sealed) and the logo of the printed documents.
  arquivo_servidores_hom    VARCHAR2(260),
  arquivo_servidores_prod   VARCHAR2(260),
  diretorio_esquemas        VARCHAR2(260),
  diretorio_templates       VARCHAR2(260),
  diretorio_log             VARCHAR2(260),
  diretorio_xml_dest        VARCHAR2(260),
  tipo_certificado          VARCHAR2(20),
  caminho_certificado       VARCHAR2(260),
  senha_certificado         VARCHAR2(400),
  arquivo_logo              VARCHAR2(260),
  -- The kit's mail of the correction letters: server, port, sender, login and password (sealed).
  servidor_smtp             VARCHAR2(200),
  porta_smtp                NUMBER(5),
  email_remetente           VARCHAR2(200),
  usuario_aut_smtp          VARCHAR2(200),
  senha_email               VARCHAR2(400)
);

-- The batch numbers of the NF-e batches sent to the e-document server.
CREATE SEQUENCE torka_nfe.sq_numero_lote START WITH 1 INCREMENT BY 1;
