#include "edoc/frame/sat/ConsultasSAT.h"

namespace torka::edoc::sat {

// The customer's address of a coupon (alias c): the rural property's when the coupon has
// one, else the customer's; each with its postal code's town.
#define TORKA_SAT_ENDERECO                                                                          \
    "LEFT JOIN torka_pdv.cliente cl ON cl.sequencial_cliente = c.sequencial_cliente "                      \
    "LEFT JOIN torka_pdv.cep ccl ON ccl.cep = cl.cep "                                             \
    "LEFT JOIN torka_pdv.cidade mcl ON mcl.codigo_cidade = ccl.codigo_cidade "                     \
    "LEFT JOIN torka_pdv.propriedade_rural pr ON pr.sequencial_propriedade = c.sequencial_propriedade " \
    "LEFT JOIN torka_pdv.cep cpr ON cpr.cep = pr.cep "                                             \
    "LEFT JOIN torka_pdv.cidade mpr ON mpr.codigo_cidade = cpr.codigo_cidade "

#define TORKA_SAT_DA_PROPRIEDADE(campo_pr, campo_cl) \
    "CASE WHEN c.sequencial_propriedade IS NOT NULL THEN " campo_pr " ELSE " campo_cl " END"

#define TORKA_SAT_CLI_END TORKA_SAT_DA_PROPRIEDADE("pr.endereco", "cl.endereco")
#define TORKA_SAT_CLI_NUMERO TORKA_SAT_DA_PROPRIEDADE("pr.numero", "cl.numero")
#define TORKA_SAT_CLI_BAIRRO TORKA_SAT_DA_PROPRIEDADE("pr.bairro", "cl.bairro")
#define TORKA_SAT_CLI_MUNI TORKA_SAT_DA_PROPRIEDADE("INITCAP(mpr.nome)", "INITCAP(mcl.nome)")
#define TORKA_SAT_CLI_UF TORKA_SAT_DA_PROPRIEDADE("mpr.uf", "mcl.uf")

#define TORKA_SAT_VALOR(expr) "TO_CHAR(" expr ", 'FM999999999990.00')"
// The approximate taxes when positive, else the total taxes.
#define TORKA_SAT_TRIBUTOS(t)                                                                     \
    "CASE WHEN NVL(" t ".valor_tributos_aproximados, 0) > 0 THEN " t ".valor_tributos_aproximados " \
    "ELSE NVL(" t ".valor_tributos, 0) END"

const char* const kSqlCupomPDV =
    "SELECT p.sequencial_pdv, p.nfce_impressora, p.sat_serie, p.sat_porta, p.sat_ip, p.sat_versao, p.sat_sign_ac, "
    "p.forma_impressao, c.numero_cupom, c.chave_acesso, c.situacao, c.criacao_user, c.tipo_emissao_nfce, "
    "pa.sat_delimitador, pa.cnpj_software_house, pe.sat_id_modelo_documento, "
    "CASE WHEN c.cpf = '00000000000' THEN 0 ELSE 1 END informado_cliente, " TORKA_SAT_CLI_END " cli_end, "
    TORKA_SAT_CLI_BAIRRO " cli_bairro, " TORKA_SAT_CLI_MUNI " cli_muni, " TORKA_SAT_CLI_UF " cli_uf "
    "FROM torka_pdv.cupom c JOIN torka_pdv.pdv p ON p.sequencial_pdv = c.sequencial_pdv "
    "LEFT JOIN torka_pdv.parametros pa ON pa.codigo_empresa = c.codigo_empresa "
    "LEFT JOIN torka_pdv.parametro_empresa pe ON pe.codigo_empresa = c.codigo_empresa " TORKA_SAT_ENDERECO
    "WHERE c.id_cupom = :id_cupom";

const char* const kSqlParametroPDV =
    "SELECT p.sat_porta, p.sat_ip, p.sequencial_pdv, p.nfce_impressora, p.sat_serie, p.forma_impressao "
    "FROM torka_pdv.pdv p WHERE p.sequencial_pdv = :sequencial_pdv";

const char* const kSqlTagsSAT =
    "SELECT p.sat_versao AS versaoDadosEnt_A03, "
    "CASE WHEN NVL(pa.identificacao_ambiente_nfce, 2) = 2 THEN '22222222222222' ELSE pa.cnpj_software_house END "
    "AS CNPJ_B11, "
    "p.sat_sign_ac AS signAC_B12, LPAD(TO_CHAR(c.sequencial_pdv), 3, '0') AS numeroCaixa_B14, "
    "CASE WHEN NVL(pa.identificacao_ambiente_nfce, 2) = 2 THEN '11111111111111' ELSE LPAD(TORKA.SO_NUMERO(e.cgc), 14, '0') "
    "END AS CNPJ_C02, "
    "CASE WHEN NVL(pa.identificacao_ambiente_nfce, 2) = 2 THEN '111111111111' ELSE TORKA.SO_NUMERO(e.inscricao_estadual) "
    "END AS IE_C12, "
    "' ' AS IM_C13, ' ' AS cRegTribISSQN_C15, 'N' AS indRatISSQN_C16, "
    "CASE WHEN pr.cnpj IS NOT NULL THEN CASE WHEN c.cpf IS NULL THEN NULL ELSE TORKA.SO_NUMERO(pr.cnpj) END "
    "WHEN LENGTH(c.cpf) = 14 AND c.cpf <> '00000000000' AND NVL(" TORKA_SAT_CLI_UF ", '-') <> 'EX' THEN c.cpf "
    "ELSE ' ' END AS CNPJ_E02, "
    "CASE WHEN pr.cnpj IS NULL AND NVL(" TORKA_SAT_CLI_UF ", '-') <> 'EX' AND LENGTH(c.cpf) < 14 "
    "AND c.cpf <> '00000000000' THEN c.cpf END AS CPF_E03, "
    "cl.nome AS XNOME_E04, "
    "CASE WHEN c.cpf <> '00000000000' THEN " TORKA_SAT_CLI_END " END AS xLgr_G02, "
    "CASE WHEN c.cpf <> '00000000000' THEN NVL(" TORKA_SAT_CLI_NUMERO ", 'S/N') END AS nro_G03, "
    "NULL AS xCpl_G04, "
    "CASE WHEN c.cpf <> '00000000000' THEN " TORKA_SAT_CLI_BAIRRO " END AS xBairro_G05, "
    "CASE WHEN c.cpf <> '00000000000' THEN " TORKA_SAT_CLI_MUNI " END AS xMun_G06, "
    "CASE WHEN c.cpf <> '00000000000' THEN " TORKA_SAT_CLI_UF " END AS UF_G07, "
    TORKA_SAT_VALOR(TORKA_SAT_TRIBUTOS("c")) " AS vCFeLei12741_W22, "
    "'FIM' AS FIM "
    "FROM torka_pdv.cupom c JOIN torka_pdv.pdv p ON p.sequencial_pdv = c.sequencial_pdv "
    "JOIN torka_fis.empresa e ON e.codigo_empresa = c.codigo_empresa "
    "LEFT JOIN torka_pdv.parametros pa ON pa.codigo_empresa = c.codigo_empresa " TORKA_SAT_ENDERECO
    "WHERE c.id_cupom = :P_ID_CUPOM";

// The ICMS lists by the item's three-digit CST.
#define TORKA_SAT_CST_ORIGEM                                                                                      \
    "'000','010','020','030','040','041','050','051','060','070','090','100','101','102','110','120','130','140'," \
    "'141','150','151','160','170','190','200','201','202','210','220','230','240','241','250','251','260','270'," \
    "'290','500','900'"
#define TORKA_SAT_CST_N07                                                                                         \
    "'000','010','020','030','040','041','050','051','060','070','090','100','110','120','130','140','141','150'," \
    "'151','160','170','190','200','210','220','230','240','241','250','251','260','270','290'"
#define TORKA_SAT_CST_ALIQUOTA                                                                                    \
    "'000','010','020','051','070','090','100','110','120','151','170','190','200','210','220','251','270','290'," \
    "'900'"
#define TORKA_SAT_CSOSN "'101','102','201','202','500','900'"
// PIS and COFINS by value: base and rate for 01, 02 and any CST outside the list.
#define TORKA_SAT_POR_VALOR(cst) \
    "(i." cst " IN ('01','02') OR i." cst " NOT IN ('01','02','03','04','06','07','08','09'))"

const char* const kSqlTagsSatItem =
    "SELECT ROW_NUMBER() OVER (ORDER BY i.id_cupom_item) AS nItem_H02, i.codigo_produto AS cProd_I02, "
    "NULL AS cEAN_I03, i.descricao AS xProd_I04, "
    "CASE WHEN i.ncm = '99' THEN i.ncm ELSE LPAD(REPLACE(i.ncm, '.', ''), 8, '0') END AS NCM_I05, "
    "LPAD(REPLACE(i.cest, '.', ''), 7, '0') AS CEST_I05C, i.cfop AS CFOP_I06, i.unidade AS uCom_I07, "
    "TO_CHAR(i.quantidade, 'FM99999999990.0000') AS qCom_I08, " TORKA_SAT_VALOR("i.valor_unitario") " AS vUnCom_I09, "
    "'A' AS indRegra_I11, "
    "CASE WHEN NVL(i.valor_desconto, 0) + NVL(i.valor_desconto_venda, 0) <> 0 THEN "
    TORKA_SAT_VALOR("NVL(i.valor_desconto, 0) + NVL(i.valor_desconto_venda, 0)") " END AS vDesc_I12, "
    "CASE WHEN NVL(i.valor_acrescimo, 0) + NVL(i.valor_acrescimo_venda, 0) <> 0 THEN "
    TORKA_SAT_VALOR("NVL(i.valor_acrescimo, 0) + NVL(i.valor_acrescimo_venda, 0)") " END AS vOutro_I13, "
    TORKA_SAT_VALOR(TORKA_SAT_TRIBUTOS("i")) " AS VITEM12741_M02, "
    "CASE WHEN i.icms_cst IN (" TORKA_SAT_CST_ORIGEM ") THEN CASE WHEN i.origem = 9 THEN '0' ELSE TO_CHAR(i.origem) END "
    "END AS Orig_N06, "
    "CASE WHEN i.icms_cst IN (" TORKA_SAT_CST_N07 ") THEN SUBSTR(i.icms_cst, 2, 2) END AS CST_N07, "
    "CASE WHEN i.icms_cst IN (" TORKA_SAT_CST_ALIQUOTA ") THEN TO_CHAR(NVL(i.aliquota_icms, 0), 'FM990.00') END "
    "AS pICMS_N08, "
    "CASE WHEN i.icms_cst IN (" TORKA_SAT_CSOSN ") THEN SUBSTR(i.icms_cst, 2, 2) END AS CSOSN_N10, "
    "i.pis_cst AS CST_Q07, "
    "CASE WHEN " TORKA_SAT_POR_VALOR("pis_cst") " THEN " TORKA_SAT_VALOR("NVL(i.valor_base_pis, 0)") " END AS vBC_Q08, "
    "CASE WHEN " TORKA_SAT_POR_VALOR("pis_cst") " THEN TO_CHAR(NVL(i.aliquota_pis, 0) / 100, 'FM990.0000') END AS pPIS_Q09, "
    "CASE WHEN i.pis_cst = '03' THEN TO_CHAR(i.quantidade) END AS qBCProd_Q11, "
    "CASE WHEN i.pis_cst = '03' THEN " TORKA_SAT_VALOR("NVL(i.valor_pis, 0)") " END AS vAliqProd_Q12, "
    "i.cofins_cst AS CST_S07, "
    "CASE WHEN " TORKA_SAT_POR_VALOR("cofins_cst") " THEN " TORKA_SAT_VALOR("NVL(i.valor_base_cofins, 0)") " END AS vBC_S08, "
    "CASE WHEN " TORKA_SAT_POR_VALOR("cofins_cst") " THEN TO_CHAR(NVL(i.aliquota_cofins, 0) / 100, 'FM990.0000') END "
    "AS pCOFINS_S09, "
    "CASE WHEN i.cofins_cst = '03' THEN " TORKA_SAT_VALOR("i.quantidade") " END AS qBCProd_S11, "
    "CASE WHEN i.cofins_cst = '03' THEN " TORKA_SAT_VALOR("NVL(i.valor_cofins, 0)") " END AS vAliqProd_S12, "
    "NULL AS vDeducISSQN_U02, NULL AS vAliq_U04, NULL AS cMunFG_U06, NULL AS cListServ_U07, NULL AS cServTribMun_U08, "
    "NULL AS cNatOp_U09, NULL AS indIncFisc_U10, NULL AS infAdProd_V01, 'FIM' AS FIM, i.id_cupom_item "
    "FROM torka_pdv.cupom_item i WHERE i.id_cupom = :P_ID_CUPOM ORDER BY i.id_cupom_item";

// Several cash payments go in one row, the change added once.
const char* const kSqlTagsRecebCupom =
    "SELECT cMP_WA03, vMP_WA04, cAdmC_WA05, FIM FROM ("
    "SELECT 1 AS parte, r.id_cupom_recebimento AS ordem, f.codigo_sefaz AS cMP_WA03, " TORKA_SAT_VALOR("r.valor")
    " AS vMP_WA04, NULL AS cAdmC_WA05, 'FIM' AS FIM "
    "FROM torka_pdv.cupom_recebimento r JOIN torka_pdv.forma_pagamento f ON f.id_forma_pagamento = r.id_forma_pagamento "
    "WHERE r.id_cupom = :P_ID_CUPOM AND r.origem = 'T' AND f.codigo_sefaz <> '01' "
    "AND EXISTS (SELECT 1 FROM torka_pdv.cupom_tef t WHERE t.id_cupom_recebimento = r.id_cupom_recebimento "
    "AND t.operacao = 'CRT') "
    "AND NOT EXISTS (SELECT 1 FROM torka_pdv.cupom_tef t WHERE t.id_cupom_recebimento = r.id_cupom_recebimento "
    "AND t.operacao = 'CNC') "
    "UNION ALL "
    "SELECT 2, r.id_cupom_recebimento, f.codigo_sefaz, " TORKA_SAT_VALOR("r.valor") ", NULL, 'FIM' "
    "FROM torka_pdv.cupom_recebimento r JOIN torka_pdv.forma_pagamento f ON f.id_forma_pagamento = r.id_forma_pagamento "
    "WHERE r.id_cupom = :P_ID_CUPOM AND NVL(r.origem, 'M') = 'M' AND f.codigo_sefaz <> '01' "
    "UNION ALL "
    "SELECT 3, 0, '01', " TORKA_SAT_VALOR("SUM(r.valor) + NVL(MAX(c.valor_troco), 0)") ", NULL, 'FIM' "
    "FROM torka_pdv.cupom_recebimento r JOIN torka_pdv.forma_pagamento f ON f.id_forma_pagamento = r.id_forma_pagamento "
    "JOIN torka_pdv.cupom c ON c.id_cupom = r.id_cupom "
    "WHERE r.id_cupom = :P_ID_CUPOM AND NVL(r.origem, 'M') = 'M' AND f.codigo_sefaz = '01' "
    "HAVING COUNT(*) > 0"
    ") ORDER BY parte, ordem";

const char* const kSqlGravaTX2 = "UPDATE torka_pdv.cupom SET txt2 = :P_TXT2 WHERE id_cupom = :P_ID_CUPOM";

const char* const kSqlAtualizaSituacao =
    "UPDATE torka_pdv.cupom SET situacao = :P_SITUACAO, chave_acesso = :P_CHAVE, numero_documento = :P_NUMERO, "
    "serie_nfe = :P_SERIE, data_autorizacao = CASE WHEN :P_SITUACAO = 'A' AND data_autorizacao IS NULL "
    "THEN TO_DATE(:P_DATA_EMISSAO, 'DD/MM/YYYY HH24:MI:SS') ELSE data_autorizacao END "
    "WHERE id_cupom = :P_ID_CUPOM AND NVL(situacao, '-') <> :P_SITUACAO";

const char* const kSqlServidorSAT =
    "SELECT s.codigo_empresa FROM torka_pdv.sat_servidor s "
    "JOIN torka_pdv.pdv p ON p.codigo_empresa = s.codigo_empresa WHERE p.sequencial_pdv = :sequencial_pdv";

} // namespace torka::edoc::sat
