-- TORKA_FIN / TORKA_VEN / TORKA_FIS / TORKA_PDV: the client's child rows the client editor keeps
-- beside its record: collection instructions, supplier information, labels, price tables,
-- contacts, debt certificates, attachments, family/group links, product lines and their
-- refused SIF plants, ledger accounts per company and per order category, CNAE codes and the
-- point-of-sale export entries.

CREATE SEQUENCE torka_fin.sq_especie_cobranca_cliente START WITH 1 INCREMENT BY 1;
CREATE SEQUENCE torka_ven.sq_categoria_pedido_cliente START WITH 1 INCREMENT BY 1;
CREATE SEQUENCE torka_ven.sq_secao_comercial_cliente START WITH 1 INCREMENT BY 1;

-- The view the occurrence list reads: the row with its source and reason spelled out.
CREATE TABLE torka_fin.v_motivo_ocorrencia_scpc_bv (
  codigo_motivo_ocorrencia     NUMBER(5) NOT NULL PRIMARY KEY,
  descricao_motivo_ocorrencia  VARCHAR2(100)
);
CREATE VIEW torka_fin.v_ocorrencia_cliente AS
SELECT o.sequencial_ocorrencia_cliente, o.codigo_cliente, o.data, o.historico, o.data_agenda, o.tipo_ocorrencia,
       o.tipo_consulta, o.nome_arquivo, o.bv_motivo_ocorrencia, o.usuario,
       SUBSTR(o.historico, 1, 250) historico_reduzido,
       DECODE(o.tipo_consulta, 'E', 'Serasa', 'S', 'SCI', 'P', 'SPC', 'O', 'Outras', 'Z', 'Sefaz',
              'B', 'SCPC Boa Vista') desc_tipo_consulta,
       m.descricao_motivo_ocorrencia desc_motivo_ocorrencia
  FROM torka_fin.ocorrencia_cliente o
  LEFT JOIN torka_fin.v_motivo_ocorrencia_scpc_bv m ON m.codigo_motivo_ocorrencia = o.bv_motivo_ocorrencia;

-- Collection instructions printed on the client's titles.
CREATE SEQUENCE torka_fin.sq_instrucao_cliente START WITH 1 INCREMENT BY 1;
CREATE TABLE torka_fin.instrucao_cliente (
  id_instrucao_cliente       NUMBER(10) NOT NULL PRIMARY KEY,
  codigo_cliente             NUMBER(10) NOT NULL,
  codigo_instrucao_cobranca  NUMBER(10),
  complemento                VARCHAR2(200)
);

-- Information a supplier gives about the client, by type; RESTRICAO_VALOR 1 = the value must
-- be one of the type's listed values.
CREATE TABLE torka_fin.tipo_informacao (
  id_tipo_informacao  NUMBER(10) NOT NULL PRIMARY KEY,
  descricao           VARCHAR2(100),
  restricao_valor     NUMBER(1)
);
CREATE TABLE torka_fin.tipo_informacao_valor (
  id_tipo_informacao  NUMBER(10) NOT NULL,
  valor               VARCHAR2(60) NOT NULL,
  descricao           VARCHAR2(100),
  PRIMARY KEY (id_tipo_informacao, valor)
);
CREATE SEQUENCE torka_fin.sq_cliente_fornecedor START WITH 1 INCREMENT BY 1;
CREATE TABLE torka_fin.cliente_fornecedor (
  id_cliente_fornecedor  NUMBER(10) NOT NULL PRIMARY KEY,
  codigo_cliente         NUMBER(10) NOT NULL,
  codigo_fornecedor      NUMBER(10),
  id_tipo_informacao     NUMBER(10),
  valor                  VARCHAR2(60)
);

-- Material families and groups the client buys.
CREATE TABLE torka_fin.grupo_cliente (
  codigo_cliente  NUMBER(10) NOT NULL,
  codigo_familia  NUMBER(10) NOT NULL,
  codigo_grupo    NUMBER(10) NOT NULL,
  PRIMARY KEY (codigo_cliente, codigo_familia, codigo_grupo)
);

-- Label models the client accepts.
CREATE SEQUENCE torka_fin.sq_cliente_etiqueta START WITH 1 INCREMENT BY 1;
CREATE TABLE torka_fin.cliente_etiqueta (
  id_cliente_etiqueta  NUMBER(10) NOT NULL PRIMARY KEY,
  codigo_cliente       NUMBER(10) NOT NULL,
  id_layout_exp        NUMBER(10)
);

-- Price tables the client may use; at most one is its default.
CREATE SEQUENCE torka_fin.sq_cliente_tabela_preco START WITH 1 INCREMENT BY 1;
CREATE TABLE torka_fin.cliente_tabela_preco (
  id_cliente_tabela_preco  NUMBER(10) NOT NULL PRIMARY KEY,
  codigo_cliente           NUMBER(10) NOT NULL,
  sequencial_tabela_preco  NUMBER(10),
  padrao                   NUMBER(1)
);
CREATE UNIQUE INDEX torka_fin.cliente_tabela_preco_padrao ON cliente_tabela_preco (CASE WHEN padrao = 1 THEN codigo_cliente END);

-- Contact persons.
CREATE SEQUENCE torka_fin.sq_cliente_contato START WITH 1 INCREMENT BY 1;
CREATE TABLE torka_fin.cliente_contato (
  id_cliente_contato  NUMBER(10) NOT NULL PRIMARY KEY,
  codigo_cliente      NUMBER(10) NOT NULL,
  nome                VARCHAR2(100),
  telefone            VARCHAR2(20),
  e_mail              VARCHAR2(100),
  data_aniversario    DATE
);

-- Negative-debt certificates.
CREATE SEQUENCE torka_fin.sq_cliente_cnd START WITH 1 INCREMENT BY 1;
CREATE TABLE torka_fin.cliente_cnd (
  id_cliente_cnd  NUMBER(10) NOT NULL PRIMARY KEY,
  codigo_cliente  NUMBER(10) NOT NULL,
  numero          VARCHAR2(40),
  protocolo       VARCHAR2(40),
  data_validade   DATE
);

-- File attachments: the bytes as they were read, the name without folder.
CREATE SEQUENCE torka_fin.sq_anexo_cliente START WITH 1 INCREMENT BY 1;
CREATE TABLE torka_fin.anexo_cliente (
  id_anexo        NUMBER(10) NOT NULL PRIMARY KEY,
  codigo_cliente  NUMBER(10) NOT NULL,
  observacao      VARCHAR2(80),
  nome_anexo      VARCHAR2(255),
  anexo           BLOB,
  data            DATE DEFAULT SYSDATE,
  usuario         VARCHAR2(30) DEFAULT USER
);

-- Product lines, the client's preference per line and the SIF plants it refuses for one.
CREATE SEQUENCE torka_ven.sq_linha_cliente START WITH 1 INCREMENT BY 1;
CREATE TABLE torka_ven.linha_cliente (
  id_linha_cliente      NUMBER(10) NOT NULL PRIMARY KEY,
  sequencial_linha      NUMBER(10),
  codigo_cliente        NUMBER(10) NOT NULL,
  limite_data_producao  NUMBER(5)
);
CREATE SEQUENCE torka_ven.sq_restricao_sif_cliente START WITH 1 INCREMENT BY 1;
CREATE TABLE torka_ven.restricao_sif_cliente (
  id_restricao_sif_cliente  NUMBER(10) NOT NULL PRIMARY KEY,
  codigo_cliente            NUMBER(10) NOT NULL,
  codigo_sif                NUMBER(10),
  id_linha_cliente          NUMBER(10) NOT NULL
);

-- Ledger account per order category (one row per client and category).
CREATE SEQUENCE torka_ven.sq_conta_categoria START WITH 1 INCREMENT BY 1;
CREATE TABLE torka_ven.conta_categoria (
  sequencial_conta_categoria   NUMBER(10) NOT NULL PRIMARY KEY,
  sequencial_categoria_pedido  NUMBER(10) NOT NULL,
  codigo_cliente               NUMBER(10) NOT NULL,
  codigo_conta_contabil        NUMBER(10) NOT NULL,
  id_historico                 NUMBER(10),
  codigo_empresa               NUMBER(5)
);
CREATE UNIQUE INDEX torka_ven.ven1755_0007 ON conta_categoria (codigo_cliente, sequencial_categoria_pedido);

-- Export layouts of the expedition file and the files exported at invoicing.
CREATE TABLE torka_ven.layout_arquivo_exp_rec (
  id_layout_arquivo_exp_rec  NUMBER(10) NOT NULL PRIMARY KEY,
  descricao                  VARCHAR2(100),
  expedicao                  NUMBER(1),
  recepcao                   NUMBER(1),
  ativo                      NUMBER(1),
  -- The expedition file's kind: T (","), P (";"), F (fixed width), I ("|"), J (JSON), E (CSV).
  formato                    VARCHAR2(1)
);
CREATE TABLE torka_ven.arquivo_faturamento (
  id_arquivo_faturamento  NUMBER(10) NOT NULL PRIMARY KEY,
  descricao               VARCHAR2(100)
);

-- Economic-activity codes (REVENDA 1 = a resale activity) and the client's.
CREATE TABLE torka_ven.cnae (
  id_cnae      NUMBER(10) NOT NULL PRIMARY KEY,
  codigo_cnae  VARCHAR2(10),
  descricao    VARCHAR2(400),
  revenda      NUMBER(1)
);
CREATE SEQUENCE torka_ven.sq_cnae_cliente START WITH 1 INCREMENT BY 1;
CREATE TABLE torka_ven.cnae_cliente (
  id_cnae_cliente  NUMBER(10) NOT NULL PRIMARY KEY,
  codigo_cliente   NUMBER(10) NOT NULL,
  id_cnae          NUMBER(10) NOT NULL
);

-- Ledger account of the client per company, the accounts released for clients, and the
-- company's switches of the automatic analytic account.
CREATE SEQUENCE torka_fis.sq_parametro_cliente START WITH 1 INCREMENT BY 1;
CREATE TABLE torka_fis.parametro_cliente (
  id_parametro_cliente   NUMBER(10) NOT NULL PRIMARY KEY,
  codigo_cliente         NUMBER(10) NOT NULL,
  codigo_empresa         NUMBER(5),
  codigo_conta_contabil  NUMBER(10)
);
CREATE TABLE torka_fis.conta_contabil_cliente (
  codigo_conta_contabil  NUMBER(10) NOT NULL PRIMARY KEY
);
CREATE TABLE torka_fis.parametros (
  codigo_empresa              NUMBER(5) NOT NULL PRIMARY KEY,
  criar_conta_analit_cliente  NUMBER(1),
  utiliza_contas_analiticas   NUMBER(1),
  tipo_classificacao_cliente  VARCHAR2(1),
  criar_conta_analit_fornecedor  NUMBER(1),
  tipo_classificacao_fornec      VARCHAR2(1)
);

-- The point-of-sale module's export entries: the exported tables, one entry per exported
-- record (CHAVE the client code) and one row per point of sale ('I' integrated there).
CREATE TABLE torka_pdv.tabela_base (
  id_tabela_base          NUMBER(10) NOT NULL PRIMARY KEY,
  table_owner_valderon    VARCHAR2(30),
  table_name_valderon     VARCHAR2(30)
);
CREATE TABLE torka_pdv.tabela_exportar (
  id_tabela_exportar  NUMBER(10) NOT NULL PRIMARY KEY,
  id_tabela_base      NUMBER(10),
  chave               VARCHAR2(60)
);
CREATE TABLE torka_pdv.tabela_exportar_ponto_venda (
  id_tabela_exportar_ponto_venda  NUMBER(10) NOT NULL PRIMARY KEY,
  id_tabela_exportar              NUMBER(10),
  situacao_integracao             VARCHAR2(1),
  data_cancelamento               DATE,
  usuario_cancelamento            VARCHAR2(30)
);
