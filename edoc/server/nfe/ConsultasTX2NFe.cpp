/*
 * Supplies the SQL texts that read the tagged fields of an NF-e, and two ordered tables of the
 * steps that use them, one for the note and one for its items. A query name from a table goes to
 * SqlTagsNFe, which builds the header or item text, returns a constant one, or asks
 * SqlGruposTX2NFe. Header and item are templates filled once for the current layout and once for
 * the older one, then joined by UNION ALL with conditions that let a note through only one branch.
 * Words in capitals inside the templates are replaced as plain text, so the order of the
 * replacements matters.
 */
#include "edoc/server/nfe/ConsultasTX2NFe.h"

#include "platform/values/Exceptions.h"

#include <QRegularExpression>

#include <cstring>

namespace torka::edoc {

namespace {

// The steps of the note, in the order PassosTX2NFe hands them out. The meaning of the third field
// depends on the second: for Parte it is the name of the part, for Fatura it is the query of the
// instalments, and for Campos and Itens it is null. Several steps share the part "Nref", so a step
// is identified by its query name, not by its part.
constexpr PassoTX2NFe kPassos[] = {
    {"Q_TagsNFe", EscritaTX2::Campos, nullptr},
    {"Q_TagsNFeRefComplementoEntrada", EscritaTX2::Parte, "Nref"},
    {"Q_nfRef_Exportacao_indireta", EscritaTX2::Parte, "Nref"},
    {"Q_TagsNFeRefDevolucao", EscritaTX2::Parte, "Nref"},
    {"Q_TagsNFeRefEntradaDocumentos", EscritaTX2::Parte, "Nref"},
    {"Q_TagsNFeRefSaidaDocumentos", EscritaTX2::Parte, "Nref"},
    {"Q_TagsNFeRefECF", EscritaTX2::Parte, "Nref"},
    {"Q_TagsNFeRefCupom", EscritaTX2::Parte, "Nref"},
    {"Q_TagsNFeRefNotasProdutor", EscritaTX2::Parte, "Nref"},
    {"Q_TagsNFeRefDevolucaoExportIndireta", EscritaTX2::Parte, "Nref"},
    {"Q_TagsNFeFatura", EscritaTX2::Fatura, "Q_TagsNFeDuplicatas"},
    {"Q_TagsNFeExportacao", EscritaTX2::Campos, nullptr},
    {"Q_ObsCont", EscritaTX2::Campos, nullptr},
    {"Q_TagsNFeAutorizaXML", EscritaTX2::Parte, "AUTXML"},
    {"Q_TagsNFeItem", EscritaTX2::Itens, nullptr},
    {"Q_TagsNFePagamentoCartao", EscritaTX2::Pagamentos, "Q_ParteNFe"},
};

// The steps run for an item. A group may name a second query and group nested in it, as "DI" does
// with "ADI". The last field counts the rows of that kind over the whole note, not for one item,
// so 0 means that none of the note's items has any. For the indirect export it counts items: one
// with a drawback number and another with an export row give 2.
constexpr PassoTX2NFe kPassosItem[] = {
    {"Q_TagsNFeItemDI", EscritaTX2::Grupo, "DI", "Q_TagsNFeItemDIAdicoes", "ADI",
     "SELECT COUNT(*) FROM torka_nfe.item_nota_fiscal_di d JOIN torka_nfe.item_nota_fiscal i "
     "ON i.id_item_nota = d.id_item_nota WHERE i.id_nota_fiscal = :id_nota"},
    {"Q_TagsNFeItemCredPresumido", EscritaTX2::Grupo, "I05G", nullptr, nullptr,
     "SELECT COUNT(*) FROM torka_nfe.item_nota_fiscal_cred_presumido c JOIN torka_nfe.item_nota_fiscal i "
     "ON i.id_item_nota = c.id_item_nota WHERE i.id_nota_fiscal = :id_nota"},
    {"Q_TagsNFeItemExportacao", EscritaTX2::Campos, nullptr, nullptr, nullptr,
     "SELECT COUNT(*) FROM torka_nfe.item_nota_fiscal_container c JOIN torka_nfe.item_nota_fiscal i "
     "ON i.id_item_nota = c.id_item_nota WHERE i.id_nota_fiscal = :id_nota"},
    {"Q_DetExportIndireta", EscritaTX2::ExportacaoIndireta, "detExport", "Q_buscaDrawBack", "ExportInd",
     "SELECT COUNT(*) FROM torka_nfe.item_nota_fiscal i WHERE i.id_nota_fiscal = :id_nota AND (TRIM(i.numero_drawback) "
     "IS NOT NULL OR EXISTS (SELECT 1 FROM torka_nfe.item_nota_fiscal_export_ind x WHERE x.id_item_nota = i.id_item_nota))"},
    {"Q_TagsNFeItemIndicadorOrigemCombustivel", EscritaTX2::Parte, "LA18", nullptr, nullptr,
     "SELECT COUNT(*) FROM torka_nfe.item_nota_fiscal_origem_comb o JOIN torka_nfe.item_nota_fiscal i "
     "ON i.id_item_nota = o.id_item_nota WHERE i.id_nota_fiscal = :id_nota"},
};

// The header row (the date-times carry the zone inside TO_CHAR's mask: a date-like text
// joined by || would be read back as a date). %1 and %2 are the ICMS and poverty-fund totals, which differ between the
// current layout and the older one (versions "3...": no fund, no deduction); %3 the branch's
// condition on the layout version; %4 the intermediary indicator (current layout, while
// technical note 2020.006 is in force, on a note of presence 9); %5 to %7 the ST total and
// the FCP-ST totals; %8 when the destination state's totals are written (an interstate sale to
// a final consumer without registration with destination ICMS; the older layout: any
// destination ICMS); %9 the returned IPI's total (not in the older layout).
const char* const kCabecalho = R"SQL(
SELECT NVL(v.versao_xml, '4.00') AS versao_A02,
       'NFe' || v.chave_acesso AS ID_A03,
       v.cuf AS cUF_B02,
       NVL(v.senha_chave_acesso, v.id_nota_fiscal) AS cNF_B03,
       v.natureza_operacao AS natOp_B04,
       CASE WHEN SUBSTR(v.versao_xml, 1, 1) = '3' THEN v.forma_pagamento END AS indPag_B05,
       NVL(v.modelo, '55') AS mod_B06,
       v.serie AS serie_B07,
       v.numero_documento AS nNF_B08,
       TO_CHAR(v.data_emissao, 'YYYY-MM-DD"T"HH24:MI:SS"' || NVL(v.fuso_horario, '-03:00') || '"') AS dhEmi_B09,
       TO_CHAR(v.data_saida_entrada, 'YYYY-MM-DD"T"HH24:MI:SS"' || NVL(v.fuso_horario, '-03:00') || '"') AS dhSaiEnt_B10,
       v.tipo_documento AS tpNF_B11,
       CASE WHEN v.uf_destinatario = 'EX' THEN 3 WHEN v.uf_destinatario = v.uf_emitente THEN 1 ELSE 2 END AS idDest_B11a,
       v.municipio_emitente AS cMunFG_B12,
       1 AS tpImp_B21,
       NVL(v.forma_emissao, 1) AS tpEmis_B22,
       SUBSTR(v.chave_acesso, 44, 1) AS cDV_B23,
       v.identificacao_ambiente_nfe AS tpAmb_B24,
       NVL(v.finalidade_emissao, 1) AS finNFe_B25,
       CASE WHEN v.ie_destinatario IS NULL OR v.indicador_ie_destinatario IN (2, 9) OR NVL(v.valor_icms_uf_destino, 0) > 0
              OR EXISTS (SELECT 1 FROM torka_fin.cliente c WHERE c.id_entidade = v.codigo_entidade AND c.consumidor_final = 1)
            THEN 1 ELSE 0 END AS indFinal_B25a,
       CASE WHEN v.finalidade_emissao IN (2, 3) THEN 0 ELSE 9 END AS indPres_B25b,
       %4 AS indIntermed_B25c,
       0 AS procEmi_B26,
       v.versao_procedimento AS verProc_B27,
       CASE WHEN NVL(v.forma_emissao, 1) <> 1 THEN
         TO_CHAR(v.data_contingencia, 'YYYY-MM-DD"T"HH24:MI:SS"' || NVL(v.fuso_horario, '-03:00') || '"') END AS dhCont_B28,
       CASE WHEN NVL(v.forma_emissao, 1) <> 1 THEN v.justificativa_contingencia END AS xJust_B29,
       CASE WHEN NVL(v.tipo_pessoa_emitente, 'J') <> 'F' THEN
         REPLACE(REPLACE(REPLACE(v.cnpj_emitente, '.', ''), '/', ''), '-', '') END AS CNPJ_C02,
       CASE WHEN v.tipo_pessoa_emitente = 'F' THEN
         REPLACE(REPLACE(REPLACE(v.cnpj_emitente, '.', ''), '/', ''), '-', '') END AS CPF_C02a,
       v.nome_emitente AS xNome_C03,
       -- The issuer's and the recipient's addresses, each written when its street is known.
       ee.endereco AS xLgr_C06,
       CASE WHEN ee.endereco IS NOT NULL THEN NVL(ee.numero, 'S/N') END AS nro_C07,
       CASE WHEN ee.endereco IS NOT NULL THEN ee.bairro END AS xBairro_C09,
       CASE WHEN ee.endereco IS NOT NULL THEN v.municipio_emitente END AS cMun_C10,
       CASE WHEN ee.endereco IS NOT NULL THEN ee.cidade END AS xMun_C11,
       CASE WHEN ee.endereco IS NOT NULL THEN v.uf_emitente END AS UF_C12,
       CASE WHEN ee.endereco IS NOT NULL THEN torka.so_numero(ee.cep) END AS CEP_C13,
       CASE WHEN ee.endereco IS NOT NULL THEN 1058 END AS cPais_C14,
       CASE WHEN ee.endereco IS NOT NULL THEN 'BRASIL' END AS xPais_C15,
       CASE WHEN ee.endereco IS NOT NULL THEN torka.so_numero(ee.fone) END AS fone_C16,
       v.ie_emitente AS IE_C17,
       v.regime_tributario AS CRT_C21,
       CASE WHEN v.uf_destinatario = 'EX' THEN NULL WHEN v.cnpj_cpf_destinatario IS NULL THEN ' '
            WHEN LENGTH(v.cnpj_cpf_destinatario) = 14 THEN v.cnpj_cpf_destinatario END AS CNPJ_E02,
       CASE WHEN NVL(v.uf_destinatario, ' ') <> 'EX' AND LENGTH(v.cnpj_cpf_destinatario) < 14 THEN
         v.cnpj_cpf_destinatario END AS CPF_E03,
       CASE WHEN v.uf_destinatario = 'EX' THEN v.cnpj_cpf_destinatario END AS idEstrangeiro_E03a,
       CASE WHEN v.identificacao_ambiente_nfe = 2 THEN 'NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL'
            ELSE v.razao_social END AS xNome_E04,
       de.endereco AS xLgr_E06,
       CASE WHEN de.endereco IS NOT NULL THEN NVL(de.numero, 'S/N') END AS nro_E07,
       CASE WHEN de.endereco IS NOT NULL THEN de.bairro END AS xBairro_E09,
       CASE WHEN de.endereco IS NOT NULL THEN
         CASE WHEN v.uf_destinatario = 'EX' THEN 9999999 ELSE v.municipio_destinatario END END AS cMun_E10,
       CASE WHEN de.endereco IS NOT NULL THEN
         CASE WHEN v.uf_destinatario = 'EX' THEN 'EXTERIOR' ELSE de.cidade END END AS xMun_E11,
       CASE WHEN de.endereco IS NOT NULL THEN v.uf_destinatario END AS UF_E12,
       CASE WHEN de.endereco IS NOT NULL AND NVL(v.uf_destinatario, ' ') <> 'EX' THEN torka.so_numero(de.cep) END AS CEP_E13,
       CASE WHEN de.endereco IS NOT NULL AND NVL(v.uf_destinatario, ' ') <> 'EX' THEN 1058 END AS cPais_E14,
       CASE WHEN de.endereco IS NOT NULL AND NVL(v.uf_destinatario, ' ') <> 'EX' THEN 'BRASIL' END AS xPais_E15,
       v.indicador_ie_destinatario AS indIEDest_E16a,
       CASE WHEN v.ie_destinatario IS NULL OR v.indicador_ie_destinatario IN (2, 9) THEN NULL
            ELSE v.ie_destinatario END AS IE_E17,
       (SELECT MAX(TRIM(c.suframa)) FROM torka_fin.cliente c WHERE c.id_entidade = v.codigo_entidade) AS ISUF_E18,
       (SELECT MAX(SUBSTR(TRIM(c.e_mail), 1, 60)) FROM torka_fin.cliente c WHERE c.id_entidade = v.codigo_entidade) AS email_E19,
       CASE WHEN NVL(v.valor_base_icms, 0) = 0 OR (v.regime_tributario = 1 AND :existeCST900 = 0)
              OR :existeCSTMonofasica = 1 THEN '0'
            ELSE TO_CHAR(v.valor_base_icms, 'FM999999999990.00') END AS vBC_W03,
       CASE WHEN NVL(v.valor_icms, 0) = 0 OR (v.regime_tributario = 1 AND :existeCST900 = 0)
              OR :existeCSTMonofasica = 1 THEN '0'
            ELSE %1 END AS vICMS_W04,
       TOTAL(v.valor_icms_desonerado) AS vICMSDeson_W04a,
       CASE WHEN %8 THEN TO_CHAR(NVL(v.valor_fcp_uf_destino, 0), 'FM999999999990.00') END AS vFCPUFDest_W04c,
       CASE WHEN %8 THEN TO_CHAR(v.valor_icms_uf_destino, 'FM999999999990.00') END AS vICMSUFDest_W04e,
       CASE WHEN %8 THEN TO_CHAR(NVL(v.valor_icms_uf_remetente, 0), 'FM999999999990.00') END AS vICMSUFRemet_W04g,
       %2 AS vFCP_W04H,
       TO_CHAR(NVL(v.valor_base_st, 0), 'FM999999999990.00') AS vBCST_W05,
       %5 AS vST_W06,
       %6 AS vFCPST_W06a,
       %7 AS vFCPSTRet_W06b,
       CASE WHEN :existeCSTMonofasica = 1 THEN TO_CHAR(MONO(quantidade_base_mono), 'FM999999999990.00') END AS qBCMono_W06b1,
       CASE WHEN :existeCSTMonofasica = 1 THEN TO_CHAR(MONO(valor_icms_mono), 'FM999999999990.00') END AS vICMSMono_W06c,
       CASE WHEN :existeCSTMonofasica = 1 OR MONO(quantidade_base_mono_reten) > 0 THEN
         TO_CHAR(MONO(quantidade_base_mono_reten), 'FM999999999990.00') END AS qBCMonoReten_W06c1,
       CASE WHEN :existeCSTMonofasica = 1 OR MONO(valor_icms_mono_reten) > 0 THEN
         TO_CHAR(MONO(valor_icms_mono_reten), 'FM999999999990.00') END AS vICMSMonoReten_W06d,
       CASE WHEN :existeCSTMonofasica = 1 OR MONO(quantidade_base_mono_ret) > 0 THEN
         TO_CHAR(MONO(quantidade_base_mono_ret), 'FM999999999990.00') END AS qBCMonoRet_W06d1,
       CASE WHEN :existeCSTMonofasica = 1 OR MONO(valor_icms_mono_ret) > 0 THEN
         TO_CHAR(MONO(valor_icms_mono_ret), 'FM999999999990.00') END AS vICMSMonoRet_W06e,
       TO_CHAR(NVL(v.valor_produtos, 0), 'FM999999999990.00') AS vProd_W07,
       TOTAL(v.valor_frete) AS vFrete_W08,
       TOTAL(v.valor_seguro) AS vSeg_W09,
       TOTAL(v.valor_desconto) AS vDesc_W10,
       TOTAL(v.valor_ii) AS vII_W11,
       TOTAL(v.valor_ipi) AS vIPI_W12,
       %9 AS vIPIDevol_W12a,
       TOTAL(v.valor_pis) AS vPIS_W13,
       TOTAL(v.valor_cofins) AS vCOFINS_W14,
       TOTAL(v.valor_outras_despesas) AS vOutro_W15,
       TO_CHAR(NVL(v.valor_total, 0), 'FM999999999990.00') AS vNF_W16,
       TOTAL(v.valor_total_tributos) AS vTotTrib_W16a,
       NVL(v.modalidade_frete, 9) AS modFrete_X02,
       CASE WHEN RETENCAO THEN TO_CHAR(NVL(v.transp_valor_servico, 0), 'FM999999999990.00') END AS vServ_X12,
       CASE WHEN RETENCAO THEN TO_CHAR(NVL(v.transp_base_icms_retencao, 0), 'FM999999999990.00') END AS vBCRet_X13,
       CASE WHEN RETENCAO THEN TO_CHAR(NVL(v.transp_aliquota_icms_retencao, 0), 'FM990.0000') END AS pICMSRet_X14,
       CASE WHEN RETENCAO THEN TO_CHAR(v.transp_valor_icms_retencao, 'FM999999999990.00') END AS vICMSRet_X15,
       CASE WHEN RETENCAO THEN v.transp_cfop_retencao END AS CFOP_X16,
       CASE WHEN RETENCAO THEN v.municipio_emitente END AS cMunFG_X17,
       CASE WHEN NVL(t.uf, ' ') <> 'EX' AND LENGTH(torka.so_numero(t.cgc)) = 14 THEN torka.so_numero(t.cgc) END AS CNPJ_X04,
       CASE WHEN NVL(t.uf, ' ') <> 'EX' AND LENGTH(torka.so_numero(t.cgc)) < 14 THEN torka.so_numero(t.cgc) END AS CPF_X05,
       CASE WHEN TRANSPORTADOR THEN t.razao_social END AS xNome_X06,
       CASE WHEN TRANSPORTADOR THEN t.inscricao_estadual END AS IE_X07,
       CASE WHEN TRANSPORTADOR THEN t.endereco END AS xEnder_X08,
       CASE WHEN TRANSPORTADOR THEN t.cidade END AS xMun_X09,
       CASE WHEN TRANSPORTADOR THEN t.uf END AS UF_X10,
       CASE WHEN VEICULO THEN CAVALO END AS placa_X19,
       CASE WHEN VEICULO AND CAVALO IS NOT NULL THEN torka_fro.pkg_equipamento.uf_placa(CAVALO) END AS UF_X20,
       CASE WHEN VEICULO THEN CARRETA END AS placa_X23,
       CASE WHEN VEICULO AND CARRETA IS NOT NULL THEN torka_fro.pkg_equipamento.uf_placa(CARRETA) END AS UF_X24,
       CASE WHEN %10 THEN torka.so_numero(v.cnpj_resp_tecnico) END AS CNPJ_ZD02,
       CASE WHEN %10 THEN v.nome_resp_tecnico END AS xContato_ZD04,
       CASE WHEN %10 THEN v.email_resp_tecnico END AS email_ZD05,
       CASE WHEN %10 THEN torka.so_numero(v.fone_resp_tecnico) END AS fone_ZD06,
       CASE WHEN %10 AND HASH_CSRT THEN LPAD(TO_CHAR(v.id_csrt_resp_tecnico), 2, '0') END AS idCSRT_ZD08,
       CASE WHEN %10 AND HASH_CSRT THEN :hashCSRT END AS hashCSRT_ZD09,
       :impressora_edoc AS impressora,
       v.id_nota_fiscal AS id_nota
  FROM torka_nfe.vw_nfe2 v
  LEFT JOIN torka_ven.transportadora t ON t.sequencial_transportadora = v.sequencial_transportadora
  LEFT JOIN torka_fis.empresa ee ON ee.codigo_empresa = v.codigo_empresa
  LEFT JOIN torka_ven.entidade de ON de.id_entidade = v.codigo_entidade
 WHERE v.id_nota_fiscal = :id_nota AND %3)SQL";

// An interstate sale to a final consumer without state registration.
#define INTERESTADUAL_SEM_IE "(v.indicador_ie_destinatario = 9 AND v.uf_destinatario <> v.uf_emitente AND v.uf_destinatario <> 'EX')"

// Gives the SQL condition that a technical note's version is in force for the company, document
// model and environment of the note. Both arguments must be string literals, since they are joined
// to the text around them at compile time. The query has to know vw_nfe2 as v. A null date makes
// the comparison unknown, which a CASE treats as not in force.
#define NT_TX2(nota, versao)                                                                                        \
    "(torka_pdv.datavigencianotatecnica(v.codigo_empresa, NVL(v.modelo, '55'), v.identificacao_ambiente_nfe, '" nota \
    "', '" versao "') <= SYSDATE)"

// A plate of the loads of the note's exit record (a transshipment load's: its master load's),
// upper-cased without "-", blanks and ".", the highest over the loads.
QString placaCarga(const QString& coluna)
{
    // The argument is a column or an expression over m, the load whose plate counts: the load
    // itself, or its master when it is a transshipment. MAX keeps this a single value when a note
    // has several loads, and gives NULL when it has none. 'abc-1d23' comes out as 'ABC1D23'.
    return QStringLiteral("(SELECT MAX(UPPER(REPLACE(REPLACE(REPLACE(%1, '-', ''), ' ', ''), '.', ''))) "
                          "FROM torka_mat.nota_saida ns JOIN torka_ven.romaneio r ON r.sequencial_romaneio = ns.sequencial_romaneio "
                          "JOIN torka_ven.romaneio m ON m.sequencial_romaneio = CASE WHEN NVL(r.transbordo_carga, 0) <> 0 "
                          "THEN r.sequencial_romaneio_mestre ELSE r.sequencial_romaneio END "
                          "WHERE ns.id_nota_fiscal = v.id_nota_fiscal)")
        .arg(coluna);
}

// Builds the header query in three stages: the numbered placeholders per layout, the vehicle
// condition per layout, then the remaining words over the joined text. Carrier, company and
// recipient are outer joins, so a note lacking one of them still gives its row, with those columns
// empty. Version '3.10' meets only the older branch; '4.00' or no version meets only the current
// one.
QString cabecalho()
{
    // The first arg call fills the nine lowest placeholders at once, and the second fills %10,
    // which is then the lowest left. With ICMS 180.00 and fund 20.00, vICMS is 160.00 and vFCP
    // 20.00. With ST 50.00, fund ST 5.00 and withheld fund 2.00, vST is 43.00.
    const QString atual =
        QString::fromLatin1(kCabecalho)
            .arg(QStringLiteral("TO_CHAR(v.valor_icms - NVL(v.valor_fcp, 0), 'FM999999999990.00')"),
                 QStringLiteral("CASE WHEN " INTERESTADUAL_SEM_IE " THEN '0' "
                                "ELSE TO_CHAR(NVL(v.valor_fcp, 0), 'FM999999999990.00') END"),
                 QStringLiteral("SUBSTR(NVL(v.versao_xml, '4.00'), 1, 1) <> '3'"),
                 QStringLiteral("CASE WHEN (" NT_TX2("2020.006", "1.10") " OR " NT_TX2("2020.006", "1.00") ") AND "
                                "NOT (v.finalidade_emissao IN (2, 3)) THEN CASE WHEN v.tipo_documento = 1 THEN "
                                "NVL(v.utiliza_intermediador, 0) ELSE 0 END END"),
                 QStringLiteral("TO_CHAR(NVL(v.valor_st, 0) - NVL(v.valor_fcp_st, 0) - NVL(v.valor_fcp_st_retido, 0), "
                                "'FM999999999990.00')"),
                 QStringLiteral("TO_CHAR(NVL(v.valor_fcp_st, 0), 'FM999999999990.00')"),
                 QStringLiteral("TO_CHAR(NVL(v.valor_fcp_st_retido, 0), 'FM999999999990.00')"),
                 QStringLiteral(INTERESTADUAL_SEM_IE " AND NVL(v.valor_icms_uf_destino, 0) > 0"),
                 QStringLiteral("TOTAL(v.valor_ipi_devolvido)"))
            .arg(QStringLiteral("TRIM(v.cnpj_resp_tecnico) IS NOT NULL"));
    // Columns the older layout does not have are filled with NULL instead of being dropped,
    // because both sides of a UNION ALL need the same number of columns in the same order. The
    // condition 1 = 0 turns off the whole group of the technical contact, including its hash.
    const QString antigo = QString::fromLatin1(kCabecalho)
                               .arg(QStringLiteral("TO_CHAR(v.valor_icms, 'FM999999999990.00')"), QStringLiteral("NULL"),
                                    QStringLiteral("SUBSTR(v.versao_xml, 1, 1) = '3'"), QStringLiteral("NULL"),
                                    QStringLiteral("TO_CHAR(NVL(v.valor_st, 0), 'FM999999999990.00')"),
                                    QStringLiteral("NULL"), QStringLiteral("NULL"),
                                    QStringLiteral("NVL(v.valor_icms_uf_destino, 0) > 0"), QStringLiteral("NULL"))
                               .arg(QStringLiteral("1 = 0"));
    // The vehicle and trailer: with NAO_ENVIA_TRANSP 0 to a foreign recipient or one in the
    // issuer's state (the older layout: always), with 1 only within the issuer's municipality.
    const QString mesmoMunicipio = QStringLiteral(
        "(:NAO_ENVIA_TRANSP = 1 AND v.uf_destinatario = v.uf_emitente AND v.municipio_destinatario = v.municipio_emitente)");
    // VEICULO is replaced in each branch before they are joined, because its meaning differs. With
    // NAO_ENVIA_TRANSP 0 and a recipient in another Brazilian state, the current layout leaves the
    // plates out and the older one writes them. The outer parentheses are needed: the template
    // goes on with AND, which would otherwise bind only to the last part of the OR.
    QString sql = QString(atual).replace(QStringLiteral("VEICULO"),
                                         QStringLiteral("((:NAO_ENVIA_TRANSP = 0 AND (v.uf_destinatario = 'EX' OR "
                                                        "v.uf_destinatario = v.uf_emitente)) OR ") +
                                             mesmoMunicipio + QLatin1Char(')')) +
                  QStringLiteral("\nUNION ALL") +
                  QString(antigo).replace(QStringLiteral("VEICULO"),
                                          QStringLiteral("(:NAO_ENVIA_TRANSP = 0 OR ") + mesmoMunicipio + QLatin1Char(')'));
    // The monophasic totals: the sums of the note's items flagged monophasic.
    static const QRegularExpression kMono(QStringLiteral("MONO\\((\\w+)\\)"));
    // The captured column name is put into a subquery of its own, so MONO(valor_icms_mono) becomes
    // the sum of that column. Flagged items of 10.00 and 5.00 beside an unflagged one of 7.00 give
    // 15.00. Without flagged items the result is 0, not NULL, which the "> 0" tests in the
    // template rely on.
    sql.replace(kMono, QStringLiteral("NVL((SELECT SUM(x.\\1) FROM torka_nfe.item_nota_fiscal x "
                                      "WHERE x.id_nota_fiscal = v.id_nota_fiscal AND NVL(x.monofasico, 0) = 1), 0)"));
    // These replacements match case and take no account of word limits. Lower-case columns such as
    // placa_veiculo are left alone, but a new name in the template that contains one of these
    // words in capitals would be rewritten too.
    sql.replace(QStringLiteral("CAVALO"), placaCarga(QStringLiteral("m.placa_veiculo")));
    // The freight's withheld ICMS goes out only when there is one.
    sql.replace(QStringLiteral("RETENCAO"), QStringLiteral("NVL(v.transp_valor_icms_retencao, 0) <> 0"));
    // The CSRT's identifier and hash: sent by the company's switch, once its technical note is in force.
    sql.replace(QStringLiteral("HASH_CSRT"),
                QStringLiteral("NVL(v.envia_hash_resp_tecnico, 0) = 1 AND :hashCSRT IS NOT NULL AND " NT_TX2("2020.005", "1.20")));
    // The second trailer's plate is preferred; a blank one becomes NULL under TRIM, and the first
    // trailer's plate is used.
    sql.replace(QStringLiteral("CARRETA"), placaCarga(QStringLiteral("NVL(TRIM(m.placa_carreta2), m.placa_carreta)")));
    // A carrier's name, registration and address go with its number, or with a foreign carrier.
    // A total of group W the note does not have is written "0".
    static const QRegularExpression kTotal(QStringLiteral("TOTAL\\((v\\.\\w+)\\)"));
    // Has to run after the placeholders are filled, because %9 brings in a TOTAL of its own. NVL
    // stands outside TO_CHAR, so only a missing value becomes '0': NULL gives '0', 0 gives '0.00'
    // and 12.5 gives '12.50'.
    sql.replace(kTotal, QStringLiteral("NVL(TO_CHAR(\\1, 'FM999999999990.00'), '0')"));
    // The carrier's CNPJ and CPF columns do not use this word: a foreign carrier gets its name and
    // address written without a number. With no carrier joined, both tests fail and the columns
    // stay empty.
    return sql.replace(QStringLiteral("TRANSPORTADOR"), QStringLiteral("(torka.so_numero(t.cgc) IS NOT NULL OR t.uf = 'EX')"));
}

// The item rows: product and its barcode, ICMS by CST or CSOSN, poverty fund, ST, relief,
// deferral, IPI, import tax, PIS and COFINS by CST, fuel, the destination state's share. The
// relief's reason goes with every relieved value written (the layout has the two together).
const char* const kItem = R"SQL(
SELECT ROW_NUMBER() OVER (ORDER BY i.ordem, i.id_item_nota) AS nItem_H02,
       i.codigo_produto AS cProd_I02,
       CASE WHEN EMBALAGEM THEN NVL(EAN14, NVL(TRIM(i.ean), 'SEM GTIN'))
            ELSE NVL(TRIM(i.dun14), NVL(TRIM(i.ean), 'SEM GTIN')) END AS cEAN_I03,
       CASE WHEN NT_ITEM_2020 THEN TRIM(i.codigo_barras) END AS cBarra_I03a,
       CASE WHEN TRIM(i.referencia_cliente) IS NOT NULL THEN TRIM(i.referencia_cliente) || ' - ' || i.descricao
            ELSE i.descricao END AS xProd_I04,
       i.ncm AS NCM_I05,
       TRIM(i.cest) AS CEST_I05c,
       CASE WHEN TRIM(i.cest) IS NOT NULL THEN 'S' END AS indEscala_I05d,
       i.codigo_beneficio AS cBenef_I05f,
       i.cfop AS CFOP_I08,
       CASE WHEN EMBALAGEM THEN 'CX' ELSE i.unidade END AS uCom_I09,
       CASE WHEN EMBALAGEM THEN TO_CHAR(i.quantidade / p.quantidade_embalagem, 'FM999999999990.0000')
            ELSE TO_CHAR(i.quantidade, 'FM999999999990.0000') END AS qCom_I10,
       CASE WHEN EMBALAGEM THEN TO_CHAR(i.valor_unitario * p.quantidade_embalagem, 'FM99999999990.0000000000')
            ELSE TO_CHAR(i.valor_unitario, 'FM99999999990.0000000000') END AS vUnCom_I10a,
       TO_CHAR(i.valor_total, 'FM999999999990.00') AS vProd_I11,
       NVL(TRIM(i.ean), 'SEM GTIN') AS cEANTrib_I12,
       CASE WHEN NT_ITEM_2020 THEN TRIM(i.codigo_barras) END AS cBarraTrib_I12a,
       i.unidade AS uTrib_I13,
       TO_CHAR(i.quantidade, 'FM999999999990.0000') AS qTrib_I14,
       TO_CHAR(i.valor_unitario, 'FM99999999990.0000000000') AS vUnTrib_I14a,
       VALOR_ITEM(i.valor_frete) AS vFrete_I15,
       VALOR_ITEM(i.valor_seguro) AS vSeg_I16,
       VALOR_ITEM(i.valor_desconto) AS vDesc_I17,
       VALOR_ITEM(i.valor_outras_despesas) AS vOutro_I17a,
       1 AS indTot_I17b,
       CASE WHEN TRIM(i.pedido_cliente) IS NOT NULL THEN SUBSTR(TRIM(i.pedido_cliente), 1, 15) END AS xPed_I60,
       CASE WHEN TRIM(i.pedido_cliente) IS NOT NULL THEN
         LPAD(TO_CHAR(NVL(i.item_pedido_cliente, ROW_NUMBER() OVER (ORDER BY i.ordem, i.id_item_nota))), 6, '0') END AS nItemPed_I61,
       CASE WHEN NVL(i.codigo_anp, 0) <> 0 THEN i.codigo_anp END AS cProdANP_LA02,
       CASE WHEN NVL(i.codigo_anp, 0) <> 0 THEN i.descricao_anp END AS descANP_LA03,
       CASE WHEN NVL(i.codigo_anp, 0) <> 0 THEN NVL(i.uf_consumo, v.uf_destinatario) END AS UFCons_LA06,
       CASE WHEN NVL(i.codigo_anp, 0) <> 0 AND i.percentual_biodiesel IS NOT NULL THEN
         TO_CHAR(i.percentual_biodiesel, 'FM990.0000') END AS pBio_LA17,
       i.numero_recopi AS nRECOPI_LB01,
       NVL(TO_CHAR(i.valor_total_tributos, 'FM999999999990.00'), '0') AS vTotTrib_M02,
       CASE WHEN DIFAL THEN TO_CHAR(NVL(i.base_uf_destino, 0), 'FM999999999990.00') END AS vBCUFDest_NA03,
       CASE WHEN DIFAL AND NVL(i.valor_fcp_uf_destino, 0) <> 0 THEN
         TO_CHAR(NVL(i.base_uf_destino, 0), 'FM999999999990.00') END AS vBCFCPUFDest_NA04,
       CASE WHEN DIFAL THEN TO_CHAR(NVL(i.aliquota_fcp_uf_destino, 0), 'FM990.0000') END AS pFCPUFDest_NA05,
       CASE WHEN DIFAL THEN TO_CHAR(i.aliquota_interna_uf_destino, 'FM990.0000') END AS pICMSUFDest_NA07,
       CASE WHEN DIFAL THEN TO_CHAR(NVL(i.aliquota_interestadual, 0), 'FM990.00') END AS pICMSInter_NA09,
       CASE WHEN DIFAL THEN TO_CHAR(NVL(i.percentual_partilha, 0), 'FM990.0000') END AS pICMSInterPart_NA11,
       CASE WHEN DIFAL THEN TO_CHAR(NVL(i.valor_fcp_uf_destino, 0), 'FM999999999990.00') END AS vFCPUFDest_NA13,
       CASE WHEN DIFAL THEN TO_CHAR(NVL(i.valor_icms_uf_destino, 0), 'FM999999999990.00') END AS vICMSUFDest_NA15,
       CASE WHEN DIFAL THEN TO_CHAR(NVL(i.valor_icms_uf_remetente, 0), 'FM999999999990.00') END AS vICMSUFRemet_NA17,
       CASE WHEN SN = 1 THEN '0' WHEN SUBSTR(i.tag_icms, 1, 1) = '9' THEN '0' ELSE SUBSTR(i.tag_icms, 1, 1) END AS orig_N11,
       CASE WHEN SN = 1 OR CSOSN_SEMPRE THEN NULL ELSE SUBSTR(i.tag_icms, 2, 2) END AS CST_N12,
       CASE WHEN SN = 1 OR CSOSN_SEMPRE THEN i.tag_icms END AS CSOSN_N12a,
       CASE WHEN i.tag_icms IN ('002', '015', '053', '061') OR CST IN ('30', '40', '41', '50', '60') THEN NULL
            ELSE i.modalidade_bc END AS modBC_N13,
       CASE WHEN (CST IN ('20', '51', '70', '90') OR i.tag_icms = '900') AND NVL(i.reducao_bc, 0) <> 0 THEN
         TO_CHAR(i.reducao_bc, 'FM990.0000') END AS pRedBC_N14,
       CASE WHEN DIFERIDO AND NVL(i.reducao_bc, 0) > 0 AND NT_ITEM_2019 THEN
         (SELECT TRIM(n.codigo_ajuste_apuracao_df) FROM torka_nfe.nota_fiscal n WHERE n.id_nota_fiscal = v.id_nota_fiscal)
         END AS cBenefRBC_N14a,
       CASE WHEN COM_BASE THEN TO_CHAR(NVL(i.base_icms, 0), 'FM999999999990.00') END AS vBC_N15,
       CASE WHEN COM_BASE THEN TO_CHAR(NVL(i.aliquota_icms, 0) - NVL(i.aliquota_fcp, 0), 'FM990.0000') END AS pICMS_N16,
       CASE WHEN DIFERIDO THEN TO_CHAR(NVL(i.valor_icms_operacao, 0), 'FM999999999990.00') END AS vICMSOp_N16a,
       CASE WHEN DIFERIDO THEN TO_CHAR(NVL(i.percentual_diferimento, 0), 'FM990.0000') END AS pDif_N16b,
       CASE WHEN DIFERIDO THEN TO_CHAR(NVL(i.valor_icms_diferido, 0), 'FM999999999990.00') END AS vICMSDif_N16c,
       CASE WHEN COM_BASE THEN TO_CHAR(NVL(i.valor_icms, 0) - NVL(i.valor_fcp, 0), 'FM999999999990.00') END AS vICMS_N17,
       CASE WHEN CST IN ('10', '20', '51', '70', '90') AND COM_FCP THEN
         TO_CHAR(NVL(i.base_icms, 0), 'FM999999999990.00') END AS vBCFCP_N17a,
       CASE WHEN CST IN ('00', '10', '20', '51', '70', '90') AND COM_FCP THEN
         TO_CHAR(i.aliquota_fcp, 'FM990.0000') END AS pFCP_N17b,
       CASE WHEN CST IN ('00', '10', '20', '51', '70', '90') AND COM_FCP THEN
         TO_CHAR(NVL(i.valor_fcp, 0), 'FM999999999990.00') END AS vFCP_N17c,
       CASE WHEN COM_ST_CODIGO THEN i.modalidade_bc_st END AS modBCST_N18,
       CASE WHEN COM_ST_CODIGO AND i.modalidade_bc_st = 4 AND NVL(i.mva_st, 0) <> 0 THEN
         TO_CHAR(i.mva_st, 'FM990.0000') END AS pMVAST_N19,
       CASE WHEN (CST IN ('30', '70', '90') OR i.tag_icms = '900') AND NVL(i.reducao_bc_st, 0) <> 0 THEN
         TO_CHAR(i.reducao_bc_st, 'FM990.0000') END AS pRedBCST_N20,
       CASE WHEN COM_ST THEN TO_CHAR(NVL(i.base_st, 0), 'FM999999999990.00') END AS vBCST_N21,
       CASE WHEN COM_ST THEN TO_CHAR(NVL(i.aliquota_st, 0) - NVL(i.aliquota_fcp_st, 0), 'FM990.0000') END AS pICMSST_N22,
       CASE WHEN COM_ST THEN TO_CHAR(NVL(i.valor_st, 0) - NVL(i.valor_fcp_st, 0), 'FM999999999990.00') END AS vICMSST_N23,
       CASE WHEN CST IN ('10', '30', '70', '90') AND NVL(i.aliquota_fcp_st, 0) <> 0 THEN
         TO_CHAR(NVL(i.base_fcp_st, 0), 'FM999999999990.00') END AS vBCFCPST_N23a,
       CASE WHEN CST IN ('10', '30', '70', '90') AND NVL(i.aliquota_fcp_st, 0) <> 0 THEN
         TO_CHAR(i.aliquota_fcp_st, 'FM990.0000') END AS pFCPST_N23b,
       CASE WHEN CST IN ('10', '30', '70', '90') AND NVL(i.aliquota_fcp_st, 0) <> 0 THEN
         TO_CHAR(NVL(i.valor_fcp_st, 0), 'FM999999999990.00') END AS vFCPST_N23d,
       CASE WHEN MONO IN ('002', '015', '053') AND NVL(i.valor_icms_mono, 0) <> 0 THEN
         TO_CHAR(NVL(i.quantidade_base_mono, 0), 'FM999999999990.0000') END AS qBCMono_N37a,
       CASE WHEN MONO IN ('002', '015', '053') AND NVL(i.valor_icms_mono, 0) <> 0 THEN
         TO_CHAR(NVL(i.aliquota_adrem, 0), 'FM990.0000') END AS adRemICMS_N38,
       CASE WHEN MONO IN ('002', '015', '053') AND NVL(i.valor_icms_mono, 0) <> 0 THEN
         TO_CHAR(i.valor_icms_mono, 'FM999999999990.00') END AS vICMSMono_N39,
       CASE WHEN MONO = '015' AND NVL(i.valor_icms_mono_reten, 0) <> 0 THEN
         TO_CHAR(NVL(i.quantidade_base_mono_reten, 0), 'FM999999999990.0000') END AS qBCMonoReten_N39a,
       CASE WHEN MONO = '015' AND NVL(i.valor_icms_mono_reten, 0) <> 0 THEN
         TO_CHAR(NVL(i.aliquota_adrem_reten, 0), 'FM990.0000') END AS adRemICMSReten_N40,
       CASE WHEN MONO = '015' AND NVL(i.valor_icms_mono_reten, 0) <> 0 THEN
         TO_CHAR(i.valor_icms_mono_reten, 'FM999999999990.00') END AS vICMSMonoReten_N41,
       CASE WHEN MONO = '053' AND i.valor_icms_mono_operacao IS NOT NULL THEN
         TO_CHAR(i.valor_icms_mono_operacao, 'FM999999999990.00') END AS vICMSMonoOP_N41a,
       CASE WHEN MONO = '053' AND i.percentual_diferimento IS NOT NULL THEN
         TO_CHAR(i.percentual_diferimento, 'FM990.0000') END AS pDif_n42,
       CASE WHEN MONO = '053' AND i.valor_icms_mono_diferido IS NOT NULL THEN
         TO_CHAR(i.valor_icms_mono_diferido, 'FM999999999990.00') END AS vICMSMonoDif_N43,
       CASE WHEN MONO = '061' AND i.quantidade_base_mono_ret IS NOT NULL THEN
         TO_CHAR(i.quantidade_base_mono_ret, 'FM999999999990.0000') END AS qBCMonoRet_N43a,
       CASE WHEN MONO = '061' AND i.aliquota_adrem_ret IS NOT NULL THEN
         TO_CHAR(i.aliquota_adrem_ret, 'FM990.0000') END AS adRemICMSRet_N44,
       CASE WHEN MONO = '061' AND i.valor_icms_mono_ret IS NOT NULL THEN
         TO_CHAR(i.valor_icms_mono_ret, 'FM999999999990.00') END AS vICMSMonoRet_N45,
       CASE WHEN MONO = '015' AND NVL(i.valor_icms_mono_reten, 0) <> 0 AND i.percentual_reducao_adrem IS NOT NULL THEN
         TO_CHAR(i.percentual_reducao_adrem, 'FM990.00') END AS pRedAdRem_N47,
       CASE WHEN MONO = '015' AND NVL(i.valor_icms_mono_reten, 0) <> 0 THEN i.motivo_reducao_adrem END AS motRedAdRem_N48,
       CASE WHEN CST IN ('20', '30', '40', '41', '50', '70', '90') AND NVL(i.valor_desonerado, 0) <> 0 THEN
         TO_CHAR(i.valor_desonerado, 'FM999999999990.00') END AS vICMSDeson_N28a,
       NULL AS vICMSDeson_N27a,
       CASE WHEN CST = '60' THEN TO_CHAR(NVL(i.base_st_retido, 0), 'FM999999999990.00') END AS vBCSTRet_N26,
       CASE WHEN CST = '60' AND i.aliquota_st_consumidor IS NOT NULL THEN
         TO_CHAR(i.aliquota_st_consumidor, 'FM990.0000') END AS pST_N26a,
       CASE WHEN CST = '60' AND i.valor_icms_substituto IS NOT NULL THEN
         TO_CHAR(i.valor_icms_substituto, 'FM999999999990.00') END AS vICMSSubstituto_N26b,
       CASE WHEN CST = '60' THEN TO_CHAR(NVL(i.valor_st_retido, 0), 'FM999999999990.00') END AS vICMSSTRet_N27,
       CASE WHEN CST = '60' AND NVL(i.aliquota_fcp_st_retido, 0) <> 0 THEN
         TO_CHAR(NVL(i.base_fcp_st_retido, 0), 'FM999999999990.00') END AS vBCFCPSTRet_N27a,
       CASE WHEN CST = '60' AND NVL(i.aliquota_fcp_st_retido, 0) <> 0 THEN
         TO_CHAR(i.aliquota_fcp_st_retido, 'FM990.0000') END AS pFCPSTRet_N27b,
       CASE WHEN CST = '60' AND NVL(i.aliquota_fcp_st_retido, 0) <> 0 THEN
         TO_CHAR(NVL(i.valor_fcp_st_retido, 0), 'FM999999999990.00') END AS vFCPSTRet_N27d,
       CASE WHEN i.tag_icms IN ('101', '201', '900') AND NVL(i.aliquota_credito_sn, 0) <> 0 THEN
         TO_CHAR(i.aliquota_credito_sn, 'FM990.0000') END AS pCredSN_N29,
       CASE WHEN i.tag_icms IN ('101', '201', '900') AND NVL(i.valor_credito_sn, 0) <> 0 THEN
         TO_CHAR(i.valor_credito_sn, 'FM999999999990.00') END AS vCredICMSSN_N30,
       CASE WHEN NVL(i.valor_desonerado, 0) <> 0 AND (CST IN ('20', '30', '40', '41', '50', '51', '70', '90')
              OR i.tag_icms = '090' OR (i.codigo_beneficio IS NOT NULL AND i.motivo_desoneracao IS NOT NULL)) THEN
         i.motivo_desoneracao END AS motDesICMS_N28,
       CASE WHEN CST IN ('20', '30', '40', '41', '50', '51', '70', '90') AND NVL(i.valor_desonerado, 0) <> 0
              AND NT_ITEM_2023 THEN CASE WHEN i.motivo_desoneracao = 7 THEN 1 ELSE 0 END END AS indDeduzDeson_N28b,
       LPAD(i.enquadramento_ipi, 3, '0') AS cEnq_O06,
       CASE WHEN i.enquadramento_ipi IS NOT NULL THEN i.tag_ipi END AS CST_O09,
       CASE WHEN i.tag_ipi = '07' THEN TO_CHAR(NVL(i.base_ipi, 0), 'FM999999999990.00') END AS vBC_O10,
       CASE WHEN i.tag_ipi = '07' THEN TO_CHAR(NVL(i.aliquota_ipi, 0), 'FM990.0000') END AS pIPI_O13,
       CASE WHEN i.tag_ipi = '07' THEN TO_CHAR(NVL(i.valor_ipi, 0), 'FM999999999990.00') END AS vIPI_O14,
       CASE WHEN NVL(i.valor_ii, 0) <> 0 THEN TO_CHAR(NVL(i.base_ii, 0), 'FM999999999990.00') END AS vBC_P02,
       CASE WHEN NVL(i.valor_ii, 0) <> 0 THEN TO_CHAR(NVL(i.despesas_aduaneiras, 0), 'FM999999999990.00') END AS vDespAdu_P03,
       CASE WHEN NVL(i.valor_ii, 0) <> 0 THEN TO_CHAR(i.valor_ii, 'FM999999999990.00') END AS vII_P04,
       CASE WHEN NVL(i.valor_ii, 0) <> 0 THEN TO_CHAR(NVL(i.valor_iof, 0), 'FM999999999990.00') END AS vIOF_P05,
       i.cst_pis AS CST_Q06,
       CASE WHEN i.cst_pis NOT IN ('03', '04', '06', '07', '08', '09') THEN
         TO_CHAR(NVL(i.base_pis, 0), 'FM999999999990.00') END AS vBC_Q07,
       CASE WHEN i.cst_pis NOT IN ('03', '04', '06', '07', '08', '09') THEN
         TO_CHAR(NVL(i.aliquota_pis, 0), 'FM990.0000') END AS pPis_Q08,
       CASE WHEN i.cst_pis NOT IN ('04', '06', '07', '08', '09') THEN
         TO_CHAR(NVL(i.valor_pis, 0), 'FM999999999990.00') END AS vPIS_Q09,
       CASE WHEN i.cst_pis = '03' THEN TO_CHAR(i.quantidade, 'FM999999999990.0000') END AS qBCProd_Q10,
       CASE WHEN i.cst_pis = '03' THEN TO_CHAR(NVL(i.aliquota_pis, 0), 'FM999999999990.0000') END AS vAliqProd_Q11,
       i.cst_cofins AS CST_S06,
       CASE WHEN i.cst_cofins NOT IN ('03', '04', '06', '07', '08', '09') THEN
         TO_CHAR(NVL(i.base_cofins, 0), 'FM999999999990.00') END AS vBC_S07,
       CASE WHEN i.cst_cofins NOT IN ('03', '04', '06', '07', '08', '09') THEN
         TO_CHAR(NVL(i.aliquota_cofins, 0), 'FM990.0000') END AS pcofins_S08,
       CASE WHEN i.cst_cofins = '03' THEN TO_CHAR(i.quantidade, 'FM999999999990.0000') END AS qBCProd_S09,
       CASE WHEN i.cst_cofins = '03' THEN TO_CHAR(NVL(i.aliquota_cofins, 0), 'FM999999999990.0000') END AS vAliqProd_S10,
       CASE WHEN i.cst_cofins NOT IN ('04', '06', '07', '08', '09') THEN
         TO_CHAR(NVL(i.valor_cofins, 0), 'FM999999999990.00') END AS vcofins_S11,
       CASE WHEN NVL(i.percentual_devolucao, 0) <> 0 THEN TO_CHAR(i.percentual_devolucao, 'FM990.00') END AS pDevol_UA02,
       VALOR_ITEM(i.valor_ipi_devolvido) AS vIPIDevol_UA04,
       i.id_item_nota
  FROM torka_nfe.vw_item_nfe2 i
  JOIN torka_nfe.vw_nfe2 v ON v.id_nota_fiscal = i.id_nota_fiscal
  LEFT JOIN torka_ven.produto p ON p.sequencial_produto = i.sequencial_produto
 WHERE i.id_nota_fiscal = :id_nota_fiscal AND RAMO)SQL";

// The older layout's item columns (versions "3..."): no poverty fund and no fund deducted from
// the ICMS and ST rates and values, none of the later fields, the relieved value under its older
// name, the EAN or one blank.
constexpr struct {
    // The alias of a column in kItem, compared exactly and with case. A name that matches no alias
    // has no effect, so renaming an alias in kItem without renaming it here would bring the
    // current layout's expression back into the older branch.
    const char* coluna;
    // May use the words of the template, such as COM_BASE, since item expands them after
    // ramoAntigo has run. With an ICMS rate of 20 that includes a fund of 2, the current layout
    // writes 18.0000 and this table's pICMS_N16 writes 20.0000.
    const char* antiga;  // nullptr: empty
} kItemAntigo[] = {
    {"cEAN_I03", "NVL(TRIM(i.ean), ' ')"},
    {"cEANTrib_I12", "NVL(TRIM(i.ean), ' ')"},
    {"uCom_I09", "i.unidade"},
    {"qCom_I10", "TO_CHAR(i.quantidade, 'FM999999999990.0000')"},
    {"vUnCom_I10a", "TO_CHAR(i.valor_unitario, 'FM99999999990.0000000000')"},
    {"cBenef_I05f", nullptr},
    {"indEscala_I05d", nullptr},
    {"cBarra_I03a", nullptr},
    {"cBarraTrib_I12a", nullptr},
    {"pICMS_N16", "CASE WHEN COM_BASE THEN TO_CHAR(NVL(i.aliquota_icms, 0), 'FM990.0000') END"},
    {"cBenefRBC_N14a", nullptr},
    {"vICMSOp_N16a", nullptr},
    {"pDif_N16b", nullptr},
    {"vICMSDif_N16c", nullptr},
    {"vICMS_N17", "CASE WHEN COM_BASE THEN TO_CHAR(NVL(i.valor_icms, 0), 'FM999999999990.00') END"},
    {"vBCFCP_N17a", nullptr},
    {"pFCP_N17b", nullptr},
    {"vFCP_N17c", nullptr},
    {"pMVAST_N19", nullptr},
    {"pICMSST_N22", "CASE WHEN COM_ST THEN TO_CHAR(NVL(i.aliquota_st, 0), 'FM990.0000') END"},
    {"vICMSST_N23", "CASE WHEN COM_ST THEN TO_CHAR(NVL(i.valor_st, 0), 'FM999999999990.00') END"},
    {"vBCFCPST_N23a", nullptr},
    {"pFCPST_N23b", nullptr},
    {"vFCPST_N23d", nullptr},
    {"vICMSDeson_N28a", nullptr},
    {"vICMSDeson_N27a", "CASE WHEN NVL(i.valor_desonerado, 0) <> 0 THEN TO_CHAR(i.valor_desonerado, 'FM999999999990.00') END"},
    {"indDeduzDeson_N28b", nullptr},
    {"pST_N26a", nullptr},
    {"vICMSSubstituto_N26b", nullptr},
    {"vBCFCPSTRet_N27a", nullptr},
    {"pFCPSTRet_N27b", nullptr},
    {"vFCPSTRet_N27d", nullptr},
};

// The select list's columns start on lines of seven blanks; each ends with its alias.
QString ramoAntigo(const QString& sql)
{
    // Finished lines go to saida; coluna holds the lines of the column still being read, since an
    // expression can run over several lines.
    QStringList saida;
    QStringList coluna;
    // Ends the column being read: writes its older form when kItemAntigo has one, otherwise its
    // lines unchanged. It does nothing when no column is open, as at the SELECT line or between
    // the lines after the select list.
    const auto fecha = [&] {
        if (coluna.isEmpty())
            return;
        const QString texto = coluna.join(QLatin1Char('\n'));
        // The last " AS " is the one before the alias. "i.unidade AS uTrib_I13," gives "uTrib_I13"
        // once the comma is removed. A column without an alias, such as the closing
        // i.id_item_nota, gets an empty name, matches nothing and is copied.
        const qsizetype as = texto.lastIndexOf(QLatin1String(" AS "));
        const QString alias = as < 0 ? QString() : texto.mid(as + 4).remove(QLatin1Char(',')).trimmed();
        bool trocada = false;
        // The search does not stop at a match, so each alias may stand in the table only once: a
        // second entry would add a column and the two branches would no longer fit together.
        for (const auto& c : kItemAntigo)
            if (alias == QLatin1String(c.coluna)) {
                // The comma is written in each case, so a column of this table cannot be the last
                // one of the select list. A null entry still writes NULL under the same alias,
                // which keeps the column count. The two lines of cEAN_I03 become the single line
                // "NVL(TRIM(i.ean), ' ') AS cEAN_I03,".
                saida << QStringLiteral("       %1 AS %2,").arg(c.antiga ? QString::fromLatin1(c.antiga) : QStringLiteral("NULL"), alias);
                trocada = true;
            }
        if (!trocada)
            saida << coluna;
        coluna.clear();
    };
    // The layout of kItem's text is part of the logic here: exactly seven blanks open a column,
    // more than seven continue it, and fewer belong to the frame of the query. Indenting the
    // template differently would change what is replaced.
    for (const QString& linha : sql.split(QLatin1Char('\n'))) {
        // The size is tested before the eighth character is read, so a line of seven blanks or
        // fewer is not indexed past its end.
        const bool inicio = linha.startsWith(QLatin1String("       ")) && linha.size() > 7 && linha[7] != QLatin1Char(' ');
        if (inicio || !linha.startsWith(QLatin1String("       "))) {
            fecha();
            // SELECT, FROM, JOIN and WHERE lines go straight to the output. The SELECT line
            // carries the first column, nItem_H02, which therefore cannot be replaced through the
            // table.
            if (!inicio) {
                saida << linha;
                continue;
            }
        }
        coluna << linha;
    }
    // Closes a column that runs to the end of the text. In kItem the FROM line has already closed
    // the last one.
    fecha();
    return saida.join(QLatin1Char('\n'));
}

// ramoAntigo works on the raw template, before the words are expanded, so that the expressions it
// puts in are expanded with the rest. RAMO and DIFAL differ per branch and are replaced before the
// join; the other words mean the same in both. The final ORDER BY names the first column by
// position, the item number, which is numeric and so puts 10 after 9. Each branch numbers its own
// rows, and as a note is in one branch only, its items start at 1.
QString item()
{
    // The current layout's rows UNION ALL the older layout's; a note is in one of them.
    // The destination state's fields: an interstate sale to a final consumer without
    // registration with an internal destination rate; the older layout: any such rate.
    QString s = QString::fromLatin1(kItem)
                    .replace(QStringLiteral("RAMO"), QStringLiteral("SUBSTR(NVL(v.versao_xml, '4.00'), 1, 1) <> '3'"))
                    .replace(QStringLiteral("DIFAL"), QStringLiteral("(" INTERESTADUAL_SEM_IE " AND ALIQUOTA_DESTINO)")) +
                QStringLiteral("\nUNION ALL\n") +
                ramoAntigo(QString::fromLatin1(kItem))
                    .replace(QStringLiteral("RAMO"), QStringLiteral("SUBSTR(v.versao_xml, 1, 1) = '3'"))
                    .replace(QStringLiteral("DIFAL"), QStringLiteral("ALIQUOTA_DESTINO")) +
                QStringLiteral("\n ORDER BY 1");
    // Both meanings of DIFAL contain this word, so it is expanded only after the two branches are
    // joined.
    s.replace(QStringLiteral("ALIQUOTA_DESTINO"), QStringLiteral("NVL(i.aliquota_interna_uf_destino, 0) > 0"));
    // An item's value that goes out only when it is not 0 (its share of freight, insurance,
    // discount, other expenses, the returned IPI).
    static const QRegularExpression kValorItem(QStringLiteral("VALOR_ITEM\\((i\\.\\w+)\\)"));
    // Unlike TOTAL in the header, a value of 0 is left out as well: NULL and 0 both give an empty
    // column, 5 gives '5.00'.
    s.replace(kValorItem, QStringLiteral("CASE WHEN NVL(\\1, 0) <> 0 THEN TO_CHAR(\\1, 'FM999999999990.00') END"));
    // The codes a company of the Simples Nacional writes as CSOSN, and those written so by any company.
    s.replace(QStringLiteral("SN = 1"),
              QStringLiteral("(v.regime_tributario = 1 AND i.tag_icms IN ('101', '102', '103', '201', '202', '203', '300', "
                             "'400', '500', '900'))"));
    // Packing units (a setting of one installation): a product counted by its shipped quantity
    // in packs of more than one goes out in boxes, with the product's GTIN-14 for the company
    // when its check digit holds.
    s.replace(QStringLiteral("EMBALAGEM"),
              QStringLiteral("(EXISTS (SELECT 1 FROM torka.parameters pr WHERE pr.name = 'KESTROVA') AND "
                             "NVL(p.apuracao_quantidade_expedida, 0) > 0 AND NVL(p.quantidade_embalagem, 0) > 1)"));
    // MAX picks one code when a product has several; with none valid the template falls back to
    // the item's EAN and then to 'SEM GTIN'. A quantity of 24 at 2.50 in packs of 12 goes out as
    // 2.0000 'CX' at 30.00, while the taxable unit stays 24 at 2.50, so both come to 60.00.
    s.replace(QStringLiteral("EAN14"),
              QStringLiteral("(SELECT MAX(TRIM(pe.ean)) FROM torka_ven.produto_ean pe WHERE pe.sequencial_produto = "
                             "i.sequencial_produto AND pe.codigo_empresa = v.codigo_empresa AND pe.padrao = '14' AND "
                             "torka.valida_gtin(TRIM(pe.ean)) = 1)"));
    // The monophasic groups' codes, only on items flagged monophasic.
    s.replace(QStringLiteral("MONO"), QStringLiteral("CASE WHEN NVL(i.monofasico, 0) = 1 THEN i.tag_icms END"));
    // The codes '103', '203', '300', '400' and '500' are missing here, so they go out as CSOSN
    // only for regime 1. For another regime a three-digit code is split into origin and CST: '500'
    // gives origin '5' and CST '00', whereas for regime 1 it gives origin '0' and CSOSN '500'.
    s.replace(QStringLiteral("CSOSN_SEMPRE"), QStringLiteral("i.tag_icms IN ('101', '102', '201', '202', '900')"));
    // Says when base, rate and value of the ICMS are written. A CST of '51' with a base of 0 is
    // left out, while '000' with a base of 0 still writes '0.00'. The outer parentheses keep the
    // OR together wherever the word is used.
    s.replace(QStringLiteral("COM_BASE"),
              QStringLiteral("((CST IN ('00', '10', '20', '51', '70', '90') OR i.tag_icms = '900') AND NOT "
                             "((CST = '51' OR i.tag_icms IN ('002', '015', '053', '061')) AND NVL(i.base_icms, 0) = 0))"));
    // The fund's columns are left out when its rate is 0, and on the interstate sale without
    // registration, whose fund has columns of its own for the destination state. The older branch
    // has these columns as NULL, so this matters only to the current one.
    s.replace(QStringLiteral("COM_FCP"), QStringLiteral("NVL(i.aliquota_fcp, 0) <> 0 AND NOT " INTERESTADUAL_SEM_IE));
    // Must come before COM_ST, which is the beginning of this word: the other order would leave
    // "_CODIGO" behind in the SQL. This condition looks at the code alone, so the base mode of the
    // ST is written even when its value is 0.
    s.replace(QStringLiteral("COM_ST_CODIGO"), QStringLiteral("(CST IN ('10', '30', '70', '90') OR i.tag_icms IN ('203', '900'))"));
    // Also asks for an ST value. Code '010' with a value of 0 writes modBCST but neither base,
    // rate nor value; with 30.00, of which 4.00 is the fund, vICMSST is 26.00.
    s.replace(QStringLiteral("COM_ST"), QStringLiteral("((CST IN ('10', '30', '70', '90') OR i.tag_icms IN ('203', '900')) AND "
                                                       "NVL(i.valor_st, 0) <> 0)"));
    // Compares the whole three-digit code and asks for a deferred value above 0, so an item of
    // code '051' without a deferred value gets no deferral columns.
    s.replace(QStringLiteral("DIFERIDO"), QStringLiteral("(i.tag_icms = '051' AND NVL(i.valor_icms_diferido, 0) > 0)"));
    // Each of these three conditions holds back columns that a technical note brought in: the
    // deduction flag, the barcodes, and the benefit code of the reduced base. The date is looked
    // up by environment too, so a column can be written in one environment and not yet in the
    // other. The older branch has all of them as NULL.
    s.replace(QStringLiteral("NT_ITEM_2023"), QStringLiteral(NT_TX2("2023.004", "1.11")));
    s.replace(QStringLiteral("NT_ITEM_2020"), QStringLiteral(NT_TX2("2020.005", "1.00")));
    s.replace(QStringLiteral("NT_ITEM_2019"), QStringLiteral(NT_TX2("2019.001", "1.62")));
    // These two come last because the texts put in for COM_BASE, COM_ST and COM_ST_CODIGO contain
    // them. The blank after CST is part of the search and keeps aliases such as CST_N12 intact.
    // The second and third digits are compared, so '060' and '160' both count as '60'.
    s.replace(QStringLiteral("CST IN"), QStringLiteral("SUBSTR(i.tag_icms, 2, 2) IN"));
    s.replace(QStringLiteral("CST ="), QStringLiteral("SUBSTR(i.tag_icms, 2, 2) ="));
    return s;
}

// The invoice of the note and its installments of value above 0, numbered "001", "002" ...
const char* const kFatura = R"SQL(
SELECT MAX(f.numero_fatura) AS nFat_Y03,
       TO_CHAR(SUM(NVL(f.valor, 0)) + SUM(NVL(f.valor_desconto, 0)), 'FM999999999990.00') AS vOrig_Y04,
       TO_CHAR(SUM(NVL(f.valor_desconto, 0)), 'FM999999999990.00') AS vDesc_Y05,
       TO_CHAR(SUM(NVL(f.valor, 0)), 'FM999999999990.00') AS vLiq_Y06,
       f.id_nota_fiscal
  FROM torka_nfe.vw_fatura2 f
 WHERE f.id_nota_fiscal = :id_nota
 GROUP BY f.id_nota_fiscal)SQL";

// The filter applies before the numbering, so instalments of 0.00, 50.00 and 70.00 give '001' and
// '002' without a gap. Equal due dates are ordered by value and then by identifier, which keeps
// the numbers the same from one run to the next. ORDER BY 1 sorts text; the leading zeros make
// that the numeric order.
const char* const kDuplicatas = R"SQL(
SELECT LPAD(ROW_NUMBER() OVER (ORDER BY f.data_vencimento, f.valor, f.id_nota_fiscal_parcela), 3, '0') AS nDup_Y08,
       TO_CHAR(f.data_vencimento, 'YYYY-MM-DD') AS dVenc_Y09,
       TO_CHAR(f.valor, 'FM999999999990.00') AS vDup_Y10,
       f.id_nota_fiscal_parcela
  FROM torka_nfe.vw_fatura2 f
 WHERE f.id_nota_fiscal = :id_nota AND f.valor > 0
 ORDER BY 1)SQL";

} // namespace

// A view over a constant array that lives as long as the program: the caller may keep it and has
// nothing to release.
std::span<const PassoTX2NFe> PassosTX2NFe()
{
    return kPassos;
}

std::span<const PassoTX2NFe> PassosItemTX2NFe()
{
    return kPassosItem;
}

// Names are compared by content, as equal literals can have different addresses. The argument must
// not be null, so null second queries in the tables have to be skipped by the caller. The note's
// number is bound under two names: the item text takes :id_nota_fiscal, the header, invoice and
// instalments take :id_nota. Header and item are built anew at each call.
QString SqlTagsNFe(const char* consulta)
{
    if (std::strcmp(consulta, "Q_TagsNFe") == 0)
        return cabecalho();
    if (std::strcmp(consulta, "Q_TagsNFeItem") == 0)
        return item();
    // Instalments of 300.00 and 650.00 with 50.00 of discount give vLiq 950.00 and vOrig 1000.00,
    // since the original value is the net plus the discount. Because of the GROUP BY, a note
    // without instalments gives no row at all.
    if (std::strcmp(consulta, "Q_TagsNFeFatura") == 0)
        return QString::fromLatin1(kFatura);
    if (std::strcmp(consulta, "Q_TagsNFeDuplicatas") == 0)
        return QString::fromLatin1(kDuplicatas);
    // The remaining queries of the tables have their texts there; an empty answer is taken as an
    // unknown name.
    const QString grupo = SqlGruposTX2NFe(consulta);
    if (!grupo.isEmpty())
        return grupo;
    // A name in a step table without a text stops here with that name in the message, before an
    // empty statement could reach the database.
    throw Exception(QStringLiteral("Consulta de TX2 sem texto: ") + QString::fromLatin1(consulta));
}

#undef INTERESTADUAL_SEM_IE
#undef NT_TX2

} // namespace torka::edoc
