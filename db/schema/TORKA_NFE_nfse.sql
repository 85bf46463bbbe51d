-- Service invoices (NFS-e) issued through the e-document server, and how the kit-mode manager
-- prints the e-documents.

-- Per company: its municipal registration (the RPS's provider), and the municipality served
-- by the itemised RPS layout: its name in upper case as the company's city is compared with
-- it, the name the server's resolve expects (the name followed by the state's two letters),
-- and the name its discard expects. Without a row the standard layout is used and the resolve
-- and the discard name the company's city.
CREATE TABLE torka_nfe.parametros_nfse (
  codigo_empresa               NUMBER(5) NOT NULL PRIMARY KEY,
  inscricao_municipal          VARCHAR2(20),
  municipio_nfse_especial      VARCHAR2(60),
  nome_cidade_resolve_nfse     VARCHAR2(60),
  nome_cidade_descarte_nfse    VARCHAR2(60)
);

-- The service activity code of an exit invoice of services (the municipality's list).
CREATE TABLE torka_mat.nota_saida_servico (
  sequencial_nota_saida        NUMBER(15) NOT NULL PRIMARY KEY,
  codigo_atividade_servico     VARCHAR2(20)
);

-- Per company, how the e-document manager prints: 1 when a cancelled NF-e prints as a
-- conference copy with the "Cancelado" stamp, and 1 when the documents are printed as PDF
-- files through the desktop rather than by the kit on the chosen printer.
CREATE TABLE torka_ven.parametros_impressao_edoc (
  codigo_empresa               NUMBER(5) NOT NULL PRIMARY KEY,
  nfe_tarja_cancelada          NUMBER(1),
  imprime_documento_pdf        NUMBER(1)
);
