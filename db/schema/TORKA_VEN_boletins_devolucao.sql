-- The occurrence reports of goods a client returned: the purchase invoice the return came in
-- with, and the sales order returned (on the report, or for a report without one, on its items).
CREATE TABLE torka_ven.boletim_ocorrencia_dev (
  id_boletim_ocorrencia_dev  NUMBER(10) NOT NULL PRIMARY KEY,
  sequencial_nota_entrada    NUMBER(15),
  sequencial_pedido          NUMBER(15),
  -- What the client gets for the goods: 'C' a credit voucher.
  opcao_devolucao            VARCHAR2(1)
);
CREATE INDEX torka_ven.boletim_ocorrencia_dev_nota ON boletim_ocorrencia_dev (sequencial_nota_entrada);

CREATE TABLE torka_ven.boletim_ocorrencia_dev_item (
  id_boletim_ocorrencia_dev_item  NUMBER(10) NOT NULL PRIMARY KEY,
  id_boletim_ocorrencia_dev       NUMBER(10) NOT NULL,
  sequencial_pedido               NUMBER(15)
);
CREATE INDEX torka_ven.boletim_ocorrencia_dev_item_bo ON boletim_ocorrencia_dev_item (id_boletim_ocorrencia_dev);
