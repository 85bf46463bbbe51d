-- TORKA_FIN / TORKA_VEN / TORKA_FIS / TORKA_PDV: what the client role editor reads as it opens
-- and in its searches: the users who may analyse credit, the route cities, the invoicing types
-- and credit-analysis forms a client is given, the NF-e freight modalities, and the
-- point-of-sale parameters whose presence shows the point-of-sale tab.

-- The users allowed to analyse and request credit (the company's credit-analysis control).
CREATE TABLE torka_ven.permissao_analise_credito (
  username           VARCHAR2(30) NOT NULL PRIMARY KEY,
  solicitar_credito  NUMBER(1)
);

-- The delivery route's cities, with the route's distance.
CREATE TABLE torka_fin.cidade_regiao (
  id_cidade_regiao  NUMBER(10) NOT NULL PRIMARY KEY,
  id_cidade         NUMBER(10),
  km_rota           NUMBER(10,2)
);

-- How a client's sales are invoiced.
CREATE TABLE torka_ven.tipo_faturamento (
  id_tipo_faturamento  NUMBER(10) NOT NULL PRIMARY KEY,
  descricao            VARCHAR2(60)
);

-- The forms of a client's credit analysis.
CREATE TABLE torka_fin.tipo_analise_credito (
  id_tipo_analise_credito  NUMBER(10) NOT NULL PRIMARY KEY,
  descricao                VARCHAR2(60)
);

-- The point-of-sale module's parameters per company.
CREATE TABLE torka_pdv.parametro_empresa (
  codigo_empresa  NUMBER(5) NOT NULL PRIMARY KEY,
  -- The document model of the SAT coupons.
  sat_id_modelo_documento  NUMBER(10)
);

-- The NF-e freight modalities a client's sales may use (0 to 9 of the NF-e layout).
CREATE TABLE torka_fis.modalidade_frete_nfe (
  codigo     NUMBER(2) NOT NULL PRIMARY KEY,
  descricao  VARCHAR2(200)
);
