-- TORKA_FIS: the documents the company received, as the authority's distribution service
-- delivered them (one row per access key): the document's XML and the name of the file it came
-- in. The manager screens save, show and print a received document from here.
CREATE TABLE torka_fis.mde_xmlnfe (
  id_mde_xmlnfe     NUMBER(15) NOT NULL PRIMARY KEY,
  chave             VARCHAR2(44) NOT NULL,
  arquivo_xml       CLOB,
  arquivo_zip_nome  VARCHAR2(200)
);
CREATE INDEX torka_fis.mde_xmlnfe_chave ON mde_xmlnfe (chave);
