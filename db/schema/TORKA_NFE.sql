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
  arquivo_nfe       CLOB,
  usuario_criacao   VARCHAR2(30),
  data_criacao      DATE,
  valor_total       NUMBER(15,2)
);

-- The correction letters of an NF-e.
CREATE TABLE torka_nfe.nota_fiscal_cce (
  id_nota_fiscal_cce  NUMBER(15) NOT NULL PRIMARY KEY,
  id_nota_fiscal      NUMBER(15) NOT NULL
);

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
  xml_senha         VARCHAR2(100),
  edoc_delimitador  VARCHAR2(5),
  arquivo_rtm       VARCHAR2(260)
);
