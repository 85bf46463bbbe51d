-- The slaughter side of the meat traceability: what a deboned box came from (its
-- quartering, the slaughter record of the animal with its carcass weighing and quality, the
-- slaughter batch, the cattle purchase order and its rural property), the receptions of that
-- cattle with their producer invoices, GTAs and species, and the products' EANs.

-- The EANs of a product per company and standard ("13").
CREATE TABLE torka_ven.produto_ean (
  sequencial_produto  NUMBER(10) NOT NULL,
  codigo_empresa      NUMBER(5) NOT NULL,
  padrao              VARCHAR2(5) NOT NULL,
  ean                 VARCHAR2(20)
);

-- The quartering of a slaughtered animal into boxes: which half (1 or 2) each box holds.
CREATE TABLE torka_pcp.quarteio (
  id_quarteio              NUMBER(15) NOT NULL PRIMARY KEY,
  sequencial_lote_entrada  NUMBER(15),
  id_registro_abate        NUMBER(15),
  banda                    VARCHAR2(2)
);

CREATE TABLE torka_pec.qualidade_carcaca (
  id_qualidade_carcaca  NUMBER(10) NOT NULL PRIMARY KEY,
  descricao             VARCHAR2(60)
);

-- One slaughtered animal: its batch, order in the batch, sex, teeth and carcass quality, at
-- the slaughtering company.
CREATE TABLE torka_pec.registro_abate (
  id_registro_abate     NUMBER(15) NOT NULL PRIMARY KEY,
  id_lote_abate         NUMBER(15),
  codigo_empresa        NUMBER(5),
  sequencia_abate       NUMBER(10),
  sexo                  VARCHAR2(1),
  numero_dentes         NUMBER(2),
  id_qualidade_carcaca  NUMBER(10)
);

-- The hot carcass weighing of an animal, one weight per half.
CREATE TABLE torka_pec.carcaca_pesagem (
  id_registro_abate  NUMBER(15) NOT NULL,
  peso1              NUMBER(15,3),
  peso2              NUMBER(15,3)
);

-- A slaughter batch: its day and sequence, and the cattle purchase order it slaughtered.
CREATE TABLE torka_pec.lote_abate (
  id_lote_abate         NUMBER(15) NOT NULL PRIMARY KEY,
  data                  DATE,
  sequencia             NUMBER(10),
  id_ordem_compra_gado  NUMBER(15)
);



-- The receptions of a cattle purchase order, with the producer's invoices, the GTAs and
-- the species received.
CREATE TABLE torka_pec.recebimento_gado (
  id_recebimento_gado   NUMBER(15) NOT NULL PRIMARY KEY,
  id_ordem_compra_gado  NUMBER(15)
);

CREATE TABLE torka_pec.nota_fiscal_produtor (
  id_recebimento_gado          NUMBER(15) NOT NULL,
  numero_nota_fiscal_produtor  VARCHAR2(20)
);

CREATE TABLE torka_pec.gta (
  id_recebimento_gado  NUMBER(15) NOT NULL,
  numero_gta           VARCHAR2(20)
);

CREATE TABLE torka_pec.item_recebimento_gado (
  id_recebimento_gado  NUMBER(15) NOT NULL,
  id_especie_gado      NUMBER(10)
);

-- The groups of cattle species (the protein type the traceability sends: "BOVINO").
CREATE TABLE torka_pec.grupo_especie (
  id_grupo_especie  NUMBER(10) NOT NULL PRIMARY KEY,
  descricao         VARCHAR2(60)
);
