-- TORKA_FIN: the financial approval workflow. Payable titles, bank debit
-- movements, collection instructions and the occurrences of payable titles each
-- carry their SITUACAO_APROVACAO ('N' pending, 'V' visaed, 'A' approved, 'R' not
-- approved) and their redirection; only TORKA_FIN.PKG_TITULO_PAGAR_APROVACAO
-- moves the situation and writes the records below.

-- One row per visa ('V'), approval ('A') or refusal ('R') of one item: exactly
-- one of the four item keys is set; USUARIO is the database user who signed.
CREATE TABLE torka_fin.titulo_pagar_aprovacao (
  id_titulo_pagar_aprovacao      NUMBER(15) NOT NULL PRIMARY KEY,
  sequencial_titulo_pagar        NUMBER(15),
  sequencial_movimento_bancario  NUMBER(15),
  sequencial_instrucao_receber   NUMBER(15),
  id_historico_ocorrencia        NUMBER(15),
  tipo                           VARCHAR2(1) NOT NULL,
  usuario                        VARCHAR2(30) NOT NULL,
  data                           DATE NOT NULL
);
CREATE SEQUENCE torka_fin.sq_titulo_pagar_aprovacao START WITH 100000 INCREMENT BY 1;
-- By item, type and id: the worklist asks of every item whether it has records of a
-- type, and for the first, second and last of them, which the index answers alone.
CREATE INDEX torka_fin.tit_pagar_aprov_titulo ON titulo_pagar_aprovacao (sequencial_titulo_pagar, tipo, id_titulo_pagar_aprovacao);
CREATE INDEX torka_fin.tit_pagar_aprov_movimento ON titulo_pagar_aprovacao (sequencial_movimento_bancario, tipo, id_titulo_pagar_aprovacao);
CREATE INDEX torka_fin.tit_pagar_aprov_instrucao ON titulo_pagar_aprovacao (sequencial_instrucao_receber, tipo, id_titulo_pagar_aprovacao);
CREATE INDEX torka_fin.tit_pagar_aprov_ocorrencia ON titulo_pagar_aprovacao (id_historico_ocorrencia, tipo, id_titulo_pagar_aprovacao);

-- The cancellations of visas and approvals of an item, with their motive.
CREATE TABLE torka_fin.ocorrencia_aprovacao_pagamento (
  id_ocorrencia_aprovacao        NUMBER(15) NOT NULL PRIMARY KEY,
  sequencial_titulo_pagar        NUMBER(15),
  sequencial_movimento_bancario  NUMBER(15),
  sequencial_instrucao_receber   NUMBER(15),
  id_historico_ocorrencia        NUMBER(15),
  data                           DATE,
  usuario_liberacao              VARCHAR2(30),
  usuario_solicitante            VARCHAR2(30),
  motivo                         VARCHAR2(2000)
);
-- The worklist counts them for each of its rows, by the item's key.
CREATE INDEX torka_fin.ocor_aprov_pag_titulo ON ocorrencia_aprovacao_pagamento (sequencial_titulo_pagar);
CREATE INDEX torka_fin.ocor_aprov_pag_movimento ON ocorrencia_aprovacao_pagamento (sequencial_movimento_bancario);
CREATE INDEX torka_fin.ocor_aprov_pag_instrucao ON ocorrencia_aprovacao_pagamento (sequencial_instrucao_receber);
