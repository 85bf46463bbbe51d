-- TORKA_FIS: what the kit-mode CT-e's TX2 reads beyond the layout row of
-- TORKA_NFE_gerenciador_cte_provisorio.sql: the rest of each CT-e's layout row (the payer of
-- role 4, shipper, receiver, pickup place, substitution, annulment, road modal and the
-- interstate ICMS difference), its documents, service components, cargo quantities,
-- complemented CT-e with their components and toll vouchers, and the measure type per unit.
CREATE TABLE torka_fis.cte_leiaute_complementar (
  id_cte                          NUMBER(15) NOT NULL PRIMARY KEY,
  forma_pagamento                 NUMBER(1),
  chave_acesso_referenciado       VARCHAR2(44),
  chave_acesso_complemento        VARCHAR2(44),
  tomador_cnpj                    VARCHAR2(14),
  tomador_cpf                     VARCHAR2(11),
  tomador_razao_social            VARCHAR2(60),
  tomador_nome_fantasia           VARCHAR2(60),
  tomador_telefone                VARCHAR2(14),
  tomador_logradouro              VARCHAR2(60),
  tomador_numero                  VARCHAR2(10),
  tomador_complemento             VARCHAR2(60),
  tomador_bairro                  VARCHAR2(60),
  tomador_cidade_codigo_ibge      VARCHAR2(7),
  tomador_cidade                  VARCHAR2(60),
  tomador_cep                     VARCHAR2(8),
  tomador_uf                      VARCHAR2(2),
  tomador_pais_codigo_ibge        VARCHAR2(4),
  tomador_pais                    VARCHAR2(60),
  tomador_email                   VARCHAR2(60),
  emitente_complemento            VARCHAR2(60),
  remetente_nome_fantasia         VARCHAR2(60),
  remetente_fone                  VARCHAR2(14),
  remetente_complemento           VARCHAR2(60),
  remetente_pais_codigo_ibge      VARCHAR2(4),
  remetente_pais                  VARCHAR2(60),
  remetente_email                 VARCHAR2(60),
  expedidor_cnpj                  VARCHAR2(14),
  expedidor_cpf                   VARCHAR2(11),
  expedidor_razao_social          VARCHAR2(60),
  expedidor_fone                  VARCHAR2(14),
  expedidor_endereco              VARCHAR2(60),
  expedidor_numero                VARCHAR2(10),
  expedidor_complemento           VARCHAR2(60),
  expedidor_bairro                VARCHAR2(60),
  expedidor_cidade_codigo_ibge    VARCHAR2(7),
  expedidor_cidade                VARCHAR2(60),
  expedidor_cep                   VARCHAR2(8),
  expedidor_uf                    VARCHAR2(2),
  expedidor_pais_codigo_ibge      VARCHAR2(4),
  expedidor_pais                  VARCHAR2(60),
  recebedor_cnpj                  VARCHAR2(14),
  recebedor_cpf                   VARCHAR2(11),
  recebedor_razao_social          VARCHAR2(60),
  recebedor_fone                  VARCHAR2(14),
  recebedor_endereco              VARCHAR2(60),
  recebedor_numero                VARCHAR2(10),
  recebedor_complemento           VARCHAR2(60),
  recebedor_bairro                VARCHAR2(60),
  recebedor_cidade_codigo_ibge    VARCHAR2(7),
  recebedor_cidade                VARCHAR2(60),
  recebedor_cep                   VARCHAR2(8),
  recebedor_uf                    VARCHAR2(2),
  recebedor_pais_codigo_ibge      VARCHAR2(4),
  recebedor_pais                  VARCHAR2(60),
  destinatario_fone               VARCHAR2(14),
  destinatario_isuf               VARCHAR2(9),
  destinatario_complemento        VARCHAR2(60),
  destinatario_pais_codigo_ibge   VARCHAR2(4),
  destinatario_pais               VARCHAR2(60),
  destinatario_email              VARCHAR2(60),
  -- The pickup place of the oldest layout, written when retirada_diferente is 1.
  retirada_diferente              NUMBER(1),
  retirada_cnpj                   VARCHAR2(14),
  retirada_razao_social           VARCHAR2(60),
  retirada_endereco               VARCHAR2(60),
  retirada_numero                 VARCHAR2(10),
  retirada_bairro                 VARCHAR2(60),
  retirada_cidade_cod_ibge        VARCHAR2(7),
  retirada_cidade                 VARCHAR2(60),
  retirada_uf                     VARCHAR2(2),
  observacoes_fisco               VARCHAR2(2000),
  -- A substitute CT-e (tipo_cte 3): the substituted one and what the payer issued.
  id_cte_substituido              NUMBER(15),
  ctesub_ch_acesso_cte_original   VARCHAR2(44),
  ctesub_tomador_icms             NUMBER(1),
  ctesub_chv_nfe_emitido_tomador  NUMBER(1),
  ctesub_ch_acesso_nfe            VARCHAR2(44),
  ctesub_chv_cte_emitido_tomador  NUMBER(1),
  ctesub_ch_acesso_cte            VARCHAR2(44),
  ctesub_inf_nfe_cte_tomador      NUMBER(1),
  ctesub_cnpj                     VARCHAR2(14),
  ctesub_modelo_documento         VARCHAR2(2),
  ctesub_serie                    VARCHAR2(3),
  ctesub_numero_documento         VARCHAR2(9),
  ctesub_valor_documento          VARCHAR2(20),
  ctesub_data_emissao             DATE,
  ctesub_ch_acesso_anulacao       VARCHAR2(44),
  -- An annulment CT-e (tipo_cte 2).
  cteanu_ch_acesso_anulada        VARCHAR2(44),
  cteanu_data_declara_nao_icms    VARCHAR2(10),
  mrodo_data_previsao_entrega     VARCHAR2(10),
  mrodo_lotacao                   NUMBER(1),
  registro_ciot                   VARCHAR2(12),
  mrodo_motorista_nome            VARCHAR2(60),
  mrodo_cpf                       VARCHAR2(11),
  -- The interstate ICMS difference; the rates as text with a point.
  difa_base_calc_uf_destino       VARCHAR2(20),
  difa_aliquota_uf_destino        VARCHAR2(20),
  difa_aliquota_interestadual     VARCHAR2(20),
  difa_percentual_partilha        VARCHAR2(20),
  difa_valor_icms_uf_destino      VARCHAR2(20),
  difa_valor_icms_uf_inicio       VARCHAR2(20),
  difa_percentual_combate_pobre   VARCHAR2(20),
  difa_valor_combate_pobreza      VARCHAR2(20)
);
-- The documents a CT-e carries: models 1, 4 and 55 (fiscal notes), 0, 10 and 99 (others).
CREATE TABLE torka_fis.cte_documento (
  id_cte_documento          NUMBER(15) NOT NULL PRIMARY KEY,
  id_cte                    NUMBER(15) NOT NULL,
  modelo                    NUMBER(2),
  serie                     VARCHAR2(3),
  numero                    VARCHAR2(20),
  data_emissao              DATE,
  valor_base_calculo        NUMBER(15,2),
  valor_icms                NUMBER(15,2),
  valor_base_calculo_st     NUMBER(15,2),
  valor_st                  NUMBER(15,2),
  valor_produtos            NUMBER(15,2),
  valor_nota                NUMBER(15,2),
  codigo_natureza_operacao  VARCHAR2(4),
  nfe_chave_acesso          VARCHAR2(44),
  nfe_pin                   VARCHAR2(9),
  valor_documento           NUMBER(15,2),
  data_previsao_entrega     DATE
);
CREATE INDEX torka_fis.cte_documento_cte ON torka_fis.cte_documento (id_cte);
-- The transport components (a material each) and their values on a CT-e.
CREATE TABLE torka_fis.cte_componente_transporte (
  id_cte_componente_transporte  NUMBER(10) NOT NULL PRIMARY KEY,
  codigo_material               NUMBER(10)
);
CREATE TABLE torka_fis.cte_servico_componente (
  id_cte_servico_componente     NUMBER(15) NOT NULL PRIMARY KEY,
  id_cte                        NUMBER(15) NOT NULL,
  id_cte_componente_transporte  NUMBER(10) NOT NULL,
  valor                         NUMBER(15,2)
);
CREATE INDEX torka_fis.cte_servico_componente_cte ON torka_fis.cte_servico_componente (id_cte);
CREATE TABLE torka_fis.cte_carga (
  id_cte_carga           NUMBER(15) NOT NULL PRIMARY KEY,
  id_cte                 NUMBER(15) NOT NULL,
  codigo_unidade_medida  VARCHAR2(2),
  tipo_medida            VARCHAR2(20),
  quantidade             NUMBER(15,4)
);
CREATE INDEX torka_fis.cte_carga_cte ON torka_fis.cte_carga (id_cte);
-- The measure type the layout names for a unit code (PESO BRUTO, UNIDADES ...).
CREATE TABLE torka_fis.cte_tipo_medida_unidade (
  codigo_unidade_medida  VARCHAR2(2) NOT NULL PRIMARY KEY,
  tipo_medida            VARCHAR2(20)
);
CREATE VIEW torka_fis.v_cte_tipo_medida AS
  SELECT codigo_unidade_medida, tipo_medida FROM torka_fis.cte_tipo_medida_unidade;
-- The CT-e a complement CT-e (tipo_cte 1) complements, and the components of each.
CREATE TABLE torka_fis.cte_complemento (
  id_cte_complemento        NUMBER(15) NOT NULL PRIMARY KEY,
  id_cte                    NUMBER(15) NOT NULL,
  chave_acesso_complemento  VARCHAR2(44)
);
CREATE INDEX torka_fis.cte_complemento_cte ON torka_fis.cte_complemento (id_cte);
CREATE TABLE torka_fis.cte_complemento_componente (
  id_cte_complemento_componente  NUMBER(15) NOT NULL PRIMARY KEY,
  id_cte_complemento             NUMBER(15) NOT NULL,
  id_cte_componente_transporte   NUMBER(10) NOT NULL,
  valor                          NUMBER(15,2)
);
CREATE TABLE torka_fis.cte_vale_pedagio (
  id_cte_vale_pedagio  NUMBER(15) NOT NULL PRIMARY KEY,
  id_cte               NUMBER(15) NOT NULL,
  cnpj_fornecedor      VARCHAR2(18),
  numero_comprovante   VARCHAR2(20),
  cnpj_pagador         VARCHAR2(18)
);
CREATE INDEX torka_fis.cte_vale_pedagio_cte ON torka_fis.cte_vale_pedagio (id_cte);
