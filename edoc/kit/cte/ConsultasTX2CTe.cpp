// The kit-mode CT-e's TX2 queries, on the stand-in's CT-e view and tables.
#include "edoc/kit/cte/ConsultasTX2CTe.h"

namespace torka::edoc::kit::sql {

// Outside production every party's name is the homologation text, in layout 4.00 as in 3.00;
// the shipper's and receiver's stay null without CNPJ and CPF. The time zone of dhEmi_13 and the
// contingency's date and time of dhCont_602 are completed by the builder (kDatasCTe).
const char* const kTagsCTe = R"SQL(
SELECT CASE WHEN v.ver = 2 THEN '2.00' ELSE v.versao_modal END AS versao_2,
       'CTe' || v.chave_acesso AS id_3,
       v.emitente_uf_codigo_ibge AS cUF_5,
       v.cct AS cCT_6,
       v.cfop AS CFOP_7,
       v.cfop_descricao AS natOp_8,
       CASE WHEN v.ver = 2 THEN x.forma_pagamento END AS forpag_9,
       v.modelo_documento_fiscal AS mod_10,
       v.serie AS serie_11,
       v.numero_documento AS nCT_12,
       v.data_emissao_formatada AS dhEmi_13,
       v.tipo_impressao AS tpImp_14,
       v.forma_emissao AS tpEmis_15,
       v.chave_acesso_dv AS cDV_16,
       v.tipo_ambiente AS tpAmb_17,
       v.tipo_cte AS tpCTE_18,
       CASE WHEN v.ver = 3 AND v.tipo_cte = 1 THEN x.chave_acesso_complemento END AS chCTE_1414,
       v.processo_emissao_cte AS procEmi_19,
       v.processo_emissao_cte_versao AS verProc_20,
       CASE WHEN v.ver = 2 THEN x.chave_acesso_referenciado END AS RefCTE_21,
       v.emitente_cidade_codigo_ibge AS cMunEnv_672,
       v.emitente_cidade AS xMunEnv_673,
       v.emitente_uf AS UFEnv_674,
       v.modal AS modal_25,
       v.tipo_servico AS tpServ_26,
       v.cidade_ini_cmun AS cMunIni_27,
       v.cidade_ini_xmun AS xMunIni_28,
       v.cidade_ini_uf AS UFini_29,
       v.cidade_fim_cmun AS cMunFim_30,
       v.cidade_fim_xmun AS xMunFim_31,
       v.cidade_fim_uf AS UFFim_32,
       v.retira AS retira_33,
       CASE WHEN v.ver = 2 OR v.tomador_papel NOT BETWEEN 0 AND 4 THEN NULL WHEN NVL(CASE v.tomador_papel WHEN 0 THEN v.rem_naocontribuinte_icms WHEN 1 THEN v.exp_naocontribuinte_icms WHEN 2 THEN v.rec_naocontribuinte_icms WHEN 3 THEN v.dest_naocontribuinte_icms WHEN 4 THEN v.tom_naocontribuinte_icms END, 0) = 1 THEN '9' WHEN UPPER(TRIM(CASE v.tomador_papel WHEN 0 THEN v.remetente_inscricao_estadual WHEN 1 THEN v.expedidor_inscricao_estadual WHEN 2 THEN v.recebedor_inscricao_estadual WHEN 3 THEN v.destinatario_inscri_estadual WHEN 4 THEN v.tomador_inscricao_estadual END)) = 'ISENTO' THEN '2' ELSE '1' END AS indIEToma_1406,
       CASE WHEN v.tomador_papel BETWEEN 0 AND 3 THEN v.tomador_papel END AS toma_36,
       CASE WHEN v.tomador_papel = 4 THEN 4 END AS toma_38,
       CASE WHEN v.tomador_papel = 4 THEN x.tomador_cnpj END AS cnpj_39,
       CASE WHEN v.tomador_papel = 4 THEN x.tomador_cpf END AS cpf_40,
       CASE WHEN v.tomador_papel = 4 THEN v.tomador_inscricao_estadual END AS IE_41,
       CASE WHEN v.tomador_papel = 4 THEN x.tomador_razao_social END AS xNome_42,
       CASE WHEN v.tomador_papel = 4 THEN x.tomador_nome_fantasia END AS xFant_43,
       CASE WHEN v.tomador_papel = 4 THEN x.tomador_telefone END AS fone_44,
       CASE WHEN v.tomador_papel = 4 THEN x.tomador_logradouro END AS xlgr_46,
       CASE WHEN v.tomador_papel = 4 THEN x.tomador_numero END AS nro_47,
       CASE WHEN v.tomador_papel = 4 THEN x.tomador_complemento END AS xcpl_48,
       CASE WHEN v.tomador_papel = 4 THEN x.tomador_bairro END AS xBairro_49,
       CASE WHEN v.tomador_papel = 4 THEN x.tomador_cidade_codigo_ibge END AS cMun_50,
       CASE WHEN v.tomador_papel = 4 THEN x.tomador_cidade END AS xMun_51,
       CASE WHEN v.tomador_papel = 4 THEN x.tomador_cep END AS cep_52,
       CASE WHEN v.tomador_papel = 4 THEN x.tomador_uf END AS uf_53,
       CASE WHEN v.tomador_papel = 4 THEN x.tomador_pais_codigo_ibge END AS cPais_54,
       CASE WHEN v.tomador_papel = 4 THEN x.tomador_pais END AS xPais_55,
       CASE WHEN v.tomador_papel = 4 THEN x.tomador_email END AS Email_601,
       CASE WHEN c.contingencia_data IS NOT NULL THEN 'x' END AS dhCont_602,
       c.contingencia_justificativa AS xJust_603,
       c.observacoes_gerais AS xObs_87,
       v.emitente_cnpj AS cnpj_95,
       v.emitente_inscricao_estadual AS ie_96,
       CASE WHEN v.prod = 1 THEN v.emitente_razao_social ELSE 'CT-E EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL' END AS xNome_97,
       v.emitente_nome_fantasia AS xFant_98,
       v.emitente_logradouro AS xLgr_100,
       v.emitente_numero AS nro_101,
       x.emitente_complemento AS xCpl_102,
       v.emitente_bairro AS xBairro_103,
       v.emitente_cidade_codigo_ibge AS cMun_104,
       v.emitente_cidade AS xMun_105,
       v.emitente_cep AS cep_106,
       v.emitente_uf AS uf_107,
       v.emitente_fone AS fone_110,
       CASE WHEN v.ver = 4 THEN v.regime_tributario END AS CRT_1573,
       v.remetente_cnpj AS cnpj_112,
       v.remetente_cpf AS cpf_113,
       v.remetente_inscricao_estadual AS ie_114,
       CASE WHEN v.prod = 1 THEN v.remetente_razao_social ELSE 'CT-E EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL' END AS xNome_115,
       x.remetente_nome_fantasia AS xFant_116,
       x.remetente_fone AS fone_117,
       v.remetente_logradouro AS xLgr_119,
       v.remetente_numero AS nro_120,
       x.remetente_complemento AS xCpl_121,
       v.remetente_bairro AS xBairro_122,
       v.remetente_cidade_codigo_ibge AS cMun_123,
       v.remetente_cidade AS xMun_124,
       v.remetente_cep AS cep_125,
       v.remetente_uf AS uf_126,
       x.remetente_pais_codigo_ibge AS cPais_127,
       x.remetente_pais AS xPais_128,
       x.remetente_email AS email_604,
       x.expedidor_cnpj AS cnpj_165,
       x.expedidor_cpf AS cpf_166,
       v.expedidor_inscricao_estadual AS ie_167,
       CASE WHEN x.expedidor_cnpj IS NULL AND x.expedidor_cpf IS NULL THEN NULL ELSE CASE WHEN v.prod = 1 THEN x.expedidor_razao_social ELSE 'CT-E EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL' END END AS xNome_168,
       x.expedidor_fone AS fone_169,
       x.expedidor_endereco AS xLgr_171,
       x.expedidor_numero AS nro_172,
       x.expedidor_complemento AS xCpl_173,
       x.expedidor_bairro AS xBairro_174,
       x.expedidor_cidade_codigo_ibge AS cMun_175,
       x.expedidor_cidade AS xMun_176,
       x.expedidor_cep AS CEP_177,
       x.expedidor_uf AS UF_178,
       x.expedidor_pais_codigo_ibge AS cpais_179,
       x.expedidor_pais AS xPais_180,
       x.recebedor_cnpj AS cnpj_182,
       x.recebedor_cpf AS cpf_183,
       v.recebedor_inscricao_estadual AS ie_184,
       CASE WHEN x.recebedor_cnpj IS NULL AND x.recebedor_cpf IS NULL THEN NULL ELSE CASE WHEN v.prod = 1 THEN x.recebedor_razao_social ELSE 'CT-E EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL' END END AS xNome_185,
       x.recebedor_fone AS fone_186,
       x.recebedor_endereco AS xLgr_188,
       x.recebedor_numero AS nro_189,
       x.recebedor_complemento AS xCpl_190,
       x.recebedor_bairro AS xBairro_191,
       x.recebedor_cidade_codigo_ibge AS cMun_192,
       x.recebedor_cidade AS xMun_193,
       x.recebedor_cep AS CEP_194,
       x.recebedor_uf AS UF_195,
       x.recebedor_pais_codigo_ibge AS cpais_196,
       x.recebedor_pais AS xPais_197,
       v.destinatario_cnpj AS cnpj_199,
       v.destinatario_cpf AS cpf_200,
       v.destinatario_inscri_estadual AS ie_201,
       CASE WHEN v.prod = 1 THEN v.destinatario_razao_social ELSE 'CT-E EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL' END AS xNome_202,
       x.destinatario_fone AS fone_203,
       x.destinatario_isuf AS isuf_204,
       v.destinatario_logradouro AS xLgr_206,
       v.destinatario_numero AS nro_207,
       x.destinatario_complemento AS xCpl_208,
       v.destinatario_bairro AS xBairro_209,
       v.destinatario_cidade_cod_ibge AS cMun_210,
       v.destinatario_cidade AS xMun_211,
       v.destinatario_cep AS cep_212,
       v.destinatario_uf AS uf_213,
       x.destinatario_pais_codigo_ibge AS cPais_214,
       x.destinatario_pais AS xPais_215,
       x.destinatario_email AS email_608,
       CASE WHEN v.ver = 2 AND x.retirada_diferente = 1 THEN x.retirada_cnpj END AS cnpj_217,
       CASE WHEN v.ver = 2 AND x.retirada_diferente = 1 THEN x.retirada_razao_social END AS xNome_219,
       CASE WHEN v.ver = 2 AND x.retirada_diferente = 1 THEN x.retirada_endereco END AS xLgr_220,
       CASE WHEN v.ver = 2 AND x.retirada_diferente = 1 THEN x.retirada_numero END AS nro_221,
       CASE WHEN v.ver = 2 AND x.retirada_diferente = 1 THEN x.retirada_bairro END AS xBairro_223,
       CASE WHEN v.ver = 2 AND x.retirada_diferente = 1 THEN x.retirada_cidade_cod_ibge END AS cMun_224,
       CASE WHEN v.ver = 2 AND x.retirada_diferente = 1 THEN x.retirada_cidade END AS xMun_225,
       CASE WHEN v.ver = 2 AND x.retirada_diferente = 1 THEN x.retirada_uf END AS uf_226,
       TO_CHAR(v.valor_prestacao_servico_total, 'FM9999999999990.00') AS vTPrest_228,
       v.valor_prestacao_serv_receber AS vRec_229,
       CASE WHEN NVL(v.icms_simples_nacional, 0) <> 1 AND v.icms_cst IN ('00') THEN v.icms_cst END AS cst_609,
       CASE WHEN NVL(v.icms_simples_nacional, 0) <> 1 AND v.icms_cst IN ('00') THEN v.icms_base_calculo END AS vBC_610,
       CASE WHEN NVL(v.icms_simples_nacional, 0) <> 1 AND v.icms_cst IN ('00') THEN v.icms_aliquota END AS pICMS_611,
       CASE WHEN NVL(v.icms_simples_nacional, 0) <> 1 AND v.icms_cst IN ('00') THEN v.icms_valor END AS vICMS_612,
       CASE WHEN NVL(v.icms_simples_nacional, 0) <> 1 AND v.icms_cst IN ('20') THEN v.icms_cst END AS cst_613,
       CASE WHEN NVL(v.icms_simples_nacional, 0) <> 1 AND v.icms_cst IN ('20') THEN v.icms_aliquota_reducao END AS pRedBC_614,
       CASE WHEN NVL(v.icms_simples_nacional, 0) <> 1 AND v.icms_cst IN ('20') THEN v.icms_base_calculo END AS vBC_615,
       CASE WHEN NVL(v.icms_simples_nacional, 0) <> 1 AND v.icms_cst IN ('20') THEN v.icms_aliquota END AS pICMS_616,
       CASE WHEN NVL(v.icms_simples_nacional, 0) <> 1 AND v.icms_cst IN ('20') THEN v.icms_valor END AS vICMS_617,
       CASE WHEN NVL(v.icms_simples_nacional, 0) <> 1 AND v.icms_cst IN ('20') AND v.ver <> 2 THEN v.valor_desoneracao_icms END AS vICMSDeson_522,
       CASE WHEN NVL(v.icms_simples_nacional, 0) <> 1 AND v.icms_cst IN ('20') AND v.ver <> 2 THEN v.codigo_beneficio_icms END AS cBenef_523,
       CASE WHEN NVL(v.icms_simples_nacional, 0) <> 1 AND v.icms_cst IN ('40','41','51') THEN v.icms_cst END AS cst_618,
       CASE WHEN NVL(v.icms_simples_nacional, 0) <> 1 AND v.icms_cst IN ('40','41','45','51') AND v.ver <> 2 THEN v.valor_desoneracao_icms END AS vICMSDeson_524,
       CASE WHEN NVL(v.icms_simples_nacional, 0) <> 1 AND v.icms_cst IN ('40','41','45','51') AND v.ver <> 2 THEN v.codigo_beneficio_icms END AS cBenef_525,
       CASE WHEN NVL(v.icms_simples_nacional, 0) <> 1 AND v.icms_cst IN ('60') THEN v.icms_cst END AS cst_619,
       CASE WHEN NVL(v.icms_simples_nacional, 0) <> 1 AND v.icms_cst IN ('60') THEN v.icms_base_calculo END AS vBCSTRet_620,
       CASE WHEN NVL(v.icms_simples_nacional, 0) <> 1 AND v.icms_cst IN ('60') THEN v.icms_valor END AS vICMSSTRet_621,
       CASE WHEN NVL(v.icms_simples_nacional, 0) <> 1 AND v.icms_cst IN ('60') THEN v.icms_aliquota END AS pICMSSTRet_622,
       CASE WHEN NVL(v.icms_simples_nacional, 0) <> 1 AND v.icms_cst IN ('60') AND v.ver <> 2 THEN v.valor_desoneracao_icms END AS vICMSDeson_526,
       CASE WHEN NVL(v.icms_simples_nacional, 0) <> 1 AND v.icms_cst IN ('60') AND v.ver <> 2 THEN v.codigo_beneficio_icms END AS cBenef_527,
       CASE WHEN NVL(v.icms_simples_nacional, 0) <> 1 AND v.icms_cst IN ('90') AND v.cidade_ini_uf = v.emitente_uf THEN v.icms_cst END AS cst_624,
       CASE WHEN NVL(v.icms_simples_nacional, 0) <> 1 AND v.icms_cst IN ('90') AND v.cidade_ini_uf = v.emitente_uf THEN v.icms_aliquota_reducao END AS pRedBC_625,
       CASE WHEN NVL(v.icms_simples_nacional, 0) <> 1 AND v.icms_cst IN ('90') AND v.cidade_ini_uf = v.emitente_uf THEN v.icms_base_calculo END AS vBC_626,
       CASE WHEN NVL(v.icms_simples_nacional, 0) <> 1 AND v.icms_cst IN ('90') AND v.cidade_ini_uf = v.emitente_uf THEN v.icms_aliquota END AS pICMS_627,
       CASE WHEN NVL(v.icms_simples_nacional, 0) <> 1 AND v.icms_cst IN ('90') AND v.cidade_ini_uf = v.emitente_uf THEN v.icms_valor END AS vICMS_628,
       CASE WHEN NVL(v.icms_simples_nacional, 0) <> 1 AND v.icms_cst IN ('90') AND v.cidade_ini_uf = v.emitente_uf AND v.ver <> 2 THEN v.valor_desoneracao_icms END AS vICMSDeson_528,
       CASE WHEN NVL(v.icms_simples_nacional, 0) <> 1 AND v.icms_cst IN ('90') AND v.cidade_ini_uf = v.emitente_uf AND v.ver <> 2 THEN v.codigo_beneficio_icms END AS cBenef_529,
       CASE WHEN NVL(v.icms_simples_nacional, 0) <> 1 AND v.icms_cst IN ('90') AND NVL(v.cidade_ini_uf, '-') <> NVL(v.emitente_uf, '-') THEN v.icms_cst END AS cst_630,
       CASE WHEN NVL(v.icms_simples_nacional, 0) <> 1 AND v.icms_cst IN ('90') AND NVL(v.cidade_ini_uf, '-') <> NVL(v.emitente_uf, '-') THEN v.icms_aliquota_reducao END AS pRedBCOutraUF_631,
       CASE WHEN NVL(v.icms_simples_nacional, 0) <> 1 AND v.icms_cst IN ('90') AND NVL(v.cidade_ini_uf, '-') <> NVL(v.emitente_uf, '-') THEN v.icms_base_calculo END AS vBCOutraUF_632,
       CASE WHEN NVL(v.icms_simples_nacional, 0) <> 1 AND v.icms_cst IN ('90') AND NVL(v.cidade_ini_uf, '-') <> NVL(v.emitente_uf, '-') THEN v.icms_aliquota END AS pICMSOutraUF_633,
       CASE WHEN NVL(v.icms_simples_nacional, 0) <> 1 AND v.icms_cst IN ('90') AND NVL(v.cidade_ini_uf, '-') <> NVL(v.emitente_uf, '-') THEN v.icms_valor END AS vICMSOutraUF_634,
       CASE WHEN NVL(v.icms_simples_nacional, 0) <> 1 AND v.icms_cst IN ('90') AND NVL(v.cidade_ini_uf, '-') <> NVL(v.emitente_uf, '-') AND v.ver <> 2 THEN v.valor_desoneracao_icms END AS vICMSDeson_530,
       CASE WHEN NVL(v.icms_simples_nacional, 0) <> 1 AND v.icms_cst IN ('90') AND NVL(v.cidade_ini_uf, '-') <> NVL(v.emitente_uf, '-') AND v.ver <> 2 THEN v.codigo_beneficio_icms END AS cBenef_531,
       CASE WHEN v.icms_simples_nacional = 1 THEN 1 END AS indSN_635,
       x.observacoes_fisco AS infAdFisco_267,
       CASE WHEN v.tipo_cte IN (0, 3) THEN v.valor_total_carga END AS vCarga_671,
       CASE WHEN v.tipo_cte IN (0, 3) THEN v.produto_predominante END AS proPred_271,
       CASE WHEN v.tipo_cte IN (0, 3) THEN v.versao_modal END AS versaoModal_636,
       CASE WHEN v.tipo_cte IN (0, 3) THEN v.numero_documento END AS nfat_637,
       CASE WHEN v.tipo_cte IN (0, 3) THEN TO_CHAR(v.valor_prestacao_servico_total, 'FM9999999999990.00') END AS vOrig_638,
       NULL AS vDesc_639,
       CASE WHEN v.tipo_cte IN (0, 3) THEN TO_CHAR(v.valor_prestacao_servico_total, 'FM9999999999990.00') END AS vLiq_640,
       CASE WHEN v.tipo_cte = 3 THEN x.ctesub_ch_acesso_cte_original END AS chcte_452,
       CASE WHEN v.ver = 4 AND v.tipo_cte = 3 AND EXISTS (SELECT 1 FROM torka_fis.v_cte s WHERE s.id_cte = x.id_cte_substituido AND (NVL(s.tomador_papel, 0) <> NVL(v.tomador_papel, 0) OR NVL(s.tomador_id_entidade, 0) <> NVL(v.tomador_id_entidade, 0))) THEN 1 END AS indAlteraToma_1412,
       CASE WHEN v.tipo_cte = 3 AND x.ctesub_tomador_icms = 1 AND x.ctesub_chv_nfe_emitido_tomador = 1 THEN x.ctesub_ch_acesso_nfe END AS refNFe_454,
       CASE WHEN v.ver <> 4 AND v.tipo_cte = 3 AND x.ctesub_tomador_icms = 1 AND x.ctesub_chv_cte_emitido_tomador = 1 THEN x.ctesub_ch_acesso_cte END AS refCTe_463,
       CASE WHEN v.tipo_cte = 3 AND x.ctesub_tomador_icms = 1 AND x.ctesub_inf_nfe_cte_tomador = 1 THEN x.ctesub_cnpj END AS cnpj_456,
       CASE WHEN v.tipo_cte = 3 AND x.ctesub_tomador_icms = 1 AND x.ctesub_inf_nfe_cte_tomador = 1 THEN x.ctesub_modelo_documento END AS mod_457,
       CASE WHEN v.tipo_cte = 3 AND x.ctesub_tomador_icms = 1 AND x.ctesub_inf_nfe_cte_tomador = 1 THEN x.ctesub_serie END AS serie_458,
       CASE WHEN v.tipo_cte = 3 AND x.ctesub_tomador_icms = 1 AND x.ctesub_inf_nfe_cte_tomador = 1 THEN x.ctesub_numero_documento END AS nro_460,
       CASE WHEN v.tipo_cte = 3 AND x.ctesub_tomador_icms = 1 AND x.ctesub_inf_nfe_cte_tomador = 1 THEN x.ctesub_valor_documento END AS valor_461,
       CASE WHEN v.tipo_cte = 3 AND x.ctesub_tomador_icms = 1 AND x.ctesub_inf_nfe_cte_tomador = 1 THEN TO_CHAR(x.ctesub_data_emissao, 'YYYY-MM-DD') END AS dEmi_462,
       CASE WHEN v.ver = 2 AND v.tipo_cte = 3 AND x.ctesub_tomador_icms = 0 THEN x.ctesub_ch_acesso_anulacao END AS refCTeAnu_465,
       CASE WHEN v.ver <> 4 AND v.tipo_cte = 2 THEN x.cteanu_ch_acesso_anulada END AS chCTe_509,
       CASE WHEN v.ver <> 4 AND v.tipo_cte = 2 THEN x.cteanu_data_declara_nao_icms END AS dEmi_510,
       CASE WHEN v.tipo_cte IN (0, 3) THEN v.mrodo_rntrc END AS rntrc_305,
       CASE WHEN v.ver = 2 AND v.tipo_cte IN (0, 3) THEN x.mrodo_data_previsao_entrega END AS dPrev_306,
       CASE WHEN v.ver = 2 AND v.tipo_cte IN (0, 3) THEN x.mrodo_lotacao END AS lota_307,
       CASE WHEN v.ver = 2 THEN x.registro_ciot END AS CIOT_1001,
       x.mrodo_motorista_nome AS xNome_354,
       x.mrodo_cpf AS cpf_355,
       CASE WHEN v.ver = 2 THEN x.chave_acesso_complemento END AS chave_467,
       CASE WHEN TO_NUMBER(NVL(x.difa_aliquota_uf_destino, '0')) > 0 THEN x.difa_base_calc_uf_destino END AS vBCUFFim_676,
       CASE WHEN TO_NUMBER(NVL(x.difa_aliquota_uf_destino, '0')) > 0 THEN x.difa_aliquota_uf_destino END AS pICMSUFFim_677,
       CASE WHEN TO_NUMBER(NVL(x.difa_aliquota_uf_destino, '0')) > 0 THEN x.difa_aliquota_interestadual END AS pICMSInter_678,
       CASE WHEN TO_NUMBER(NVL(x.difa_aliquota_uf_destino, '0')) > 0 THEN x.difa_percentual_partilha END AS pICMSInterPart_679,
       CASE WHEN TO_NUMBER(NVL(x.difa_aliquota_uf_destino, '0')) > 0 THEN x.difa_valor_icms_uf_destino END AS vICMSUFFim_680,
       CASE WHEN TO_NUMBER(NVL(x.difa_aliquota_uf_destino, '0')) > 0 THEN x.difa_valor_icms_uf_inicio END AS vICMSUFIni_681,
       CASE WHEN TO_NUMBER(NVL(x.difa_aliquota_uf_destino, '0')) > 0 THEN x.difa_percentual_combate_pobre END AS pFCPUFFim_682,
       CASE WHEN TO_NUMBER(NVL(x.difa_aliquota_uf_destino, '0')) > 0 THEN x.difa_valor_combate_pobreza END AS vFCPUFFim_683,
       p.cnpj_resp_tecnico AS CNPJ_471,
       p.nome_resp_tecnico AS xContato_472,
       p.email_resp_tecnico AS email_473,
       p.fone_resp_tecnico AS fone_474,
       CASE WHEN NVL(p.envia_hash_resp_tecnico, 0) = 1 THEN p.id_csrt_resp_tecnico END AS idCSRT_475,
       CASE WHEN NVL(p.envia_hash_resp_tecnico, 0) = 1 THEN :hashCSRT END AS hashCSRT_476,
       v.id_cte AS id_cte
  FROM (SELECT v0.*, CASE WHEN TRIM(v0.versao_modal) = '4.00' THEN 4 WHEN TRIM(v0.versao_modal) = '3.00' THEN 3 ELSE 2 END AS ver,
               CASE WHEN v0.tipo_ambiente = 1 THEN 1 ELSE 0 END AS prod
          FROM torka_fis.v_cte v0 WHERE v0.id_cte = :id_cte) v
  LEFT JOIN torka_fis.cte_leiaute_complementar x ON x.id_cte = v.id_cte
  LEFT JOIN torka_fis.cte c ON c.id_cte = v.id_cte
  LEFT JOIN torka_nfe.parametros p ON p.codigo_empresa = v.codigo_empresa
)SQL";

// dhEmi_13 and dhCont_602 as the layout writes them: the emission's and the contingency's date
// and time, each followed by the time zone in 3.00 and 4.00. Joined here rather than in the
// main statement, so no database reads the joined ISO text back as a date of its own format.
const char* const kDatasCTe = R"SQL(
SELECT v.data_emissao_formatada, TO_CHAR(c.contingencia_data, 'YYYY-MM-DD'), TO_CHAR(c.contingencia_data, 'HH24:MI:SS'),
       v.fuso_horario, CASE WHEN TRIM(v.versao_modal) IN ('3.00', '4.00') THEN 1 ELSE 0 END
  FROM torka_fis.v_cte v, torka_fis.cte c
 WHERE c.id_cte = v.id_cte AND v.id_cte = :id_cte
)SQL";

// Each row fills one of two column groups, chosen by modelo. A 55 gives only chave_156 and
// pin_157; a 1 or 4 gives the other columns, its model padded to '01' or '04'. The money masks
// keep a digit before the point and two after it, so 0.5 becomes '0.50' and a null stays null. A
// null tipo_servico is read as 0 and passes; without the NVL, NOT IN would be unknown and the row
// would drop out. tipo_cte has no such default, so a null there gives no rows. Ordering by
// id_cte_documento keeps the sequence the same on every run.
const char* const kTagsCTeInfNFe = R"SQL(
SELECT CASE WHEN d.modelo <> 55 THEN LPAD(d.modelo, 2, '0') END AS mod_605,
       CASE WHEN d.modelo <> 55 THEN d.serie END AS serie_132,
       CASE WHEN d.modelo <> 55 THEN d.numero END AS nDoc_133,
       CASE WHEN d.modelo <> 55 THEN TO_CHAR(d.data_emissao, 'YYYY-MM-DD') END AS dEmi_134,
       CASE WHEN d.modelo <> 55 THEN TO_CHAR(d.valor_base_calculo, 'FM9999999999990.00') END AS vBC_135,
       CASE WHEN d.modelo <> 55 THEN TO_CHAR(d.valor_icms, 'FM9999999999990.00') END AS vICMS_136,
       CASE WHEN d.modelo <> 55 THEN TO_CHAR(d.valor_base_calculo_st, 'FM9999999999990.00') END AS vBCST_137,
       CASE WHEN d.modelo <> 55 THEN TO_CHAR(d.valor_st, 'FM9999999999990.00') END AS vST_138,
       CASE WHEN d.modelo <> 55 THEN TO_CHAR(d.valor_produtos, 'FM9999999999990.00') END AS vProd_139,
       CASE WHEN d.modelo <> 55 THEN TO_CHAR(d.valor_nota, 'FM9999999999990.00') END AS vNF_140,
       CASE WHEN d.modelo <> 55 THEN d.codigo_natureza_operacao END AS nCFOP_141,
       CASE WHEN d.modelo = 55 THEN d.nfe_chave_acesso END AS chave_156,
       CASE WHEN d.modelo = 55 THEN d.nfe_pin END AS pin_157,
       d.id_cte_documento
  FROM torka_fis.cte_documento d, torka_fis.v_cte v
 WHERE v.id_cte = d.id_cte AND d.id_cte = :id_cte AND d.modelo IN (1, 4, 55)
   AND v.tipo_cte NOT IN (1, 2) AND NVL(v.tipo_servico, 0) NOT IN (3, 4)
 ORDER BY d.id_cte_documento
)SQL";

// Takes the models 0, 10 and 99 of the table kTagsCTeInfNFe reads for 1, 4 and 55. The two lists
// must stay disjoint, or one document would come back from both statements; a model in neither
// list comes back from neither. LPAD turns 0 into '00', while 10 and 99 stay as they are, and only
// 99 gets a description, null for the others. The filter on tipo_cte is looser than in
// kTagsCTeInfNFe: it shuts out 1 but lets 2 through. Both dates are written as year, month and
// day, and a missing one stays null.
const char* const kTagsCTeInfOutros = R"SQL(
SELECT LPAD(d.modelo, 2, '0') AS tpDoc_159,
       CASE WHEN d.modelo = 99 THEN 'Outros' END AS descOutros_160,
       d.numero AS nDoc_161,
       TO_CHAR(d.data_emissao, 'YYYY-MM-DD') AS dEmi_162,
       TO_CHAR(d.valor_documento, 'FM9999999999990.00') AS vDocFisc_163,
       TO_CHAR(d.data_previsao_entrega, 'YYYY-MM-DD') AS dPrev_801,
       d.id_cte_documento
  FROM torka_fis.cte_documento d, torka_fis.v_cte v
 WHERE v.id_cte = d.id_cte AND d.id_cte = :id_cte AND d.modelo IN (0, 10, 99)
   AND v.tipo_cte <> 1 AND NVL(v.tipo_servico, 0) NOT IN (3, 4)
 ORDER BY d.id_cte_documento
)SQL";

// The component's name is not on the service line: it is reached through the transport component's
// codigo_material and read from the material table. These are inner joins, so a line whose
// component or material is not found gives no row at all, rather than one without a name. The name
// is cut to its first 15 characters, so 'FRETE PESO EXCEDENTE' becomes 'FRETE PESO EXCE', and a
// value of 12.5 is written '12.50'. A CT-e with tipo_cte 1 gives nothing here; the components of
// its complements are read by kTagsCTeComplementoCompPrest.
const char* const kTagsCTeCompPrest = R"SQL(
SELECT SUBSTR(m.nome_material, 1, 15) AS xNome_231,
       TO_CHAR(s.valor, 'FM99999999999990.00') AS vComp_232,
       s.id_cte_servico_componente
  FROM torka_fis.cte_servico_componente s, torka_fis.cte_componente_transporte t, torka_mat.material m, torka_fis.v_cte v
 WHERE t.id_cte_componente_transporte = s.id_cte_componente_transporte AND m.codigo_material = t.codigo_material
   AND v.id_cte = s.id_cte AND s.id_cte = :id_cte AND v.tipo_cte <> 1
 ORDER BY s.id_cte_servico_componente
)SQL";

// The measure type comes first from v_cte_tipo_medida, looked up by the unit code, and falls back
// to the one stored on the cargo line when the view has no row for the unit or holds a null. As a
// scalar subquery it must find at most one row per unit; two would make the whole statement fail.
// Quantities keep four decimals, so 1500 is written '1500.0000' and 0.5 is '0.5000'. The limit to
// tipo_cte 0 and 3 is the one kTagsCTe puts on vCarga_671 and proPred_271, so the cargo's total
// and its lines appear for the same types.
const char* const kTagsCTeCarga = R"SQL(
SELECT g.codigo_unidade_medida AS cUnid_274,
       NVL((SELECT tm.tipo_medida FROM torka_fis.v_cte_tipo_medida tm WHERE tm.codigo_unidade_medida = g.codigo_unidade_medida),
           g.tipo_medida) AS tpMed_275,
       TO_CHAR(g.quantidade, 'FM999999999990.0000') AS qCarga_276,
       g.id_cte_carga
  FROM torka_fis.cte_carga g, torka_fis.v_cte v
 WHERE v.id_cte = g.id_cte AND g.id_cte = :id_cte AND v.tipo_cte IN (0, 3)
 ORDER BY g.id_cte_carga
)SQL";

// The insurers of the oldest layout; the stand-in holds no policy or registration number.
const char* const kTagsCTeSeguro = R"SQL(
SELECT s.responsavel_seguro AS respSeg_299,
       sg.nome AS xSeg_300,
       s.id_seguradora
  FROM torka_fis.cte_seguro s, torka_fis.seguradora sg, torka_fis.v_cte v
 WHERE sg.id_seguradora = s.id_seguradora AND v.id_cte = s.id_cte AND s.id_cte = :id_cte AND v.tipo_cte IN (0, 3)
   AND TRIM(v.versao_modal) NOT IN ('3.00', '4.00')
 ORDER BY s.id_seguradora
)SQL";

// DISTINCT reduces the previous documents to one row per issuer: three keys from the same issuer
// give one row, not three. It compares every selected column, so the same CNPJ stored with two
// spellings of the name gives two rows. For that reason the document's own id must not be added to
// the list, as it would bring back one row per document; id_cte does no harm, being the same on
// every row. There is no ORDER BY, so the order of the issuers is not fixed. Documents without an
// access key are left out before the grouping, so an issuer with only such documents does not
// appear.
const char* const kCTeDocAnteriorEmissor = R"SQL(
SELECT DISTINCT a.emissor_cnpj AS CNPJ_284, a.emissor_ie AS IE_286, a.emissor_uf AS UF_287, a.emissor_nome AS xNome_288,
       a.id_cte
  FROM torka_fis.cte_docanterior a, torka_fis.v_cte v
 WHERE v.id_cte = a.id_cte AND a.id_cte = :id_cte AND a.chave_acesso IS NOT NULL AND NVL(v.tipo_servico, 0) NOT IN (3, 4)
)SQL";

// Lists the access keys under the same conditions as kCTeDocAnteriorEmissor, so for one CT-e both
// statements return rows or neither does; a change to the conditions of one belongs in the other
// too. With documents 7, 8 and 9 stored and no key on 8, the result is the keys of 7 and 9, in
// that order. A null tipo_servico counts as 0 and is let through. Type 4 is left to
// kTagsCTeDocMultimodal, which reads the same table, and type 3 gets its previous documents from
// neither of them.
const char* const kCTeDocAnterior = R"SQL(
SELECT a.chave_acesso AS chCTe_1410, a.id_cte_docanterior
  FROM torka_fis.cte_docanterior a, torka_fis.v_cte v
 WHERE v.id_cte = a.id_cte AND a.id_cte = :id_cte AND a.chave_acesso IS NOT NULL AND NVL(v.tipo_servico, 0) NOT IN (3, 4)
 ORDER BY a.id_cte_docanterior
)SQL";

// Reads the same rows as kCTeDocAnterior but for tipo_servico 4 alone, and gives the key another
// column name. Because that statement shuts out 4, a CT-e's previous documents come back under one
// name or the other, never both; widening either condition would break this. No NVL is needed on
// the service type here: a null does not equal 4, so the row is dropped, which agrees with the
// other statement's reading of null as 0. Documents without an access key are skipped, and the
// rest follow the order of their ids.
const char* const kTagsCTeDocMultimodal = R"SQL(
SELECT a.chave_acesso AS ChCTeMultimodal_1415, a.id_cte_docanterior
  FROM torka_fis.cte_docanterior a, torka_fis.v_cte v
 WHERE v.id_cte = a.id_cte AND a.id_cte = :id_cte AND a.chave_acesso IS NOT NULL AND v.tipo_servico = 4
 ORDER BY a.id_cte_docanterior
)SQL";

// One row per complemented CT-e, and from layout 4 one more with the complemented key alone.
const char* const kTagsCTeComplemento = R"SQL(
SELECT chave_467, chCTE_1414, id_cte_complemento
  FROM (SELECT k.chave_acesso_complemento AS chave_467, NULL AS chCTE_1414, k.id_cte_complemento, 0 AS ordem
          FROM torka_fis.cte_complemento k, torka_fis.v_cte v
         WHERE v.id_cte = k.id_cte AND k.id_cte = :id_cte AND v.tipo_cte = 1
        UNION ALL
        SELECT NULL, x.chave_acesso_complemento, 0, 1
          FROM torka_fis.v_cte v, torka_fis.cte_leiaute_complementar x
         WHERE x.id_cte = v.id_cte AND v.id_cte = :id_cte AND v.tipo_cte = 1 AND SUBSTR(TRIM(v.versao_modal), 1, 1) >= '4')
 ORDER BY ordem, id_cte_complemento
)SQL";

// Unlike the other statements, this one is bound to a single complement and not to the CT-e:
// :id_cte_complemento is the id that kTagsCTeComplemento returns as its third column, so that
// statement has to be read first. The extra row it adds from layout 4 on carries a literal 0 there
// instead of a stored id. Nothing here checks the CT-e's type, as the restriction to tipo_cte 1 is
// made when the complements are listed. The numbers 471 and 472 also end CNPJ_471 and xContato_472
// in kTagsCTe, so a number alone does not identify a column; the full name does.
const char* const kTagsCTeComplementoCompPrest = R"SQL(
SELECT m.nome_material AS xNome_471,
       TO_CHAR(cc.valor, 'FM99999999999990.00') AS vComp_472,
       cc.id_cte_complemento_componente
  FROM torka_fis.cte_complemento_componente cc, torka_fis.cte_componente_transporte t, torka_mat.material m
 WHERE t.id_cte_componente_transporte = cc.id_cte_componente_transporte AND m.codigo_material = t.codigo_material
   AND cc.id_cte_complemento = :id_cte_complemento
 ORDER BY cc.id_cte_complemento_componente
)SQL";

// Both CNPJs are stripped of dots, slashes and hyphens, so '12.345.678/0001-90' goes out as
// '12345678000190', and one stored as bare digits passes unchanged. Nothing else is removed: a
// space inside the number would stay. Rows come back only when the layout is neither 3.00 nor
// 4.00; the TRIM is needed because a padded '4.00 ' would otherwise not match the list and would
// bring the tolls into a layout meant to go without them. A null layout makes NOT IN unknown and
// gives no rows. The CT-e must also be of tipo_cte 0 or 3.
const char* const kTagsCTeValePedagio = R"SQL(
SELECT REPLACE(REPLACE(REPLACE(p.cnpj_fornecedor, '.', ''), '/', ''), '-', '') AS CNPJForn_1002,
       p.numero_comprovante AS nCompra_1003,
       REPLACE(REPLACE(REPLACE(p.cnpj_pagador, '.', ''), '/', ''), '-', '') AS CNPJPg_1004,
       p.id_cte_vale_pedagio
  FROM torka_fis.cte_vale_pedagio p, torka_fis.v_cte v
 WHERE v.id_cte = p.id_cte AND p.id_cte = :id_cte AND v.tipo_cte IN (0, 3) AND TRIM(v.versao_modal) NOT IN ('3.00', '4.00')
 ORDER BY p.id_cte_vale_pedagio
)SQL";

// The oldest layout writes the vehicle; 3.00 and 4.00 only its plate as a contributor remark.
// The stand-in holds no other owner's data.
const char* const kTagsCTeVeiculos = R"SQL(
SELECT CASE WHEN ver = 2 THEN codigo_equipamento END AS cInt_332,
       CASE WHEN ver = 2 THEN LPAD(renavam, 9, '0') END AS renavam_333,
       CASE WHEN ver = 2 THEN placa END AS placa_334,
       CASE WHEN ver = 2 THEN NVL(tara, 0) END AS tara_335,
       CASE WHEN ver = 2 THEN NVL(capacidade_kg, 0) END AS capKG_336,
       CASE WHEN ver = 2 THEN NVL(capacidade_m3, 0) END AS capM3_337,
       CASE WHEN ver = 2 THEN tipo_propriedade_veiculo END AS tpProp_338,
       CASE WHEN ver = 2 THEN tpveic END AS tpVeic_339,
       CASE WHEN ver = 2 THEN NVL(tipo_rodado, '00') END AS tpRod_340,
       CASE WHEN ver = 2 THEN NVL(tipo_carroceria, '00') END AS tpCar_341,
       CASE WHEN ver = 2 THEN uf END AS uf_342,
       CASE WHEN ver <> 2 THEN 'PLACA' END AS xCampo_89,
       CASE WHEN ver <> 2 THEN placa END AS xTexto_90,
       id_cte_veiculo
  FROM (SELECT e.*, CASE WHEN TRIM(v.versao_modal) = '4.00' THEN 4 WHEN TRIM(v.versao_modal) = '3.00' THEN 3 ELSE 2 END AS ver,
               CASE WHEN NVL(e.tipo_rodado, '00') = '00' THEN 1 ELSE 0 END AS tpveic
          FROM torka_fis.cte_veiculo e, torka_fis.v_cte v
         WHERE v.id_cte = e.id_cte AND e.id_cte = :id_cte AND v.tipo_cte IN (0, 3))
 ORDER BY tpveic DESC, id_cte_veiculo
)SQL";

// The inner query works out ver once so that the outer columns can all test it; a layout other
// than 3.00 or 4.00, null included, counts as 2. Layout 2 gets the driver's name and CPF, the
// later ones a remark labelled 'MOTORISTA' with the name as its text, under the same xCampo_89 and
// xTexto_90 that kTagsCTeVeiculos uses for the plate. The CPF loses dots, hyphens and spaces
// before LPAD fills it to 11 digits, so '123.456.789-0' becomes '01234567890'. Cleaning must come
// first: LPAD also cuts longer text to 11 characters, and punctuation left in would cost digits at
// the end.
const char* const kTagsCTeMotoristas = R"SQL(
SELECT CASE WHEN ver = 2 THEN nome END AS xNome_354,
       CASE WHEN ver = 2 THEN LPAD(REPLACE(REPLACE(REPLACE(cpf, '.', ''), '-', ''), ' ', ''), 11, '0') END AS CPF_355,
       CASE WHEN ver <> 2 THEN 'MOTORISTA' END AS xCampo_89,
       CASE WHEN ver <> 2 THEN nome END AS xTexto_90,
       id_cte_motorista
  FROM (SELECT m.*, CASE WHEN TRIM(v.versao_modal) = '4.00' THEN 4 WHEN TRIM(v.versao_modal) = '3.00' THEN 3 ELSE 2 END AS ver
          FROM torka_fis.cte_motorista m, torka_fis.v_cte v
         WHERE v.id_cte = m.id_cte AND m.id_cte = :id_cte AND v.tipo_cte IN (0, 3))
 ORDER BY id_cte_motorista
)SQL";

} // namespace torka::edoc::kit::sql
