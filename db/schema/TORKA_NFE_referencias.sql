-- The producer notes an NF-e refers to (a cattle purchase's notes of the rural producers): by
-- the producer note's NF-e key when it has one, else by its identification: the producer's
-- state (IBGE code), issue year and month ("YYMM"), CNPJ or CPF, state registration, model,
-- series and number. VW_NOTA_FISCAL_PRODUTOR2 is what the NF-e's reference rows read.
CREATE TABLE torka_nfe.nota_fiscal_produtor_ref (
  id_nota_fiscal_produtor_ref  NUMBER(15) NOT NULL PRIMARY KEY,
  id_nota_fiscal               NUMBER(15) NOT NULL,
  chave_acesso                 VARCHAR2(44),
  cuf                          NUMBER(2),
  ano_mes                      VARCHAR2(4),
  cnpj_cpf                     VARCHAR2(20),
  inscricao_estadual           VARCHAR2(20),
  modelo                       VARCHAR2(2),
  serie                        VARCHAR2(5),
  numero                       NUMBER(9)
);
CREATE INDEX torka_nfe.nota_fiscal_produtor_ref_nota ON nota_fiscal_produtor_ref (id_nota_fiscal);

CREATE VIEW torka_nfe.vw_nota_fiscal_produtor2 AS
SELECT r.id_nota_fiscal_produtor_ref, r.id_nota_fiscal, r.chave_acesso, r.cuf, r.ano_mes, r.cnpj_cpf,
       r.inscricao_estadual, r.modelo, r.serie, r.numero
  FROM torka_nfe.nota_fiscal_produtor_ref r;

-- An item's indirect export: the export registration, the key of the entry note the goods
-- came in with and the quantity of it exported.
CREATE TABLE torka_nfe.item_nota_fiscal_export_ind (
  id_item_nota_export_ind  NUMBER(15) NOT NULL PRIMARY KEY,
  id_item_nota             NUMBER(15) NOT NULL,
  numero_re                VARCHAR2(12),
  chave_nfe                VARCHAR2(44),
  quantidade_exportada     NUMBER(15,4)
);
CREATE INDEX torka_nfe.item_nota_fiscal_export_ind_item ON item_nota_fiscal_export_ind (id_item_nota);

-- The containers an exported item is shipped in: the drawback act, the export registration,
-- the key of the note the goods came in with and the quantity of them in the container.
CREATE TABLE torka_nfe.item_nota_fiscal_container (
  id_item_nota_container  NUMBER(15) NOT NULL PRIMARY KEY,
  id_item_nota            NUMBER(15) NOT NULL,
  numero_container        VARCHAR2(20),
  numero_drawback         VARCHAR2(20),
  numero_re               VARCHAR2(12),
  chave_nfe               VARCHAR2(44),
  quantidade_exportada    NUMBER(15,4)
);
CREATE INDEX torka_nfe.item_nota_fiscal_container_item ON item_nota_fiscal_container (id_item_nota);

-- The documents listed with a note: the referenced note, or only its key.
CREATE TABLE torka_nfe.nota_fiscal_documento_ref (
  id_nota_fiscal_documento_ref  NUMBER(15) NOT NULL PRIMARY KEY,
  id_nota_fiscal                NUMBER(15) NOT NULL,
  id_nota_fiscal_referenciada   NUMBER(15),
  chave_acesso                  VARCHAR2(44)
);
CREATE INDEX torka_nfe.nota_fiscal_documento_ref_nota ON nota_fiscal_documento_ref (id_nota_fiscal);
