-- TORKA_FIN: the host ERP's finance tables that the core's lookups read.

-- Clients with their state.
CREATE TABLE torka_fin.cliente (
  codigo_cliente  NUMBER(10) NOT NULL PRIMARY KEY,
  uf              VARCHAR2(2)
);

-- Boleto printing homologated per collection kind and bank account.
CREATE TABLE torka_fin.homologacao_boleto (
  id_especie_cobranca        NUMBER(10) NOT NULL,
  sequencial_conta_corrente  NUMBER(10) NOT NULL,
  versao_patch               VARCHAR2(20),
  homologado                 NUMBER(1),
  chave_boleto               VARCHAR2(100)
);
