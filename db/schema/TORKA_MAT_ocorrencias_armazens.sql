-- TORKA_MAT: what the supplier editor notes on a supplier besides its row: free-text
-- occurrences (who wrote them and when, who marked them read) and, for companies in
-- agriculture, the supplier's warehouses with their address and storage capacity.
CREATE SEQUENCE torka_mat.sq_ocorrencia_fornecedor START WITH 1 INCREMENT BY 1;
CREATE TABLE torka_mat.ocorrencia_fornecedor (
  id_ocorrencia_fornecedor  NUMBER(10) NOT NULL PRIMARY KEY,
  codigo_fornecedor         NUMBER(10) NOT NULL,
  usuario                   VARCHAR2(30),
  data_criacao              DATE,
  usuario_leitura           VARCHAR2(30),
  data_leitura              DATE,
  historico                 VARCHAR2(4000)
);
CREATE INDEX torka_mat.ocorrencia_fornecedor_forn ON ocorrencia_fornecedor (codigo_fornecedor, data_criacao);

CREATE SEQUENCE torka_mat.sq_id_armazem START WITH 1 INCREMENT BY 1;
CREATE TABLE torka_mat.armazem (
  id_armazem                NUMBER(10) NOT NULL PRIMARY KEY,
  codigo_fornecedor         NUMBER(10) NOT NULL,
  nome                      VARCHAR2(100),
  endereco                  VARCHAR2(100),
  bairro                    VARCHAR2(60),
  cep                       VARCHAR2(10),
  cidade                    VARCHAR2(60),
  estado                    VARCHAR2(2),
  fone                      VARCHAR2(20),
  observacao                VARCHAR2(1000),
  capacidade_armazenamento  NUMBER(15,3),
  unidade_medida            VARCHAR2(6)
);
CREATE INDEX torka_mat.armazem_fornecedor ON armazem (codigo_fornecedor);
