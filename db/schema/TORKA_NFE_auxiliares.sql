-- The auxiliary e-document screens' own tables: the taxpayer registry's replies kept for a
-- day, and the number ranges voided at the tax authority (NF-e and NFS-e; CT-e).

-- A registry reply per CNPJ and state; DATA is set by the database when the row goes in.
CREATE TABLE torka.cache_cadastro (
  cnpj  VARCHAR2(20) NOT NULL,
  uf    VARCHAR2(2) NOT NULL,
  xml   VARCHAR2(4000),
  data  DATE DEFAULT SYSDATE
);
CREATE INDEX torka.cache_cadastro_cnpj ON cache_cadastro (cnpj, uf);

-- A voided range, written only once the authority voided it (with its protocol).
CREATE SEQUENCE torka_mat.sq_inutilizacao_nfe START WITH 1 INCREMENT BY 1;
CREATE TABLE torka_mat.inutilizacao_nfe (
  id_inutilizacao_nfe  NUMBER(15) NOT NULL PRIMARY KEY,
  serie                VARCHAR2(5),
  numero_inicial       NUMBER(10),
  numero_final         NUMBER(10),
  data_criacao         DATE,
  usuario_criacao      VARCHAR2(30),
  motivo               VARCHAR2(255),
  codigo_empresa       NUMBER(5),
  numero_protocolo     VARCHAR2(60),
  indicador_operacao   NUMBER(1),
  xml                  CLOB
);

CREATE SEQUENCE torka_fis.sq_cte_inutilizacao START WITH 1 INCREMENT BY 1;
CREATE TABLE torka_fis.cte_inutilizacao (
  id_cte_inutilizacao  NUMBER(15) NOT NULL PRIMARY KEY,
  serie                VARCHAR2(5),
  numero_inicial       NUMBER(10),
  numero_final         NUMBER(10),
  data_criacao         DATE,
  usuario_criacao      VARCHAR2(30),
  motivo               VARCHAR2(255),
  codigo_empresa       NUMBER(5),
  numero_protocolo     VARCHAR2(60),
  id_entidade_emit     NUMBER(10)
);

-- The items of a service invoice and of a livestock return, as the regeneration of an NF-e
-- in EPEC contingency walks them (their other columns belong to their own screens).
CREATE TABLE torka_mat.item_nota_servico (
  sequencial_item_nota_servico  NUMBER(15) NOT NULL PRIMARY KEY,
  sequencial_nota_saida         NUMBER(15),
  -- The item: for the sanitary certificates its product, unit and weight; for the RPS of a
  -- service invoice the note, the service, its quantity, unit value and total, the ISS rate,
  -- the PIS and COFINS bases and rates, the rates of the retained CSLL, IR and INSS (on the
  -- item's total), the operation nature.
  sequencial_produto            NUMBER(10),
  unidade                       VARCHAR2(6),
  peso_liquido                  NUMBER(15,3),
  id_nota_fiscal                NUMBER(15),
  descricao                     VARCHAR2(2000),
  quantidade                    NUMBER(15,4),
  valor_unitario                NUMBER(15,4),
  valor_total                   NUMBER(15,2),
  aliquota_iss                  NUMBER(7,4),
  base_pis                      NUMBER(15,2),
  aliquota_pis                  NUMBER(7,4),
  base_cofins                   NUMBER(15,2),
  aliquota_cofins               NUMBER(7,4),
  aliquota_csll                 NUMBER(7,4),
  aliquota_ir                   NUMBER(7,4),
  aliquota_inss                 NUMBER(7,4),
  codigo_natureza_operacao      NUMBER(10)
);
CREATE TABLE torka_pec.item_nota_devolucao (
  id_item_nota_devolucao   NUMBER(15) NOT NULL PRIMARY KEY,
  id_nota_devolucao        NUMBER(15),
  sequencial_nota_entrada  NUMBER(15)
);
