-- TORKA_FIN: what the homologation check of the boleto settings keeps (the homologation
-- row itself is in TORKA_FIN.sql).

-- One row per key stored while the pair was under homologation.
CREATE TABLE torka_fin.historico_homologacao (
  id_historico_homologacao   NUMBER(15) NOT NULL PRIMARY KEY,
  sequencial_conta_corrente  NUMBER(10),
  id_especie_cobranca        NUMBER(10),
  tipo                       VARCHAR2(1),
  sequencial_titulo_receber  NUMBER(15),
  usuario                    VARCHAR2(30),
  data                       DATE
);
CREATE SEQUENCE torka_fin.sq_historico_homologacao START WITH 1 INCREMENT BY 1;

-- One row per setting that differs from the homologated key, under the check that found
-- it: each check reads and reports its own rows only.
CREATE TABLE torka_fin.divergencia_homologacao_boleto (
  id_verificacao             NUMBER(15) NOT NULL,
  sequencial_conta_corrente  NUMBER(10),
  id_especie_cobranca        NUMBER(10),
  sequencial_titulo_receber  NUMBER(15),
  campo_alterado             VARCHAR2(200),
  valor_antigo               CLOB,
  valor_novo                 CLOB,
  usuario                    VARCHAR2(30),
  data                       DATE
);
CREATE INDEX torka_fin.divergencia_homolog_verif ON divergencia_homologacao_boleto (id_verificacao);
CREATE SEQUENCE torka_fin.sq_verificacao_homologacao START WITH 1 INCREMENT BY 1;
