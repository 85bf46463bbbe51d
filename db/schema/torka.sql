-- Schema TORKA: the product's own tables that the library reads and writes.

-- Handshake rows the host writes before DBSync: "*BDE*" + parameter name,
-- its value, and the order of the rows. Each session has rows of its own, which
-- no other session reads or deletes: two hosts that start together never take
-- each other's user and company, and the file keeps none of them.
CREATE GLOBAL TEMPORARY TABLE TORKA.TORKA_SESSION (
  NAME    VARCHAR2(100) NOT NULL,
  C_VALUE VARCHAR2(4000),
  N_VALUE NUMBER
) ON COMMIT PRESERVE ROWS;

-- The product's one-row configuration: one column per switch or setting.
CREATE TABLE TORKA.CONFIG_TORKA (
  -- Workers: how registration numbers are given (E the worker's code, R the largest plus one,
  -- otherwise a sequence) and whether the payroll is kept.
  CODIGO_RE_FUNCIONARIO    VARCHAR2(1),
  UTILIZA_FOLHA_PAGAMENTO  NUMBER(1),
  -- The job function of drivers (TORKA_RH.FUNCAO).
  CODIGO_FUNCAO_MOTORISTA  NUMBER(10),
  ATIVA_LOG_AUDITORIA NUMBER(1),
  UTILIZA_ACADEMICO   NUMBER(1),
  VALIDAR_CNPJ_CPF    NUMBER(1),
  -- Billing method and how interest and fine are given (boletos).
  CALCULO_FATURAMENTO VARCHAR2(20),
  CALCULO_MORA        VARCHAR2(20),
  CALCULO_MULTA       VARCHAR2(20),
  -- Purchase invoices: the entry taxes' rules are read from this date on, with the unified entry.
  INICIO_IMPOSTO_ENTRADA_AUTO   VARCHAR2(10),
  ATIVA_NOTA_ENTRADA_UNIFICADA  NUMBER(1),
  -- The duplicata print of the e-document managers: PADRAO, one of the library's customer
  -- routines, or blank for none.
  IMPRIME_DUPLICATA   VARCHAR2(60),
  MOEDA_NACIONAL           NUMBER(5),
  MOEDA_ESTRANGEIRA1       NUMBER(5),
  APROVACAO_PAGAMENTO      NUMBER(1),
  UTILIZA_REPLICACAO_DADOS NUMBER(1),
  -- Edit masks of a company's and a person's tax number (the payable's payee).
  MASCARA_CNPJ             VARCHAR2(30),
  MASCARA_CPF              VARCHAR2(30),
  -- Carriers: 1 restricts the subcontracting type by person type; the payable's default
  -- ledger item, title species (id) and paying company for a freight letter (CF) and a CIOT.
  CTE_VALIDA_CAD_SUBCONTRATADO  NUMBER(1),
  CTE_CODIGO_EMPENHO_CF         NUMBER(10),
  CTE_CODIGO_EMPENHO_CIOT       NUMBER(10),
  CTE_ESPECIE_TITULO_CF         NUMBER(10),
  CTE_ESPECIE_TITULO_CIOT       NUMBER(10),
  CTE_EMPRESA_TITULO_CF         NUMBER(5),
  CTE_EMPRESA_TITULO_CIOT       NUMBER(5),
  PLANO_CONTAS_UNIFICADO   NUMBER(1),
  RECIBO_TITULO_PAGAR      NUMBER(1),
  -- Receivables: local companies, the second foreign currency, the title's bank account,
  -- the issuing client, cooperative, profit and loss and the agents filtered by client.
  UTILIZA_EMPRESA_LOCAL         NUMBER(1),
  MOEDA_ESTRANGEIRA2            NUMBER(5),
  CONTA_MOEDA_INTERNACIONAL     NUMBER(10),
  CONTA_CORRENTE_TITULO_RECEBER NUMBER(1),
  UTILIZA_EMITENTE_TITULO       NUMBER(1),
  CODIGO_COOPERATIVA            NUMBER(5),
  CONTROLA_LUCRO_PERDA          NUMBER(1),
  FILTRA_AGENTE_TITULO_RECEBER  NUMBER(1),
  -- Payables: from this date on a purchase invoice's cost distribution drives its titles'.
  DATA_SISTEMA_CUSTO_NE         DATE,
  -- Receipts: 1 = a bank receipt's movement key is taken first and proposed as its
  -- document, unique per account and movement species; 1 = a cheque reader is in use.
  GERA_DOC_SEQUENCIAL_BANCARIO  NUMBER(1),
  UTILIZA_LEITOR_CHEQUE         NUMBER(1),
  -- Payables: the payment receipt's layout ("LAYOUT_B" ... "LAYOUT_F"; any other: one per title).
  IMPRIME_RECIBO_PAGAR          VARCHAR2(20),
  -- Re-billing orders: item limit, price-table checks, the cash payment condition, where the
  -- table unit value comes from (T: the price function) and the order occurrence switch.
  LIMITE_ITENS_PEDIDO          NUMBER(5),
  UTILIZA_TABELA_PRECO         NUMBER(1),
  CONDICAO_PAGAMENTO_VISTA     NUMBER(10),
  VALOR_UNITARIO_TABELA_PRECO  VARCHAR2(1),
  CONTROLA_NUMERACAO_PEDIDO    NUMBER(1),
  -- Cheque receipts: 1 = only payable titles with a paying bank are listed.
  OBRIGATORIO_BANCO_PAGAR      NUMBER(1),
  -- Purchase invoices: the company's country (5860 Paraguay: stamp control, IVA), and the
  -- editor's optional fields: the document number, the complement number, the commitment panel.
  CODIGO_PAIS_EMPRESA           NUMBER(5),
  DOCUMENTO_NOTA_ENTRADA        NUMBER(1),
  VISUALIZA_NUMERO_COMPLEMENTO  NUMBER(1),
  UTILIZA_OBJETO_CUSTO_ENTRADA  NUMBER(1),
  GERAR_ITEM_ENTRADA            NUMBER(1),
  -- The entity registry: the document's label and
  -- masks abroad, where postal codes come from (1 the postal-code service, else the own
  -- tables), the phone grid and the mandatory phone, the date from which a new client needs a
  -- billing e-mail, and the checks of the state registration, of a temporary document and of
  -- the city under credit approval.
  NOMENCLATURA_REGISTRO_EXTERIOR  VARCHAR2(30),
  EXTERIOR_NOMENCLATURA_FISICA    VARCHAR2(30),
  EXTERIOR_MASCARA_PESSOA_FISICA  VARCHAR2(30),
  EXTERIOR_MASCARA_PESSOA_JURID   VARCHAR2(30),
  UTILIZA_WEBSERVICE_CEP          NUMBER(1),
  UTILIZA_TELEMARKETING           NUMBER(1),
  OBRIGATORIEDADE_TELEFONE        NUMBER(1),
  ENTIDADE_INICIO_VALIDA_EMAIL    DATE,
  VALIDAR_INSCRICAO_ESTADUAL      NUMBER(1),
  UTILIZA_CONTROLE_CNPJ_TEMP      NUMBER(1),
  -- 1: a new client at the address of another entity's client is shown those clients first.
  VALIDAR_ENDERECO_CLIENTE        NUMBER(1),
  -- The client role: the most items of one invoice, the dependants and the supplier
  -- information tabs.
  TOTAL_ITENS_NOTA                NUMBER(5),
  CONTROLA_DEPENDENTE             VARCHAR2(1),
  CLIENTE_FORNECEDOR              VARCHAR2(1),
  -- The rancher: slaughter lots reserved by hand per rancher, and the RUC check digit of a
  -- foreign company's document.
  LOTES_ABATE_MANUAL_RESERVADOS   NUMBER(1),
  VALIDA_RUC_REGISTRO_EXTERIOR    NUMBER(1),
  APROVACAO_LIMITE_CREDITO        NUMBER(1),
  -- 1: a client's CNAE codes decide whether it is a final consumer.
  ATUALIZA_CONSUMIDOR_FINAL       NUMBER(1),
  -- Not 0: a client's credit-analysis form may be chosen (the analysis by third parties).
  ANALISE_CREDITO_TERCEIROS       NUMBER(1),
  -- The label of the producer's registration outside Brazil (rural properties).
  NOMENCLATURA_INSC_PRODUTOR      VARCHAR2(60),
  -- The print routines of the transit guide and of the sanitary certificate (by name).
  IMPRIME_GUIA_TRANSITO         VARCHAR2(100),
  IMPRIME_CERTIFICADO_INSPECAO  VARCHAR2(100)
);

-- The IN-list through which a multi-row selection reaches SQL, under a key.
-- Each session sees only its own rows, so two workstations using the same key
-- never mix their selections.
CREATE GLOBAL TEMPORARY TABLE TORKA.CLAUSULA_IN (
  CHAVE    NUMBER(10) NOT NULL,
  NUMERO   NUMBER,
  DATA     DATE,
  CARACTER VARCHAR2(4000)
) ON COMMIT PRESERVE ROWS;

-- The installation's name.
CREATE TABLE TORKA.PARAMETERS (
  NAME VARCHAR2(100)
);
