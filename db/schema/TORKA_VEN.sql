-- TORKA_VEN: the host ERP's sales tables that the library reads.

-- Entities: one person or company, domestic or foreign, with any number of roles (a row of
-- each role's table and a link row of RELACIONAMENTO_ENTIDADE).
CREATE SEQUENCE torka_ven.sq_entidade START WITH 1000 INCREMENT BY 1;
CREATE TABLE torka_ven.entidade (
  id_entidade             NUMBER(10) NOT NULL PRIMARY KEY,
  -- The code users see (equal to the key when the row is made) and the record set-up.
  codigo_entidade         NUMBER(10),
  id_setup_tipo_cadastro  NUMBER(10),
  -- Name (company name) and trade name; the address.
  nome                    VARCHAR2(100),
  fantasia                VARCHAR2(100),
  endereco                VARCHAR2(100),
  numero                  VARCHAR2(10),
  bairro                  VARCHAR2(60),
  cidade                  VARCHAR2(60),
  cep                     VARCHAR2(10),
  uf                      VARCHAR2(2),
  e_mail                  VARCHAR2(100),
  caixa_postal            VARCHAR2(20),
  fone                    VARCHAR2(20),
  fax                     VARCHAR2(20),
  -- Legal form: J legal person, F natural person, E foreign.
  tipo_entidade           VARCHAR2(1),
  -- The tax number as typed through its mask; the state registration (ISENTO when exempt);
  -- the municipal registration.
  cpf_cnpj                VARCHAR2(20),
  rg_inscricao            VARCHAR2(20),
  inscricao_municipal     VARCHAR2(20),
  aprovacao               VARCHAR2(1),
  data_validade           DATE,
  observacao              VARCHAR2(2000),
  ierg                    VARCHAR2(20),
  comissao                NUMBER(15,2),
  codigo_antigo           VARCHAR2(20),
  celular                 VARCHAR2(20),
  contato                 VARCHAR2(100),
  data_nascimento         DATE,
  data_cadastro           DATE,
  usuario                 VARCHAR2(30),
  -- Flags 0/1.
  regime_especial         NUMBER(1),
  simples_nacional        NUMBER(1),
  nao_contribuinte_icms   NUMBER(1),
  parte_relacionada       NUMBER(1),
  documento_temporario    NUMBER(1),
  complemento_endereco    VARCHAR2(60),
  id_pais                 NUMBER(10),
  numero_rg               VARCHAR2(20),
  -- The entity's own sender password (written only by the e-mail set-up, never by the editor).
  senha_email_remetente   VARCHAR2(400),
  codigo_cnae             VARCHAR2(10),
  ativa                   NUMBER(1),
  ignorar_consulta_sefaz  NUMBER(1),
  -- The last activation or deactivation: when, the user whose password allowed it, and the
  -- user connected at the time.
  data_bloqueio_desbloqueio     DATE,
  usuario_bloqueio_desbloqueio  VARCHAR2(30),
  usuario_conexao_bloqueio      VARCHAR2(30)
);
CREATE INDEX torka_ven.ix_entidade_nome ON torka_ven.entidade (nome);
CREATE INDEX torka_ven.ix_entidade_cpf_cnpj ON torka_ven.entidade (cpf_cnpj);
CREATE INDEX torka_ven.ix_entidade_codigo ON torka_ven.entidade (codigo_entidade);

-- The role types (CODIGO_TIPO_ENTIDADE 1 client, 2 agent, 3 supplier, 4 carrier, 5 rancher,
-- 6 livestock advisor, 7 employee, 9 cooperative member, 10 outside worker).
CREATE TABLE torka_ven.tipo_entidade (
  id_tipo_entidade      NUMBER(10) NOT NULL PRIMARY KEY,
  codigo_tipo_entidade  NUMBER(5) NOT NULL,
  descricao             VARCHAR2(60),
  -- 0: the role is not used by the installation (the entity list hides its filter box).
  ativado               NUMBER(1) DEFAULT 1
);

-- The link of an entity to each role type it holds (one row per entity and type).
CREATE SEQUENCE torka_ven.sq_relacionamento_entidade START WITH 1 INCREMENT BY 1;
CREATE TABLE torka_ven.relacionamento_entidade (
  id_relacionamento_entidade  NUMBER(10) NOT NULL PRIMARY KEY,
  id_entidade                 NUMBER(10) NOT NULL,
  id_tipo_entidade            NUMBER(10) NOT NULL
);
CREATE INDEX torka_ven.ix_relacionamento_entidade ON torka_ven.relacionamento_entidade (id_entidade, id_tipo_entidade);

-- The roles a user may register: a set-up per user with its items per role type.
CREATE TABLE torka_ven.setup_entidade (
  id_setup_entidade  NUMBER(10) NOT NULL PRIMARY KEY,
  username           VARCHAR2(30)
);
CREATE TABLE torka_ven.item_setup_entidade (
  id_setup_entidade   NUMBER(10) NOT NULL,
  id_tipo_entidade    NUMBER(10) NOT NULL,
  permissao_cadastro  NUMBER(1),
  permissao_full      NUMBER(1),
  altera_cpf_cnpj     NUMBER(1),
  -- 1: the user may change a client's head-office CNPJ.
  altera_cnpj_matriz  NUMBER(1)
);

-- The typed phone numbers of an entity.
CREATE SEQUENCE torka_ven.sq_telefone_entidade START WITH 1 INCREMENT BY 1;
CREATE TABLE torka_ven.telefone_entidade (
  id_telefone_entidade  NUMBER(10) NOT NULL PRIMARY KEY,
  id_entidade           NUMBER(10) NOT NULL,
  tipo_telefone         VARCHAR2(2),
  ddi                   NUMBER(5),
  ddd                   NUMBER(5),
  numero_telefone       NUMBER(15)
);
CREATE INDEX torka_ven.ix_telefone_entidade ON torka_ven.telefone_entidade (id_entidade);

-- Carriers, each an entity of the registry.
CREATE TABLE torka_ven.transportadora (
  sequencial_transportadora  NUMBER(10) NOT NULL PRIMARY KEY,
  id_entidade                NUMBER(10),
  razao_social               VARCHAR2(100),
  endereco                   VARCHAR2(100),
  numero                     VARCHAR2(10),
  bairro                     VARCHAR2(60),
  cidade                     VARCHAR2(60),
  cep                        VARCHAR2(10),
  uf                         VARCHAR2(2),
  cgc                        VARCHAR2(20),
  inscricao_estadual         VARCHAR2(20),
  telefone                   VARCHAR2(20),
  fax                        VARCHAR2(20),
  -- The vehicle header and the purchase-freight settings (CTRC at the freight's closing).
  placa_veiculo              VARCHAR2(10),
  uf_placa                   VARCHAR2(2),
  capacidade_carga           NUMBER(15,3),
  capacidade_m3              NUMBER(15,3),
  codigo_conta_contabil      NUMBER(10),
  id_calculo_frete           NUMBER(10),
  id_calculo_frete_compra    NUMBER(10),
  gera_ctrc                  NUMBER(1),
  especie                    VARCHAR2(5),
  serie                      VARCHAR2(5),
  sequencial_categoria_entrada NUMBER(10),
  natureza_operacao_de       NUMBER(10),
  natureza_operacao_fe       NUMBER(10),
  -- Sale freight: subcontract observations, the monitoring fee (R load, P order).
  aceita_obs_subcontrato     NUMBER(1),
  descontar_taxa_monitoramento NUMBER(1),
  taxa_monitoramento         NUMBER(15,2),
  forma_desconto             VARCHAR2(1),
  tipo_comestivel            NUMBER(1),
  tipo_nao_comestivel        NUMBER(1),
  -- CT-e.
  gerar_conhecimento_transporte NUMBER(1),
  serie_transporte           VARCHAR2(3),
  situacao_tributaria_pis_cofins VARCHAR2(3),
  aliquota_pis               NUMBER(7,4),
  aliquota_cofins            NUMBER(7,4),
  serie_transporte_fora_estado VARCHAR2(3),
  utiliza_serie_tran_fora_estado NUMBER(1),
  rntrc                      VARCHAR2(8),
  rntrc_data_validade        DATE,
  rntrc_situacao             VARCHAR2(60),
  -- Subcontracting (CC current account, CF freight letter, CI manual CIOT, CA automatic CIOT)
  -- and the payable it gives.
  subcontratado              NUMBER(1),
  tipo_subcontratacao        VARCHAR2(2),
  especie_titulo_pagar       NUMBER(10),
  codigo_empenho_pagar       NUMBER(10),
  empresa_local_pagar        NUMBER(5),
  id_entidade_gerente        NUMBER(10),
  -- MDF-e (emitter type 1 transport service, 2 other; transporter NS, ETC, TAC, CTC).
  mdfe_gerar                 NUMBER(1),
  mdfe_serie                 VARCHAR2(3),
  tipo_emitente              NUMBER(1),
  tipo_transportador         VARCHAR2(3),
  sequencial_categoria_pedido NUMBER(10),
  gera_mdfe_automatico       NUMBER(1),
  enviar_email_transportadora NUMBER(1),
  id_auto_texto              NUMBER(10),
  utiliza_sistema_monitoramento NUMBER(1),
  -- The freight-payment card and its bearer; STATUS is the last lookup's answer.
  codigo_banco               NUMBER(5),
  numero_cartao              VARCHAR2(30),
  tipo_cartao                NUMBER(5),
  numero_controle            VARCHAR2(30),
  portador_nome              VARCHAR2(100),
  operadora_celular          NUMBER(5),
  tipo_propriedade           NUMBER(5),
  reside_desde               DATE,
  portador_cpf               VARCHAR2(20),
  portador_rg                VARCHAR2(20),
  portador_data_nascimento   DATE,
  status                     VARCHAR2(200)
);
CREATE INDEX torka_ven.ix_transportadora_entidade ON torka_ven.transportadora (id_entidade);

-- Order categories.
CREATE TABLE torka_ven.categoria_pedido (
  sequencial_categoria_pedido  NUMBER(10) NOT NULL PRIMARY KEY,
  ativa                        NUMBER(1),
  -- Description, operation (B: bonus) and whether the category is limited to some companies.
  descricao          VARCHAR2(60),
  operacao           VARCHAR2(1),
  permissao_empresa  NUMBER(1),
  -- 1: the category may be used for MDF-e.
  manifesto_eletronico  NUMBER(1),
  -- 1: the category's invoices are documents without fiscal value (printed as a conference copy).
  gera_doc_sem_validade_fiscal  NUMBER(1),
  -- 1: the orders' boxes carry a reception consistency (TORKA_VEN_etiquetas.sql).
  gera_consistencia_entrada  NUMBER(1),
  -- 1: the category's notes send goods to be stored by the client (a storage remittance).
  remessa_armazenagem   NUMBER(1),
  -- The print layout of its invoices on pre-printed forms (TORKA_FIS.LAYOUT_NOTA_FISCAL).
  id_layout_nota_fiscal  NUMBER(10),
  -- 1: the orders go "por Conta e Ordem": the load needs the acquirer's note key and a closed
  -- remittance (TORKA_VEN.NOTA_VENDA_ADQUIRENTE, ROMANEIO.DATA_FECHAMENTO_REMESSA).
  exigir_chave_adiquirente_roman  NUMBER(1),
  -- The seller's profile identifier at the sales intermediary (idCadIntTran).
  identificacao_perfil  VARCHAR2(60)
);

-- Export layouts.
CREATE TABLE torka_ven.layout_exp (
  id_layout_exp  NUMBER(10) NOT NULL PRIMARY KEY,
  ativo          NUMBER(1),
  -- The layout's name and destination ('ET' label layouts).
  descricao      VARCHAR2(100),
  destino        VARCHAR2(2)
);

-- Products: the material and unit they sell, their fiscal classification and fuel data.
CREATE TABLE torka_ven.produto (
  sequencial_produto       NUMBER(10) NOT NULL PRIMARY KEY,
  codigo_material          NUMBER(10),
  unidade_medida           VARCHAR2(6),
  id_classificacao_fiscal  NUMBER(10),
  codigo_produto_anp       NUMBER(9),
  indice_mistura           NUMBER(15,4),
  -- The ICMS group of a fuel (TORKA_VEN.ITEM_GRUPO_ICMS).
  sequencial_grupo_icms    NUMBER(10),
  -- Merchandise returns: code, name, weights and the same-day production switch.
  codigo_produto                 VARCHAR2(20),
  descricao                      VARCHAR2(100),
  peso_bruto                     NUMBER(15,4),
  peso_liquido                   NUMBER(15,4),
  permite_carregar_producao_dia  NUMBER(1),
  -- The unit its weight is given in (KG), when other than its measure unit.
  unidade_peso                   VARCHAR2(6),
  -- Packaging weights and tare of production, and the classification (CCO: no packaging tare).
  embalagem_individual           NUMBER(15,4),
  embalagem_coletiva             NUMBER(15,4),
  tara_producao                  NUMBER(15,4),
  tipo_classificacao             VARCHAR2(3),
  -- Shipped by its composition (1), whether its shipped quantities are counted (1), its warehouse.
  romaneio_composicao            NUMBER(1),
  controla_quantidade_expedida   NUMBER(1),
  codigo_almoxarifado            NUMBER(10),
  -- The product's bar code (when it has no EAN of the company).
  codigo_barra                   VARCHAR2(20),
  -- Ravex: the product's id and the unit it is sent with.
  id_integracao_ravex            VARCHAR2(60),
  unidade_medida_indea           VARCHAR2(6),
  -- Units in one pack, and whether its sales are counted by the shipped quantity (above 0).
  quantidade_embalagem           NUMBER(15,3),
  apuracao_quantidade_expedida   NUMBER(1),
  -- 1: a composite product shipped by its composition's list.
  -- Sanitary certificates: the product's name on the form, its volume kind and whether it is edible (1).
  descricao_certificado          VARCHAR2(100),
  especie_volume                 VARCHAR2(20),
  comestivel                     NUMBER(1)
);

-- Sales parameters of each company: the taxpayer-query switch of each operation.
CREATE TABLE torka_ven.parametros (
  codigo_empresa                   NUMBER(5) NOT NULL PRIMARY KEY,
  -- The NF-e cancellation of load invoices: "Desistência da Venda" requires a closed physical
  -- receipt (EXIGE_RECEPCAO_CANCELAMENTO 1); the receipt is made automatically (REALIZA_RECEPCAO_AUTO 1).
  exige_recepcao_cancelamento      NUMBER(1),
  realiza_recepcao_auto            NUMBER(1),
  -- 1: an NF-e's vehicle and trailer only within the issuer's municipality.
  nao_enviar_transp_op_intermun    NUMBER(1),
  -- The series of the company's service invoices (NFS-e); its voided ranges are listed by it.
  serie_nfse                       VARCHAR2(5),
  -- 0: the NF-e contingency FS-DA is not offered (null: it is).
  permite_contigencia_fsda         NUMBER(1),
  -- The SafeTrace traceability export: on (1), the service and its credentials,
  -- the address of failure notices and their text template; the minutes after
  -- which a load's claim not renewed is taken over by the next run (empty: 10).
  integra_safe_trace               NUMBER(1),
  url_safe_trace                   VARCHAR2(500),
  usuario_safe_trace               VARCHAR2(100),
  senha_safe_trace                 VARCHAR2(400),
  destinatario_safe_trace          VARCHAR2(500),
  id_auto_texto_safe_trace         NUMBER(10),
  minutos_reserva_safe_trace       NUMBER(5),
  -- The client's commercial information and receiving hour required at save.
  obrig_inf_adic_pre_cadastro      NUMBER(1),
  obriga_inf_horario_recebimento   NUMBER(1),
  -- 1: the client editor shows the client's credit-limit panel.
  ativar_controle_anali_credito    NUMBER(1),
  consultar_sefaz_cadastro         NUMBER(1),
  consultar_sefaz_pedido           NUMBER(1),
  consultar_sefaz_romaneio         NUMBER(1),
  consultar_sefaz_expedicao        NUMBER(1),
  consultar_sefaz_fat_saida        NUMBER(1),
  consultar_sefaz_oc_originacao    NUMBER(1),
  consultar_sefaz_fat_originacao   NUMBER(1),
  -- Workers: 1 when a driver's worker row needs the entity's address, a licence (and, with
  -- the payroll, a PIS number).
  obrigatorio_motorista_cte        NUMBER(1),
  -- The route planner loads are exported to: 1 Roteirizador, 2 Visilog, 3 Pathfind.
  layout_exportacao_dados          NUMBER(2),
  -- Boletos: minimum value, additional fee, rebate of the collection instructions printed.
  valor_minimo_boleto              NUMBER(15,2),
  taxa_adicional                   NUMBER(15,2),
  desconto_abatimento_boleto       NUMBER(1),
  -- Collection follow-up comments: 1 lets a user delete his own; 1 lets the company's
  -- collection users (PARAMETROS_USUARIO_COBRANCA) delete anybody's.
  bo_permite_usuario_excluir       NUMBER(1),
  bo_permite_outros_excluir        NUMBER(1),
  -- The instruction that withdraws a title from the bank.
  codigo_instrucao_cancelamento    NUMBER(10),
  -- Order entry: the order sequence, the category filter (0 agent, 1 client, 2 and 3 either),
  -- entry by sales team (E) or region (R), price tables per company.
  sq_pedido                     VARCHAR2(61),
  filtro_categoria_pedido       NUMBER(1),
  filtro_digitacao_pedido       VARCHAR2(1),
  tabela_preco_descentralizada  NUMBER(1),
  -- Card checkout: the margin (per cent) pre-authorised above an order's value.
  perc_pre_autorizacao          NUMBER(7,4),
  -- Agents: 1 when an agent needs a sales region, and a wholesale or retail grouping.
  regiao_venda_agente           NUMBER(1),
  agrupamento_agente            NUMBER(1),
  -- Trip monitoring: the provider (P PathFind, T Trafegus, X Ravex, A ApisulLog), the
  -- console API of each provider and the provider's own codes of the company.
  utiliza_monitoramento_viagem  NUMBER(1),
  layout_integracao             VARCHAR2(1),
  -- The document template of the loads' term of commitment (TORKA.DOCUMENTO).
  id_documento_termo_compromisso NUMBER(10),
  -- The list of delivery stubs still pending printed with the documents after invoicing
  -- (IMPRIME_CANHOTO_PENDENTE_FAT 1): the notes older than CANHOTO_PENDENTE_DIAS days.
  imprime_canhoto_pendente_fat  NUMBER(1),
  canhoto_pendente_dias         NUMBER(5),
  -- The template of the service contract of a subcontracted trip's CT-e.
  id_modelo_documento_contrato  NUMBER(10),
  id_api_carga_pathfind         NUMBER(10),
  id_api_carga_trafegus         NUMBER(10),
  codigo_pgr_padrao             NUMBER(10),
  id_api_ravex                  NUMBER(10),
  id_empresa_ravex              NUMBER(10),
  id_embarcador_ravex           NUMBER(10),
  id_api_apisul                 NUMBER(10),
  cnpj_embarcador_apisullog     VARCHAR2(14),
  -- The company issues NF-e (1; else pre-printed invoices); integra_safe_trace above says
  -- whether it sends loads to traceability.
  utiliza_nfe                   NUMBER(1),
  -- Trafegus: the application code sent in the "X-App-Trafegus" header, and whether the
  -- log rows keep the plate or document that a search puts in its address (1) or not.
  codigo_app_trafegus           VARCHAR2(3),
  log_documento_trafegus        NUMBER(1),
  -- Trip monitoring over SOAP (Ravex, layout R): the service's address (also its namespace),
  -- login, the anomaly code of a cancellation, the trip's kind and temperatures; host and
  -- export folder are read and not used.
  web_service_url               VARCHAR2(200),
  web_service_usuario           VARCHAR2(60),
  web_service_senha             VARCHAR2(400),
  codigo_cancelamento           VARCHAR2(20),
  web_service_host              VARCHAR2(200),
  caminho_exportacao_xml        VARCHAR2(200),
  tipo_monitoramento            VARCHAR2(20),
  temperatura_minima            NUMBER(5),
  temperatura_maxima            NUMBER(5),
  -- The freight modality a load imported from the route planner gets.
  frete_padrao                  NUMBER(2),
  -- The workstation sending the company's records to Ravex (station, process and run) and since
  -- when: one such run at a time per company.
  reservado_ravex_por           VARCHAR2(200),
  reservado_ravex_em            DATE,
  -- The automatic text (process 7) of the expedition file's e-mail after invoicing.
  id_auto_texto_exped_fat_email    NUMBER(10),
  -- Sanitary certificates: default series, degrees and copies, whether the SIF number is typed (1)
  -- and whether the company's data is printed on the form (1).
  serie_certificado          VARCHAR2(5),
  graus_certificado          VARCHAR2(10),
  vias_certificado           NUMBER(3),
  informar_numero_sif        NUMBER(1),
  imprime_dados_certificado  NUMBER(1),
  -- The carrier of the row (its CT-e issuer's entity) and whether its freight letters leave
  -- the issuer's header out unless they carry a CIOT (1).
  sequencial_transportadora  NUMBER(10),
  retirar_cabecalho_carta_frete NUMBER(1),
  -- The delivery receipt closes with the client's payment receipt (1).
  imprime_recibo_pgto_entrega   NUMBER(1)
);

-- The collection users of a company.
CREATE TABLE torka_ven.parametros_usuario_cobranca (
  codigo_empresa  NUMBER(5) NOT NULL,
  usuario         VARCHAR2(30) NOT NULL,
  PRIMARY KEY (codigo_empresa, usuario)
);

-- Customer pre-registrations, entered outside the library: pending (P) until confirmed into
-- an entity and client (E) or cancelled with a reason (C).
CREATE TABLE torka_ven.entidade_pre_cadastro (
  id_entidade_pre_cadastro  NUMBER(10) NOT NULL PRIMARY KEY,
  id_entidade               NUMBER(10),
  razao_social              VARCHAR2(100),
  fantasia                  VARCHAR2(100),
  endereco                  VARCHAR2(100),
  endereco_numero           VARCHAR2(10),
  endereco_complemento      VARCHAR2(60),
  endereco_bairro           VARCHAR2(60),
  cidade                    VARCHAR2(60),
  cep                       VARCHAR2(10),
  uf                        VARCHAR2(2),
  id_pais                   NUMBER(10),
  e_mail                    VARCHAR2(100),
  caixa_postal              VARCHAR2(20),
  fone                      VARCHAR2(20),
  fax                       VARCHAR2(20),
  celular                   VARCHAR2(20),
  contato                   VARCHAR2(100),
  tipo_entidade             VARCHAR2(1),
  cpf_cnpj                  VARCHAR2(20),
  rg_inscricao              VARCHAR2(20),
  inscricao_municipal       VARCHAR2(20),
  data_efetivacao           DATE,
  data_cadastro             DATE,
  data_nascimento           DATE,
  data_cancelamento         DATE,
  situacao                  VARCHAR2(1),
  motivo_cancelamento       VARCHAR2(2000),
  sugestao_limite_credito   NUMBER(15,2),
  sequencial_regiao_venda   NUMBER(10),
  sequencial_tabela_preco   NUMBER(10),
  usuario_criacao           VARCHAR2(30),
  observacao                VARCHAR2(2000),
  codigo_representante      NUMBER(10),
  usuario_criacao_efetiva   VARCHAR2(30)
);
