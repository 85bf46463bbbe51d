-- TORKA_FIS: what the CT-e's TX2 reads besides torka_fis.cte (whose send columns are in
-- TORKA_NFE_gerenciador.sql): the layout row of each CT-e (its parties, route, taxes and
-- cargo, as the layout view gives them), the view the tag queries read, the vehicles, the
-- drivers and the previous documents, and the batch numbers of the CT-e sends.
CREATE TABLE torka_fis.cte_leiaute (
  id_cte                        NUMBER(15) NOT NULL PRIMARY KEY,
  emitente_uf_codigo_ibge       VARCHAR2(2),
  cct                           VARCHAR2(8),
  cfop                          VARCHAR2(4),
  cfop_descricao                VARCHAR2(60),
  modelo_documento_fiscal       VARCHAR2(2),
  data_emissao_formatada        VARCHAR2(19),
  fuso_horario                  VARCHAR2(6),
  tipo_impressao                NUMBER(1),
  chave_acesso_dv               NUMBER(1),
  tipo_ambiente                 NUMBER(1),
  processo_emissao_cte          NUMBER(1),
  processo_emissao_cte_versao   VARCHAR2(20),
  emitente_cidade_codigo_ibge   VARCHAR2(7),
  emitente_cidade               VARCHAR2(60),
  emitente_uf                   VARCHAR2(2),
  modal                         VARCHAR2(2),
  tipo_servico                  NUMBER(1),
  cidade_ini_cmun               VARCHAR2(7),
  cidade_ini_xmun               VARCHAR2(60),
  cidade_ini_uf                 VARCHAR2(2),
  cidade_fim_cmun               VARCHAR2(7),
  cidade_fim_xmun               VARCHAR2(60),
  cidade_fim_uf                 VARCHAR2(2),
  retira                        NUMBER(1),
  -- The payer's role (0 sender, 1 shipper, 2 receiver, 3 consignee, 4 other) and, per role,
  -- whether it does not pay ICMS and its state registration.
  tomador_papel                 NUMBER(1),
  tomador_id_entidade           NUMBER(10),
  rem_naocontribuinte_icms      NUMBER(1),
  exp_naocontribuinte_icms      NUMBER(1),
  rec_naocontribuinte_icms      NUMBER(1),
  dest_naocontribuinte_icms     NUMBER(1),
  tom_naocontribuinte_icms      NUMBER(1),
  expedidor_inscricao_estadual  VARCHAR2(20),
  recebedor_inscricao_estadual  VARCHAR2(20),
  tomador_inscricao_estadual    VARCHAR2(20),
  contingencia_data_formatada   VARCHAR2(19),
  emitente_cnpj                 VARCHAR2(14),
  emitente_inscricao_estadual   VARCHAR2(20),
  emitente_razao_social         VARCHAR2(60),
  emitente_nome_fantasia        VARCHAR2(60),
  emitente_logradouro           VARCHAR2(60),
  emitente_numero               VARCHAR2(10),
  emitente_bairro               VARCHAR2(60),
  emitente_cep                  VARCHAR2(8),
  emitente_fone                 VARCHAR2(14),
  regime_tributario             NUMBER(1),
  remetente_cnpj                VARCHAR2(14),
  remetente_cpf                 VARCHAR2(11),
  remetente_inscricao_estadual  VARCHAR2(20),
  remetente_razao_social        VARCHAR2(60),
  remetente_logradouro          VARCHAR2(60),
  remetente_numero              VARCHAR2(10),
  remetente_bairro              VARCHAR2(60),
  remetente_cidade_codigo_ibge  VARCHAR2(7),
  remetente_cidade              VARCHAR2(60),
  remetente_cep                 VARCHAR2(8),
  remetente_uf                  VARCHAR2(2),
  destinatario_cnpj             VARCHAR2(14),
  destinatario_cpf              VARCHAR2(11),
  destinatario_inscri_estadual  VARCHAR2(20),
  destinatario_razao_social     VARCHAR2(60),
  destinatario_logradouro       VARCHAR2(60),
  destinatario_numero           VARCHAR2(10),
  destinatario_bairro           VARCHAR2(60),
  destinatario_cidade_cod_ibge  VARCHAR2(7),
  destinatario_cidade           VARCHAR2(60),
  destinatario_cep              VARCHAR2(8),
  destinatario_uf               VARCHAR2(2),
  valor_prestacao_serv_receber  VARCHAR2(20),
  -- ICMS as the layout writes it (amounts already as text with a point).
  icms_simples_nacional         NUMBER(1),
  icms_cst                      VARCHAR2(2),
  icms_aliquota_reducao         VARCHAR2(20),
  icms_base_calculo             VARCHAR2(20),
  icms_aliquota                 VARCHAR2(20),
  icms_valor                    VARCHAR2(20),
  valor_desoneracao_icms        VARCHAR2(20),
  codigo_beneficio_icms         VARCHAR2(10),
  valor_total_carga             VARCHAR2(20),
  produto_predominante          VARCHAR2(60),
  mrodo_rntrc                   VARCHAR2(8)
);
CREATE VIEW torka_fis.v_cte AS
  SELECT c.id_cte, c.codigo_empresa, c.numero_documento, c.serie, c.chave_acesso, c.tipo_cte, c.versao_modal,
         c.forma_emissao, c.contingencia_justificativa, c.valor_prestacao_servico_total,
         -- the emission type of the layout and the key: EPEC, the screens' mode 2, is type 4
         CASE WHEN c.forma_emissao = 2 THEN 4 ELSE c.forma_emissao END AS tipo_emissao,
         l.emitente_uf_codigo_ibge, l.cct, l.cfop, l.cfop_descricao, l.modelo_documento_fiscal, l.data_emissao_formatada,
         l.fuso_horario, l.tipo_impressao,
         -- the check digit and the contingency moment follow the stored key and mode
         CASE WHEN LENGTH(TRIM(c.chave_acesso)) = 44 THEN TO_NUMBER(SUBSTR(TRIM(c.chave_acesso), 44, 1))
              ELSE l.chave_acesso_dv END AS chave_acesso_dv,
         l.tipo_ambiente, l.processo_emissao_cte,
         l.processo_emissao_cte_versao, l.emitente_cidade_codigo_ibge, l.emitente_cidade, l.emitente_uf, l.modal,
         l.tipo_servico, l.cidade_ini_cmun, l.cidade_ini_xmun, l.cidade_ini_uf, l.cidade_fim_cmun, l.cidade_fim_xmun,
         l.cidade_fim_uf, l.retira, l.tomador_papel, l.tomador_id_entidade, l.rem_naocontribuinte_icms, l.exp_naocontribuinte_icms,
         l.rec_naocontribuinte_icms, l.dest_naocontribuinte_icms, l.tom_naocontribuinte_icms,
         l.expedidor_inscricao_estadual, l.recebedor_inscricao_estadual, l.tomador_inscricao_estadual,
         CASE WHEN c.contingencia_data IS NOT NULL THEN
              TO_CHAR(c.contingencia_data, 'YYYY-MM-DD"T"HH24:MI:SS"' || NVL(l.fuso_horario, '-03:00') || '"') END
           AS contingencia_data_formatada,
         l.emitente_cnpj, l.emitente_inscricao_estadual, l.emitente_razao_social,
         l.emitente_nome_fantasia, l.emitente_logradouro, l.emitente_numero, l.emitente_bairro, l.emitente_cep,
         l.emitente_fone, l.regime_tributario, l.remetente_cnpj, l.remetente_cpf, l.remetente_inscricao_estadual,
         l.remetente_razao_social, l.remetente_logradouro, l.remetente_numero, l.remetente_bairro,
         l.remetente_cidade_codigo_ibge, l.remetente_cidade, l.remetente_cep, l.remetente_uf, l.destinatario_cnpj,
         l.destinatario_cpf, l.destinatario_inscri_estadual, l.destinatario_razao_social, l.destinatario_logradouro,
         l.destinatario_numero, l.destinatario_bairro, l.destinatario_cidade_cod_ibge, l.destinatario_cidade,
         l.destinatario_cep, l.destinatario_uf, l.valor_prestacao_serv_receber, l.icms_simples_nacional, l.icms_cst,
         l.icms_aliquota_reducao, l.icms_base_calculo, l.icms_aliquota, l.icms_valor, l.valor_desoneracao_icms,
         l.codigo_beneficio_icms, l.valor_total_carga, l.produto_predominante, l.mrodo_rntrc
    FROM torka_fis.cte c, torka_fis.cte_leiaute l
   WHERE l.id_cte = c.id_cte;
CREATE TABLE torka_fis.cte_veiculo (
  id_cte_veiculo                NUMBER(15) NOT NULL PRIMARY KEY,
  id_cte                        NUMBER(15) NOT NULL,
  codigo_equipamento            VARCHAR2(10),
  renavam                       VARCHAR2(11),
  placa                         VARCHAR2(7),
  tara                          NUMBER(6),
  capacidade_kg                 NUMBER(10),
  capacidade_m3                 NUMBER(3),
  tipo_propriedade_veiculo      VARCHAR2(1),
  tipo_rodado                   VARCHAR2(2),
  tipo_carroceria               VARCHAR2(2),
  uf                            VARCHAR2(2),
  -- The owner of a vehicle of another owner (tipo_propriedade_veiculo "T"): person type
  -- ("F" individual, "J" company), CPF or CNPJ, freight registry number, name, state
  -- registration and state.
  proprietario_tipo_pessoa      VARCHAR2(1),
  proprietario_cpf_cnpj         VARCHAR2(18),
  proprietario_rntrc            VARCHAR2(8),
  proprietario_nome             VARCHAR2(60),
  proprietario_ie               VARCHAR2(20),
  proprietario_uf               VARCHAR2(2)
);
CREATE INDEX torka_fis.cte_veiculo_cte ON torka_fis.cte_veiculo (id_cte);
CREATE TABLE torka_fis.cte_motorista (
  id_cte_motorista              NUMBER(15) NOT NULL PRIMARY KEY,
  id_cte                        NUMBER(15) NOT NULL,
  nome                          VARCHAR2(60),
  cpf                           VARCHAR2(14)
);
CREATE INDEX torka_fis.cte_motorista_cte ON torka_fis.cte_motorista (id_cte);
-- The previous documents of a CT-e without trip order, and who issued them.
CREATE TABLE torka_fis.cte_docanterior (
  id_cte_docanterior            NUMBER(15) NOT NULL PRIMARY KEY,
  id_cte                        NUMBER(15) NOT NULL,
  chave_acesso                  VARCHAR2(44),
  emissor_cnpj                  VARCHAR2(14),
  emissor_ie                    VARCHAR2(20),
  emissor_uf                    VARCHAR2(2),
  emissor_nome                  VARCHAR2(60)
);
CREATE INDEX torka_fis.cte_docanterior_cte ON torka_fis.cte_docanterior (id_cte);
-- The previous documents of a trip order (a row of torka_fis.cte_viagem_pedido), in the order
-- they were registered; a CT-e with a trip order takes its previous documents from here.
CREATE TABLE torka_fis.viagem_pedido_docanterior (
  id_viagem_pedido_docanterior  NUMBER(15) NOT NULL PRIMARY KEY,
  id_cte_viagem_pedido          NUMBER(15) NOT NULL,
  chave_acesso                  VARCHAR2(44)
);
CREATE INDEX torka_fis.viagem_pedido_docanterior_ped ON torka_fis.viagem_pedido_docanterior (id_cte_viagem_pedido);
CREATE SEQUENCE torka_fis.sq_cte_numero_lote START WITH 1 INCREMENT BY 1;
