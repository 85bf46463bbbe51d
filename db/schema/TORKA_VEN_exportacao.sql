-- TORKA_VEN: the export sales orders of an order and their invoices, as the receivable
-- titles show them (order number, the meat-packer's and the client's references). A
-- payable title names its order by ID_ORDEM_VENDA, the identifier the payables list and
-- editor show with the order's description. The shipment's ship, container and trade term
-- and the advance the client paid on the order are printed on the export invoice's form.
CREATE TABLE torka_ven.ordem_venda (
  sequencial_ordem_venda         NUMBER(15) NOT NULL PRIMARY KEY,
  sequencial_pedido              NUMBER(15),
  numero_ordem_venda             NUMBER(10),
  numero_referencia_frigorifico  VARCHAR2(30),
  numero_referencia_cliente      VARCHAR2(30),
  id_ordem_venda                 NUMBER(10),
  descricao                      VARCHAR2(100),
  nome_navio                     VARCHAR2(60),
  numero_container               VARCHAR2(20),
  codigo_incoterms               VARCHAR2(3),
  valor_adiantamento             NUMBER(15,2)
);

-- The trade terms (Incoterms) an export sales order is sold under.
CREATE TABLE torka_ven.incoterms (
  codigo_incoterms  VARCHAR2(3) NOT NULL PRIMARY KEY,
  descricao         VARCHAR2(60)
);
CREATE UNIQUE INDEX torka_ven.ordem_venda_id ON ordem_venda (id_ordem_venda);

CREATE TABLE torka_ven.invoice (
  sequencial_invoice      NUMBER(15) NOT NULL PRIMARY KEY,
  sequencial_ordem_venda  NUMBER(15),
  numero_invoice          VARCHAR2(30)
);

-- The containers of an indirect export: the order they are loaded for and the entry note the
-- goods came in with (the exporter's own purchase), which the order's NF-e and a return of
-- its goods refer to.
CREATE TABLE torka_ven.container_export_indireta (
  id_container_export_indireta  NUMBER(15) NOT NULL PRIMARY KEY,
  sequencial_pedido             NUMBER(15),
  numero_container              VARCHAR2(20),
  sequencial_nota_entrada       NUMBER(15)
);
CREATE INDEX torka_ven.container_export_indireta_pedido ON container_export_indireta (sequencial_pedido);
