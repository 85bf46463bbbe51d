-- What the e-document manager screen lists besides the NF-e rows and the loads: the closed
-- deliveries that mark an order as re-delivered on a load, the CT-e and their trips,
-- the invoicing dates a company opened and closed, and the users'
-- printing preference.
CREATE TABLE torka_ven.controle_entrega (
  id_controle_entrega  NUMBER(15) NOT NULL PRIMARY KEY,
  sequencial_pedido    NUMBER(15),
  sequencial_romaneio  NUMBER(15),
  situacao             VARCHAR2(1)
);
CREATE TABLE torka_fis.cte (
  id_cte            NUMBER(15) NOT NULL PRIMARY KEY,
  codigo_empresa    NUMBER(5),
  numero_documento  NUMBER(10),
  serie             VARCHAR2(5),
  especie           VARCHAR2(5),
  situacao          VARCHAR2(1),
  chave_acesso      VARCHAR2(44),
  cnpj              VARCHAR2(20),
  fechado           NUMBER(1),
  manual            NUMBER(1),
  valor_total       NUMBER(15,2),
  -- The service's total value, which the trip integrations send as the cargo's CT-e value.
  valor_prestacao_servico_total NUMBER(15,2),
  data_emissao      DATE,
  -- The CT-e's kind (0 normal), its authorised file and its cancellation event (the cargo insurance
  -- registration sends them).
  tipo_cte          NUMBER(1),
  arquivo_cte       CLOB,
  xml_cancelamento  CLOB,
  -- The free text the managers' observation dialog edits.
  observacoes_gerais VARCHAR2(2000),
  -- The cancellation: the category, emission mode and document kind the check reads, the
  -- justification, date, protocol and user, and when the database registered it.
  id_categoria_cte               NUMBER(10),
  forma_emissao                  NUMBER(1),
  tipo_documento                 VARCHAR2(1),
  justificativa_cancelamento     VARCHAR2(255),
  data_cancelamento              DATE,
  numero_protocolo_cancelamento  VARCHAR2(20),
  usuario_cancelamento           VARCHAR2(30),
  data_registro_cancelamento     DATE,
  -- The consignee's entity (a cargo manifest carrying the CT-e mails it).
  destinatario_id_entidade NUMBER(10),
  -- The other parties (entities), the taker's role (0 sender, 1 shipper, 2 receiver,
  -- 3 consignee, 4 the named taker) and the CT-e this one replaces.
  remetente_id_entidade    NUMBER(10),
  expedidor_id_entidade    NUMBER(10),
  recebedor_id_entidade    NUMBER(10),
  tomador_papel            NUMBER(1),
  tomador_id_entidade      NUMBER(10),
  id_cte_substituido       NUMBER(15),
  -- The role (as the taker's) of the party that issued the previous documents of a CT-e
  -- without trip order; null when their issuer is the one of their keys.
  emissor_doc_anterior_papel NUMBER(1),
  -- The send: layout version, emission mode and contingency, who sent it, the authorisation,
  -- the TX2 text handed to the server.
  versao_modal                 VARCHAR2(5),
  contingencia_data            DATE,
  contingencia_justificativa   VARCHAR2(255),
  usuario_transmissao          VARCHAR2(30),
  data_autorizacao             DATE,
  numero_protocolo             VARCHAR2(20),
  arquivo_tx2                  CLOB,
  -- The issuing carrier's entity (its freight-letter header rule).
  emitente_id_entidade         NUMBER(10)
);
CREATE TABLE torka_fis.cte_viagem (
  id_cte_viagem        NUMBER(15) NOT NULL PRIMARY KEY,
  sequencial_viagem    NUMBER(15),
  id_cte               NUMBER(15),
  -- A trip carried by another carrier (1), whose entity code is subcontratado_id_entidade.
  subcontratacao       NUMBER(1),
  subcontratado_id_entidade NUMBER(10),
  -- The advance paid to the subcontracted carrier (its freight letter deducts it).
  subcontratado_adiantamento NUMBER(15,2)
);
CREATE TABLE torka_fis.cte_viagem_pedido (
  id_cte_viagem      NUMBER(15) NOT NULL,
  sequencial_pedido  NUMBER(15),
  -- The sales invoice the trip's CT-e carries.
  sequencial_nota_saida NUMBER(15),
  -- The row's key and the CT-e issued for the order (its cargo insurance rows hang on it).
  id_cte_viagem_pedido NUMBER(15),
  id_cte             NUMBER(15),
  -- The role (as the CT-e taker's) of the party that issued the order's previous documents;
  -- null when their issuer is the one of their keys.
  emissor_doc_anterior_papel NUMBER(1),
  -- The trip's freight-operation code and what the freight letter deducts from the
  -- subcontractor: insurance, toll, INSS, SEST/SENAT and income tax.
  registro_ciot      VARCHAR2(12),
  valor_seguro_carta_frete  NUMBER(15,2),
  valor_pedagio_carta_frete NUMBER(15,2),
  valor_inss         NUMBER(15,2),
  valor_sest_senat   NUMBER(15,2),
  valor_irrf         NUMBER(15,2)
);
-- SITUACAO: "P" prepared, "A" open, "F" closed.
CREATE TABLE torka_fis.controle_data_faturamento (
  data_faturamento  DATE NOT NULL,
  codigo_empresa    NUMBER(5) NOT NULL,
  situacao          VARCHAR2(1)
);
CREATE SEQUENCE torka.sq_usuario_preferencias START WITH 1 INCREMENT BY 1;
CREATE TABLE torka.usuario_preferencias (
  id_usuario_preferencias  NUMBER(15) NOT NULL PRIMARY KEY,
  id_entidade              NUMBER(10),
  utiliza_impressao_edoc   NUMBER(1),
  impressora               VARCHAR2(200)
);
