-- The payment steps that follow an NF-e's authorisation (card capture, Supplier Pay
-- invoicing, boleto request and cancellation): one row a note and step, taken ('E') before
-- the step's call goes out and marked done ('O') with its answer, so that a step that moves
-- money runs once for a note however many workstations send or resolve it. A row left 'E'
-- belongs to a call whose answer never came (a closed program): nobody repeats it on a guess.
CREATE TABLE torka_nfe.nota_fiscal_passo_pagamento (
  id_nota_fiscal  NUMBER(15) NOT NULL,
  passo           VARCHAR2(30) NOT NULL,
  situacao        VARCHAR2(1),
  usuario         VARCHAR2(30),
  data            DATE,
  PRIMARY KEY (id_nota_fiscal, passo)
);

-- The clients' credit analysis forms (TORKA_FIN.CLIENTE.FORMA_ANALISE_CREDITO; 2 Supplier Pay):
-- SUPPLIER_ENVIO_NFE_FSDA 1 sends a note in FS-DA contingency to Supplier Pay already while
-- it is in processing.
CREATE TABLE torka_fin.forma_analise_credito (
  id_forma_analise_credito  NUMBER(10) NOT NULL PRIMARY KEY,
  descricao                 VARCHAR2(60),
  supplier_envio_nfe_fsda   NUMBER(1)
);

-- The calls the Supplier Pay package received (operation, note, who, when).
CREATE SEQUENCE torka_ven.sq_supplier_pay_chamada START WITH 1 INCREMENT BY 1;
CREATE TABLE torka_ven.supplier_pay_chamada (
  id_supplier_pay_chamada  NUMBER(15) NOT NULL PRIMARY KEY,
  operacao                 VARCHAR2(30),
  id_nota_fiscal           NUMBER(15),
  usuario                  VARCHAR2(30),
  data                     DATE
);
