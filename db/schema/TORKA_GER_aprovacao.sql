-- TORKA_GER: the accounts (empenhos) and cost objects that payable cost lines
-- and bank movements are booked to, as the approval worklist shows them.
CREATE TABLE torka_ger.empenho (
  codigo_empenho  VARCHAR2(20) NOT NULL PRIMARY KEY,
  descricao       VARCHAR2(100)
);

CREATE TABLE torka_ger.objeto_custo (
  codigo_objeto_custo  VARCHAR2(20) NOT NULL PRIMARY KEY,
  descricao            VARCHAR2(100)
);
