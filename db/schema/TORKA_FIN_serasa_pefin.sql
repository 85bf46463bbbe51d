-- TORKA_FIN: Serasa PEFIN batches. A batch (closed when it has a closing date and user)
-- holds items; an item of kind 'B' (INDICADOR_TIPO_COMUNICADO) is a boleto that groups the
-- receivable titles of its documents. SEQUENCIAL_TITULO_GERADO is the temporary title its
-- boleto is generated from while it is viewed.
CREATE TABLE torka_fin.serasa_pefin (
  id_serasa_pefin     NUMBER(15) NOT NULL PRIMARY KEY,
  codigo_empresa      NUMBER(5),
  numero_remessa      NUMBER(10),
  data_fechamento     DATE,
  usuario_fechamento  VARCHAR2(30)
);

CREATE TABLE torka_fin.serasa_pefin_item (
  id_serasa_pefin_item       NUMBER(15) NOT NULL PRIMARY KEY,
  id_serasa_pefin            NUMBER(15) NOT NULL,
  codigo_empresa             NUMBER(5),
  indicador_tipo_comunicado  VARCHAR2(1),
  data_emissao               DATE,
  data_vencimento            DATE,
  valor_boleto               NUMBER(15,2),
  id_especie_cobranca        NUMBER(10),
  sequencial_titulo_gerado   NUMBER(15),
  numero_titulo              VARCHAR2(20),
  numero_titulo_banco        VARCHAR2(20),
  data_base                  DATE,
  -- The item's boleto as the boleto run stores it.
  nome_arquivo               VARCHAR2(200),
  boleto_impresso            BLOB,
  linha_digitavel            VARCHAR2(60),
  linha_instrucao_1          VARCHAR2(200),
  linha_instrucao_2          VARCHAR2(200),
  linha_instrucao_3          VARCHAR2(200),
  linha_instrucao_4          VARCHAR2(200),
  linha_instrucao_5          VARCHAR2(200),
  linha_instrucao_6          VARCHAR2(200),
  linha_instrucao_7          VARCHAR2(200),
  linha_instrucao_8          VARCHAR2(200),
  local_pagamento            VARCHAR2(70)
);

CREATE TABLE torka_fin.serasa_pefin_item_documento (
  id_serasa_pefin_item       NUMBER(15) NOT NULL,
  sequencial_titulo_receber  NUMBER(15) NOT NULL
);
