#include "edoc/server/nfce/ConsultasTX2NFCe.h"

namespace torka::edoc {

namespace {

// The first pattern that matches wins; "ELO" is a word so that ALELO and CIELO are not it.
constexpr BandeiraCartao kBandeiras[] = {
    {"%VISA%", "01"},       {"%MASTERCARD%", "02"}, {"%AMERICAN%EXPRESS%", "03"}, {"%SOROCRED%", "04"},
    {"%DINERS%CLUB%", "05"}, {"% ELO %", "06"},     {"%HIPERCARD%", "07"},        {"%AURA%", "08"},
    {"%CABAL%", "09"},      {"%ALELO%", "10"},      {"%BANES CARD%", "11"},       {"%CALCARD%", "12"},
    {"%CREDZ%", "13"},      {"%DISCOVER%", "14"},   {"%GOODCARD%", "15"},         {"%GREENCARD%", "16"},
    {"%HIPER%", "17"},      {"%JCB%", "18"},        {"%MAIS%", "19"},             {"%MAXVAN%", "20"},
    {"%POLICARD%", "21"},   {"%REDECOMPRAS%", "22"}, {"%SODEXO%", "23"},          {"%VALECARD%", "24"},
    {"%VEROCHEQUE%", "25"}, {"%VR%", "26"},         {"%TICKET%", "27"},
};

// The ICMS CSTs with base, rate and value, and those with the ST group.
#define CST_TRIBUTADOS \
    "('000','010','020','051','070','090','100','110','120','151','170','190','200','210','220','251','270','290','900')"
#define CST_ST "('010','030','070','110','130','170','190','201','202','210','230','270','290','900')"
#define CSOSN "('101','102','201','202','500','900')"
#define VALOR(x) "TORKA_PDV.FORMAT_VALOR_NFCE(" x ", 2)"
#define AMB_NUM "CASE WHEN :AMBIENTE = 'H' THEN 2 ELSE 1 END"
#define NT(versao) \
    "(torka_pdv.datavigencianotatecnica(c.codigo_empresa, NVL(:MODELO_DOC, '65'), " AMB_NUM ", '2020.006', '" versao \
    "') <= SYSDATE)"
// The layout of a coupon: the NF-e one for a coupon issued as NF-e.
// An anonymous consumer (CPF of eleven zeros, no rural property): no name, no address.
#define ANONIMO "(c.cpf = '00000000000' AND pr.sequencial_propriedade IS NULL)"
#define LEIAUTE "SUBSTR(CASE WHEN c.tipo_nota = 'NFE' THEN :PVERSAO_XML_NFE ELSE :PVERSAO_XML END, 1, 1)"

const char* const kCabecalho = R"SQL(
SELECT CASE WHEN :PTIPO_ENVIO = 'NFE' THEN 'NFe' ELSE 'NFCe' END || c.chave_acesso AS ID_A03,
       CASE WHEN :PTIPO_ENVIO = 'NFE' THEN :PVERSAO_XML_NFE ELSE :PVERSAO_XML END AS VERSAO_A02,
       SUBSTR(e.codigo_ibge_cidade, 1, 2) AS CUF_B02,
       NVL(c.senha_chave_acesso, c.id_cupom) AS CNF_B03,
       (SELECT SUBSTR(MIN(i.cfop || ' ' || i.natureza_operacao), 1, 60) FROM torka_pdv.cupom_item i
         WHERE i.id_cupom = c.id_cupom
           AND i.valor_total = (SELECT MAX(m.valor_total) FROM torka_pdv.cupom_item m WHERE m.id_cupom = c.id_cupom)) AS NATOP_B04,
       CASE WHEN :PTIPO_ENVIO = 'NFE' AND :PVERSAO_XML_NFE = '3.10' THEN TORKA_PDV.RETORNA_FORMA_PGTO_NFCE(c.id_cupom) END AS INDPAG_B05,
       :MODELO_DOC AS MOD_B06,
       CASE WHEN :PTIPO_ENVIO = 'NFCE' THEN c.serie ELSE c.serie_nfe END AS SERIE_B07,
       CASE WHEN :PTIPO_ENVIO = 'NFCE' THEN c.numero_cupom ELSE c.numero_documento END AS NNF_B08,
       CASE WHEN :PTIPO_ENVIO = 'NFCE' OR :PVERSAO_XML_NFE IN ('3.10', '4.00') THEN TORKA_PDV.FORMAT_DATE_NFCE(c.data_emissao) END AS DHEMI_B09,
       CASE WHEN NOT (:PTIPO_ENVIO = 'NFCE' OR :PVERSAO_XML_NFE IN ('3.10', '4.00')) THEN
         TO_CHAR(c.data_emissao, 'YYYY-MM-DD"T"HH24:MI:SS') END AS DEMI_B09,
       1 AS TPNF_B11,
       CASE WHEN :PTIPO_ENVIO = 'NFCE' OR :PVERSAO_XML_NFE IN ('3.10', '4.00') THEN 1 END AS IDDEST_B11A,
       e.codigo_ibge_cidade AS CMUNFG_B12,
       CASE WHEN :PTIPO_ENVIO = 'NFCE' THEN 4 ELSE 1 END AS TPIMP_B21,
       c.tipo_emissao_nfce AS TPEMIS_B22,
       SUBSTR(c.chave_acesso, 44, 1) AS CDV_B23,
       p.identificacao_ambiente_nfce AS TPAMB_B24,
       '1' AS FINNFE_B25,
       '1' AS INDFINAL_B25A,
       '1' AS INDPRES_B25B,
       CASE WHEN )SQL" NT("1.10") R"SQL( THEN NVL(cat.utiliza_intermediador, 0)
            WHEN )SQL" NT("1.00") R"SQL( THEN NULL END AS indIntermed_b25c,
       0 AS PROCEMI_B26,
       0 AS VERPROC_B27,
       LPAD(TORKA_PDV.SO_NUMERO(e.cgc), 14, '0') AS CNPJ_C02,
       e.razao_social AS XNOME_C03,
       e.nome_fantasia AS XFANT_C04,
       e.endereco AS XLGR_C06,
       NVL(TRIM(e.numero), 'SN') AS NRO_C07,
       e.complemento AS XCPL_C08,
       e.bairro AS XBAIRRO_C09,
       e.codigo_ibge_cidade AS CMUN_C10,
       e.cidade AS XMUN_C11,
       e.uf AS UF_C12,
       e.cep AS CEP_C13,
       '1058' AS CPAIS_C14,
       'BRASIL' AS XPAIS_C15,
       SUBSTR(LPAD(TORKA_PDV.SO_NUMERO(e.telefone), 12, '0'), 2, 11) AS FONE_C16,
       TORKA_PDV.SO_NUMERO(e.inscricao_estadual) AS IE_C17,
       e.regime_tributario AS CRT_C21,
       CASE WHEN pr.sequencial_propriedade IS NOT NULL THEN pr.cnpj
            WHEN LENGTH(c.cpf) = 14 AND NVL(cl.uf, ' ') <> 'EX' THEN c.cpf END AS CNPJ_E02,
       CASE WHEN pr.sequencial_propriedade IS NULL AND LENGTH(c.cpf) = 11 THEN c.cpf END AS CPF_E03,
       CASE WHEN )SQL" ANONIMO R"SQL( THEN NULL
            WHEN p.identificacao_ambiente_nfce = 2 THEN 'NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL'
            WHEN pr.sequencial_propriedade IS NOT NULL THEN pr.nome
            ELSE NVL(cl.nome, c.nome_consumidor) END AS XNOME_E04,
       CASE WHEN NOT )SQL" ANONIMO R"SQL( THEN NVL(pr.endereco, cl.endereco) END AS XLGR_E06,
       CASE WHEN NOT )SQL" ANONIMO R"SQL( AND NVL(pr.endereco, cl.endereco) IS NOT NULL THEN
         NVL(TRIM(NVL(pr.numero, cl.numero)), 'SN') END AS NRO_E07,
       CASE WHEN NOT )SQL" ANONIMO R"SQL( THEN cl.complemento END AS XCPL_E08,
       CASE WHEN NOT )SQL" ANONIMO R"SQL( THEN NVL(pr.bairro, cl.bairro) END AS XBAIRRO_E09,
       CASE WHEN NOT )SQL" ANONIMO R"SQL( THEN NVL(pr.codigo_ibge_cidade, cl.codigo_ibge_cidade) END AS CMUN_E10,
       CASE WHEN NOT )SQL" ANONIMO R"SQL( THEN NVL(pr.cidade, cl.cidade) END AS XMUN_E11,
       CASE WHEN NOT )SQL" ANONIMO R"SQL( THEN NVL(pr.uf, cl.uf) END AS UF_E12,
       CASE WHEN NOT )SQL" ANONIMO R"SQL( THEN NVL(pr.cep, cl.cep) END AS CEP_E13,
       CASE WHEN NOT )SQL" ANONIMO R"SQL( AND NVL(pr.endereco, cl.endereco) IS NOT NULL THEN '1058' END AS CPAIS_E14,
       CASE WHEN NOT )SQL" ANONIMO R"SQL( AND NVL(pr.endereco, cl.endereco) IS NOT NULL THEN 'BRASIL' END AS XPAIS_E15,
       CASE WHEN NOT )SQL" ANONIMO R"SQL( THEN TORKA_PDV.SO_NUMERO(cl.telefone) END AS FONE_E16,
       NULL AS IE_E17,
       CASE WHEN :PTIPO_ENVIO = 'NFCE' AND :PVERSAO_XML = '3.00' THEN NULL ELSE '9' END AS INDIEDEST_E16A,
       NULL AS ISUF_E18,
       c.observacao AS INFCPL_Z03,
       CASE WHEN :PVERSAO_XML <> '3.10' THEN
         TORKA_PDV.FORMAT_VALOR_NFCE((SELECT NVL(SUM(i.valor_desoneracao_beneficio), 0) FROM torka_pdv.cupom_item i
                                      WHERE i.id_cupom = c.id_cupom), 2) END AS VICMSDESON_W04A,
       CASE WHEN :PVERSAO_XML <> '3.10' THEN '0.00' END AS VFCP_W04H,
       p.cnpj_resp_tecnico AS CNPJ_ZD02,
       p.contato_resp_tecnico AS XCONTATO_ZD04,
       p.email_resp_tecnico AS EMAIL_ZD05,
       p.fone_resp_tecnico AS FONE_ZD06,
       c.id_cupom AS ID_CUPOM
  FROM torka_pdv.cupom c
  JOIN torka_pdv.empresa e ON e.codigo_empresa = c.codigo_empresa
  JOIN torka_pdv.parametros p ON p.codigo_empresa = c.codigo_empresa
  LEFT JOIN torka_pdv.categoria_pedido cat ON cat.sequencial_categoria_pedido = c.sequencial_categoria_pedido
  LEFT JOIN torka_pdv.cliente cl ON cl.sequencial_cliente = c.sequencial_cliente
  LEFT JOIN torka_pdv.propriedade_rural pr ON pr.sequencial_propriedade = c.sequencial_propriedade
 WHERE c.id_cupom = :P_ID_CUPOM AND c.codigo_empresa = :EMPRESA)SQL";

const char* const kTotais = R"SQL(
SELECT CASE WHEN NVL(SUM(i.valor_base_icms), 0) = 0 OR (e.regime_tributario = 1 AND :PEXISTECST900 = 0) THEN '0.00'
            ELSE TORKA_PDV.FORMAT_VALOR_NFCE(NVL(SUM(CASE WHEN i.icms_cst IN )SQL" CST_TRIBUTADOS R"SQL( THEN i.valor_base_icms END), 0), 2)
       END AS VBC_W03,
       CASE WHEN NVL(SUM(i.valor_base_icms), 0) = 0 OR (e.regime_tributario = 1 AND :PEXISTECST900 = 0) THEN '0.00'
            ELSE TORKA_PDV.FORMAT_VALOR_NFCE(NVL(SUM(CASE WHEN i.icms_cst IN )SQL" CST_TRIBUTADOS R"SQL( THEN i.valor_icms END), 0), 2)
       END AS VICMS_W04,
       TORKA_PDV.FORMAT_VALOR_NFCE(NVL(SUM(i.valor_base_st), 0), 2) AS VBCST_W05,
       TORKA_PDV.FORMAT_VALOR_NFCE(NVL(SUM(i.valor_st), 0), 2) AS VST_W06,
       CASE WHEN :PVERSAO_XML_NFE <> '3.10' THEN '0.00' END AS VFCPST_W06A,
       CASE WHEN :PVERSAO_XML_NFE <> '3.10' THEN '0.00' END AS VFCPSTRET_W06B,
       TORKA_PDV.FORMAT_VALOR_NFCE(NVL(SUM(i.valor_total), 0), 2) AS VPROD_W07,
       TORKA_PDV.FORMAT_VALOR_NFCE(NVL(SUM(i.valor_ii), 0), 2) AS VII_W11,
       TORKA_PDV.FORMAT_VALOR_NFCE(NVL(SUM(i.valor_ipi), 0), 2) AS VIPI_W12,
       CASE WHEN :PVERSAO_XML_NFE <> '3.10' THEN '0.00' END AS VIPIDEVOL_W12A,
       TORKA_PDV.FORMAT_VALOR_NFCE(NVL(SUM(i.valor_pis), 0), 2) AS VPIS_W13,
       TORKA_PDV.FORMAT_VALOR_NFCE(NVL(SUM(i.valor_cofins), 0), 2) AS VCOFINS_W14,
       TORKA_PDV.FORMAT_VALOR_NFCE(NVL(SUM(NVL(i.valor_acrescimo, 0) + NVL(i.valor_acrescimo_venda, 0)), 0), 2) AS VOUTRO_W15,
       TORKA_PDV.FORMAT_VALOR_NFCE(NVL(SUM(NVL(i.valor_desconto, 0) + NVL(i.valor_desconto_venda, 0)), 0), 2) AS VDESC_W10,
       TORKA_PDV.FORMAT_VALOR_NFCE(NVL(SUM(NVL(i.valor_total, 0) - NVL(i.valor_desconto, 0) - NVL(i.valor_desconto_venda, 0)
                                          + NVL(i.valor_st, 0) + NVL(i.valor_acrescimo, 0) + NVL(i.valor_acrescimo_venda, 0)
                                          + NVL(i.valor_ipi, 0)), 0), 2) AS VNF_W16,
       TORKA_PDV.FORMAT_VALOR_NFCE(NVL(SUM(CASE WHEN NVL(i.valor_tributos_aproximados, 0) > 0 THEN i.valor_tributos_aproximados
                                                ELSE NVL(i.valor_tributos, 0) END), 0), 2) AS vTotTrib_W16a,
       TORKA_PDV.FORMAT_VALOR_NFCE(NVL(SUM(i.valor_desoneracao_beneficio), 0), 2) AS vICMSDeson_W04a,
       CASE WHEN :PVERSAO_XML_NFE <> '3.10' THEN '0.00' END AS VFCP_W04H,
       '0.00' AS VFRETE_W08,
       '0.00' AS VSEG_W09,
       9 AS MODFRETE_X02,
       MAX(i.id_cupom) AS ID_CUPOM
  FROM torka_pdv.cupom_item i
  JOIN torka_pdv.cupom c ON c.id_cupom = i.id_cupom
  JOIN torka_pdv.empresa e ON e.codigo_empresa = c.codigo_empresa
 WHERE i.id_cupom = :P_ID_CUPOM
 GROUP BY e.regime_tributario)SQL";

#define ORIGEM "CASE WHEN SUBSTR(i.icms_cst, 1, 1) = '9' THEN '0' ELSE SUBSTR(i.icms_cst, 1, 1) END"
#define EH_CSOSN "(i.icms_cst IN " CSOSN " AND e.regime_tributario = 1)"
#define PIS_COM_BASE(cst) "(" cst " IN ('01', '02') OR " cst " NOT IN ('01','02','03','04','05','06','07','08','09'))"

const char* const kItens = R"SQL(
SELECT ROW_NUMBER() OVER (ORDER BY i.sequencial_ins, i.id_cupom_item) AS NITEM_H02,
       CASE WHEN )SQL" LEIAUTE R"SQL( = '3' THEN ' ' ELSE NVL(i.codigo_barra, 'SEM GTIN') END AS CEAN_I03,
       i.codigo_produto AS CPROD_I02,
       CASE WHEN p.identificacao_ambiente_nfce = 2 AND i.sequencial_ins =
              (SELECT MIN(x.sequencial_ins) FROM torka_pdv.cupom_item x WHERE x.id_cupom = c.id_cupom)
            THEN 'NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL' ELSE i.descricao END AS XPROD_I04,
       CASE WHEN i.ncm = '99' THEN '99' ELSE LPAD(REPLACE(i.ncm, '.', ''), 8, '0') END AS NCM_I05,
       CASE WHEN i.cest IS NOT NULL THEN LPAD(REPLACE(i.cest, '.', ''), 7, '0') END AS CEST_I05c,
       NULL AS indEscala_I05d,
       NULL AS CNPJFab_I05e,
       CASE WHEN )SQL" LEIAUTE R"SQL( <> '3' THEN i.codigo_beneficio_icms END AS cBenef_I05f,
       NULL AS EXTIPI_I06,
       i.cfop AS CFOP_I08,
       i.unidade AS UCOM_I09,
       TORKA_PDV.FORMAT_VALOR_NFCE(i.quantidade, 4) AS QCOM_I10,
       TORKA_PDV.FORMAT_VALOR_NFCE(i.valor_unitario, 4) AS VUNCOM_I10A,
       TORKA_PDV.FORMAT_VALOR_NFCE(i.valor_total, 2) AS VPROD_I11,
       CASE WHEN )SQL" LEIAUTE R"SQL( <> '3' THEN NVL(i.codigo_barra, 'SEM GTIN') END AS cEANTrib_I12,
       i.unidade AS UTRIB_I13,
       TORKA_PDV.FORMAT_VALOR_NFCE(i.quantidade, 4) AS QTRIB_I14,
       TORKA_PDV.FORMAT_VALOR_NFCE(i.valor_unitario, 4) AS VUNTRIB_I14A,
       )SQL" ORIGEM R"SQL( AS ORIG_N11,
       CASE WHEN NOT )SQL" EH_CSOSN R"SQL( THEN SUBSTR(i.icms_cst, 2, 2) END AS CST_N12,
       CASE WHEN i.icms_cst IN )SQL" CST_TRIBUTADOS R"SQL( AND NOT )SQL" EH_CSOSN R"SQL( THEN 3 END AS MODBC_N13,
       CASE WHEN i.icms_cst IN )SQL" CST_TRIBUTADOS R"SQL( AND NOT )SQL" EH_CSOSN R"SQL( THEN )SQL" VALOR("NVL(i.valor_base_icms, 0)") R"SQL( END AS VBC_N15,
       CASE WHEN i.icms_cst IN )SQL" CST_TRIBUTADOS R"SQL( AND NOT )SQL" EH_CSOSN R"SQL( THEN )SQL" VALOR("NVL(i.aliquota_icms, 0)") R"SQL( END AS PICMS_N16,
       CASE WHEN i.icms_cst IN )SQL" CST_TRIBUTADOS R"SQL( AND NOT )SQL" EH_CSOSN R"SQL( THEN )SQL" VALOR("NVL(i.valor_icms, 0)") R"SQL( END AS VICMS_N17,
       NULL AS vBCFCP_N17a, NULL AS pFCP_N17b, NULL AS vFCP_N17c,
       NULL AS vBCFCPST_N23a, NULL AS pFCPST_N23b, NULL AS vFCPST_N23d,
       NULL AS pST_N26a, NULL AS vICMSSubstituto_N26b,
       NULL AS vBCFCPSTRet_N27a, NULL AS pFCPSTRet_N27b, NULL AS vFCPSTRet_N27d,
       CASE WHEN )SQL" LEIAUTE R"SQL( <> '3' AND NVL(i.valor_desoneracao_beneficio, 0) > 0 THEN )SQL" VALOR("i.valor_desoneracao_beneficio") R"SQL( END AS vICMSDeson_N28a,
       CASE WHEN )SQL" LEIAUTE R"SQL( <> '3' AND NVL(i.valor_desoneracao_beneficio, 0) > 0 THEN i.motivo_desoneracao END AS MOTDESICMS_N28,
       CASE WHEN i.icms_cst IN )SQL" CST_ST R"SQL( THEN 4 END AS MODBCST_N18,
       CASE WHEN i.icms_cst IN ('201', '202') AND NVL(i.mva_st, 0) <> 0 THEN )SQL" VALOR("i.mva_st") R"SQL( END AS PMVAST_N19,
       CASE WHEN i.icms_cst IN )SQL" CST_ST R"SQL( THEN )SQL" VALOR("NVL(i.valor_base_st, 0)") R"SQL( END AS VBCST_N21,
       CASE WHEN i.icms_cst IN )SQL" CST_ST R"SQL( THEN )SQL" VALOR("NVL(i.aliquota_st, 0)") R"SQL( END AS PICMSST_N22,
       CASE WHEN i.icms_cst IN )SQL" CST_ST R"SQL( THEN )SQL" VALOR("NVL(i.valor_st, 0)") R"SQL( END AS VICMSST_N23,
       CASE WHEN NVL(i.reducao_base_icms, 0) <> 0 THEN )SQL" VALOR("i.reducao_base_icms") R"SQL( END AS PREDBC_N14,
       CASE WHEN )SQL" EH_CSOSN R"SQL( THEN i.icms_cst END AS CSOSN_N12A,
       CASE WHEN NVL(i.aliquota_credito_sn, 0) <> 0 THEN )SQL" VALOR("i.aliquota_credito_sn") R"SQL( END AS PCREDSN_N29,
       CASE WHEN NVL(i.valor_credito_sn, 0) <> 0 THEN )SQL" VALOR("i.valor_credito_sn") R"SQL( END AS VCREDICMSSN_N30,
       CASE WHEN c.tipo_nota <> 'NFCE' THEN '999' END AS CENQ_O06,
       CASE WHEN c.tipo_nota <> 'NFCE' THEN i.ipi_cst END AS CST_O09,
       CASE WHEN c.tipo_nota <> 'NFCE' THEN )SQL" VALOR("NVL(i.valor_base_ipi, 0)") R"SQL( END AS vBC_O10,
       CASE WHEN c.tipo_nota <> 'NFCE' THEN )SQL" VALOR("NVL(i.aliquota_ipi, 0)") R"SQL( END AS pIPI_O13,
       CASE WHEN c.tipo_nota <> 'NFCE' THEN )SQL" VALOR("NVL(i.valor_ipi, 0)") R"SQL( END AS vIPI_O14,
       i.pis_cst AS CST_Q06,
       CASE WHEN )SQL" PIS_COM_BASE("i.pis_cst") R"SQL( THEN )SQL" VALOR("NVL(i.valor_base_pis, 0)") R"SQL( END AS VBC_Q07,
       CASE WHEN )SQL" PIS_COM_BASE("i.pis_cst") R"SQL( THEN )SQL" VALOR("NVL(i.aliquota_pis, 0)") R"SQL( END AS PPIS_Q08,
       CASE WHEN )SQL" PIS_COM_BASE("i.pis_cst") R"SQL( OR i.pis_cst = '03' THEN )SQL" VALOR("NVL(i.valor_pis, 0)") R"SQL( END AS VPIS_Q09,
       CASE WHEN i.pis_cst = '03' THEN TORKA_PDV.FORMAT_VALOR_NFCE(i.quantidade, 4) END AS QBCPROD_Q10,
       CASE WHEN i.pis_cst = '03' THEN TORKA_PDV.FORMAT_VALOR_NFCE(NVL(i.aliquota_pis, 0), 4) END AS VALIQPROD_Q11,
       i.cofins_cst AS CST_S06,
       CASE WHEN )SQL" PIS_COM_BASE("i.cofins_cst") R"SQL( THEN )SQL" VALOR("NVL(i.valor_base_cofins, 0)") R"SQL( END AS VBC_S07,
       CASE WHEN )SQL" PIS_COM_BASE("i.cofins_cst") R"SQL( THEN )SQL" VALOR("NVL(i.aliquota_cofins, 0)") R"SQL( END AS PCOFINS_S08,
       CASE WHEN )SQL" PIS_COM_BASE("i.cofins_cst") R"SQL( OR i.cofins_cst = '03' THEN )SQL" VALOR("NVL(i.valor_cofins, 0)") R"SQL( END AS VCOFINS_S11,
       CASE WHEN i.cofins_cst = '03' THEN TORKA_PDV.FORMAT_VALOR_NFCE(i.quantidade, 4) END AS QBCPROD_S09,
       CASE WHEN i.cofins_cst = '03' THEN TORKA_PDV.FORMAT_VALOR_NFCE(NVL(i.aliquota_cofins, 0), 4) END AS VALIQPROD_S10,
       CASE WHEN NVL(i.valor_desconto, 0) + NVL(i.valor_desconto_venda, 0) <> 0 THEN
         )SQL" VALOR("NVL(i.valor_desconto, 0) + NVL(i.valor_desconto_venda, 0)") R"SQL( END AS VDESC_I17,
       CASE WHEN NVL(i.valor_acrescimo, 0) + NVL(i.valor_acrescimo_venda, 0) <> 0 THEN
         )SQL" VALOR("NVL(i.valor_acrescimo, 0) + NVL(i.valor_acrescimo_venda, 0)") R"SQL( END AS VOUTRO_I17A,
       1 AS INDTOT_I17B,
       )SQL" VALOR("CASE WHEN NVL(i.valor_tributos_aproximados, 0) > 0 THEN i.valor_tributos_aproximados ELSE NVL(i.valor_tributos, 0) END") R"SQL( AS vTotTrib_M02,
       i.id_cupom AS ID_CUPOM
  FROM torka_pdv.cupom_item i
  JOIN torka_pdv.cupom c ON c.id_cupom = i.id_cupom
  JOIN torka_pdv.empresa e ON e.codigo_empresa = c.codigo_empresa
  JOIN torka_pdv.parametros p ON p.codigo_empresa = c.codigo_empresa
 WHERE i.id_cupom = :P_ID_CUPOM AND c.codigo_empresa = :EMPRESA
 ORDER BY i.sequencial_ins, i.id_cupom_item)SQL";

// The payments: card receipts of the terminal (a "CRT" operation without a "CNC") and the
// manual ones. %1 is the card-brand expression.
const char* const kPagamentos = R"SQL(
SELECT f.codigo_sefaz AS tPag_YA02,
       CASE WHEN f.codigo_sefaz = '99' AND )SQL" NT("1.20") R"SQL( THEN f.descricao END AS xPag_YA02a,
       TORKA_PDV.FORMAT_VALOR_NFCE(r.valor + CASE WHEN SUBSTR(:PVERSAO_XML, 1, 1) <> '3' AND f.codigo_sefaz = '01'
                                                 THEN NVL(c.valor_troco, 0) ELSE 0 END, 2) AS vPag_YA03,
       CASE WHEN r.origem = 'T' THEN 1 WHEN f.codigo_sefaz IN ('03', '04') THEN 2 END AS tpIntegra_YA04a,
       CASE WHEN )SQL" NT("1.10") R"SQL( AND (r.origem = 'T' OR r.tipo_pagamento = 3) THEN
              CASE WHEN :ENVIOU_B25C = '1' THEN :CNPJ_INTERMED ELSE o.cnpj END END AS CNPJ_YA05,
       CASE WHEN r.origem = 'T' OR r.tipo_pagamento = 3 THEN %1 END AS tBand_YA06,
       CASE WHEN r.origem = 'T' OR r.tipo_pagamento = 3 THEN r.autorizacao END AS cAut_YA07,
       CASE WHEN SUBSTR(:PVERSAO_XML, 1, 1) <> '3' AND f.codigo_sefaz = '01' AND NVL(c.valor_troco, 0) > 0 THEN
         TORKA_PDV.FORMAT_VALOR_NFCE(c.valor_troco, 2) END AS vTroco_YA09,
       r.id_cupom_recebimento AS ID_CUPOM_RECEBIMENTO
  FROM torka_pdv.cupom_recebimento r
  JOIN torka_pdv.cupom c ON c.id_cupom = r.id_cupom
  JOIN torka_pdv.forma_pagamento f ON f.id_forma_pagamento = r.id_forma_pagamento
  LEFT JOIN torka_pdv.operadora_cartao o ON o.id_operadora_cartao = r.id_operadora_cartao
 WHERE r.id_cupom = :P_ID_CUPOM AND c.codigo_empresa = :EMPRESA
   AND ((r.origem = 'T' AND INSTR(NVL(r.operacoes_tef, ' '), 'CRT') > 0 AND INSTR(NVL(r.operacoes_tef, ' '), 'CNC') = 0)
        OR NVL(r.origem, 'M') = 'M')
 ORDER BY r.id_cupom_recebimento)SQL";

} // namespace

std::span<const BandeiraCartao> TabelaBandeiras() { return kBandeiras; }

QString SqlTagsNFCe() { return QString::fromUtf8(kCabecalho); }
QString SqlTagsNFCeSomaTotais() { return QString::fromUtf8(kTotais); }
QString SqlTagsNFCeItem() { return QString::fromUtf8(kItens); }

QString SqlParteNFCe()
{
    // The operator's description, else the administrator's, upper-cased and between blanks
    // (a word pattern needs them), tried against the brand table in order.
    const QString nome = QStringLiteral("(' ' || UPPER(NVL(o.descricao, o.administradora)) || ' ')");
    QString caso = QStringLiteral("CASE");
    for (const BandeiraCartao& b : kBandeiras)
        caso += QStringLiteral(" WHEN %1 LIKE '%2' THEN '%3'").arg(nome, QLatin1String(b.padrao), QLatin1String(b.codigo));
    caso += QStringLiteral(" ELSE '99' END");
    return QString::fromUtf8(kPagamentos).arg(caso);
}

QString SqlParteYB()
{
    return QStringLiteral("SELECT CASE WHEN :ENVIOU_B25C = '1' THEN :CNPJ_INTERMED END AS CNPJ_YB02, "
                          "CASE WHEN :ENVIOU_B25C = '1' THEN :ID_PERFIL END AS idCadIntTran_YB03, 1 AS LINHA FROM DUAL");
}

QString SqlExisteCST900NFCe()
{
    return QStringLiteral("SELECT MAX(T.ID_CUPOM) EXISTE FROM TORKA_PDV.CUPOM_ITEM T "
                          "WHERE T.ID_CUPOM = :P_ID_CUPOM AND T.ICMS_CST = '900'");
}

QString SqlTagsNFCeExtra()
{
    return QStringLiteral("SELECT TORKA_PDV.FORMAT_VALOR_NFCE(NVL(VALOR_TROCO, 0), 2) AS ValorTroco, ID_CUPOM "
                          "FROM TORKA_PDV.CUPOM WHERE ID_CUPOM = :P_ID_CUPOM");
}

} // namespace torka::edoc
