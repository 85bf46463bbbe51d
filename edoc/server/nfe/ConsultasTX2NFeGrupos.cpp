// The NF-e block's groups past the header and item rows: references of a return, export,
// the item's import declaration and additions, presumed credit and fuel origins, and the
// payment and intermediary rows.
#include "edoc/server/nfe/ConsultasTX2NFe.h"

namespace torka::edoc {

namespace {

// The card brands by name as the service spells them, upper-cased, and their code in the
// NF-e's tBand (the authority's published code table); any other name is 99.
constexpr struct {
    const char* nome;
    const char* codigo;
} kBandeiras[] = {
    {"VISA", "01"},       {"MASTERCARD", "02"}, {"AMERICAN EXPRESS", "03"}, {"SOROCRED", "04"},    {"DINERS CLUB", "05"},
    {"ELO", "06"},        {"HIPERCARD", "07"},  {"AURA", "08"},             {"CABAL", "09"},       {"ALELO", "10"},
    {"BANES CARD", "11"}, {"CALCARD", "12"},    {"CREDZ", "13"},            {"DISCOVER", "14"},    {"GOODCARD", "15"},
    {"GREENCARD", "16"},  {"HIPER", "17"},      {"JCB", "18"},              {"MAIS", "19"},        {"MAXVAN", "20"},
    {"POLICARD", "21"},   {"REDECOMPRAS", "22"}, {"SODEXO", "23"},          {"VALECARD", "24"},    {"VEROCHEQUE", "25"},
    {"VR", "26"},         {"TICKET", "27"},
};

QString casoBandeira(const QString& coluna)
{
    QString s = QStringLiteral("CASE UPPER(TRIM(%1))").arg(coluna);
    for (const auto& b : kBandeiras)
        s += QStringLiteral(" WHEN '%1' THEN '%2'").arg(QString::fromLatin1(b.nome), QString::fromLatin1(b.codigo));
    return s + QStringLiteral(" ELSE '99' END");
}

// The returned documents of a return note (purpose 4): by key while authorised electronic
// documents, else by their model-01 identification; cancelled or rejected ones and the coupons
// (fiscal-printer, CF-e SAT and NFC-e, referenced by their own queries) are left out. Each
// value is written under the current layout's name (the BA IDs) and, for a company on layout
// version 2, under the older one (B13 to B20); the other stays empty.
constexpr struct {
    const char* valor;
    const char* nome;
    const char* nomeVersao2;
} kCamposDevolucao[] = {
    {"CASE WHEN d.chave_acesso IS NOT NULL AND d.situacao = 'A' THEN d.chave_acesso END", "refNFe_BA02", "refNFe_B13"},
    {"CASE WHEN MODELO01 THEN d.cuf END", "cUF_BA04", "cUF_B15"},
    {"CASE WHEN MODELO01 THEN d.ano_mes END", "AAMM_BA05", "AAMM_B16"},
    {"CASE WHEN MODELO01 THEN d.cnpj END", "CNPJ_BA06", "CNPJ_B17"},
    {"CASE WHEN MODELO01 THEN '01' END", "mod_BA07", "mod_B18"},
    {"CASE WHEN MODELO01 THEN NVL(d.serie, '0') END", "serie_BA08", "serie_B19"},
    {"CASE WHEN MODELO01 THEN d.numero END", "nNF_BA09", "nNF_B20"},
};

QString refDevolucao()
{
    QString colunas;
    for (const auto& c : kCamposDevolucao)
        colunas += QStringLiteral("       CASE WHEN SUBSTR(NVL(v.versao_xml, '4.00'), 1, 1) <> '2' THEN %1 END AS %2,\n"
                                  "       CASE WHEN SUBSTR(v.versao_xml, 1, 1) = '2' THEN %1 END AS %3,\n")
                       .arg(QString::fromLatin1(c.valor), QString::fromLatin1(c.nome), QString::fromLatin1(c.nomeVersao2));
    colunas.replace(QStringLiteral("MODELO01"), QStringLiteral("(d.chave_acesso IS NULL OR d.situacao <> 'A')"));
    return QStringLiteral("SELECT %1       d.id_nota_fiscal_devolucao\n"
                          "  FROM torka_nfe.nota_fiscal_devolucao d\n"
                          "  JOIN torka_nfe.vw_nfe2 v ON v.id_nota_fiscal = d.id_nota_fiscal\n"
                          " WHERE d.id_nota_fiscal = :id_nota AND v.finalidade_emissao = 4\n"
                          "   AND NVL(d.situacao, ' ') NOT IN ('C', 'R') AND NVL(d.modelo, ' ') NOT IN ('2D', '2B', '59', '65')\n"
                          " ORDER BY d.id_nota_fiscal_devolucao")
        .arg(colunas.mid(7));
}

// An entry note that complements another purchase invoice of the same supplier (its
// complemented number and series): the NF-e key stored with the complemented invoice.
const char* const kRefComplementoEntrada = R"SQL(
SELECT c.chave_acesso_nfe AS refNFe_BA02, c.sequencial_nota_entrada
  FROM torka_nfe.nota_fiscal n
  JOIN torka_mat.nota_entrada e ON e.id_nota_fiscal = n.id_nota_fiscal
  JOIN torka_mat.nota_entrada c ON c.codigo_fornecedor = e.codigo_fornecedor AND c.nota_entrada = e.nota_complemento
   AND NVL(c.serie, ' ') = NVL(e.serie_complemento, ' ') AND c.sequencial_nota_entrada <> e.sequencial_nota_entrada
 WHERE n.id_nota_fiscal = :id_nota AND n.tipo_documento = 0 AND e.nota_complemento IS NOT NULL
   AND TRIM(c.chave_acesso_nfe) IS NOT NULL
 ORDER BY c.sequencial_nota_entrada)SQL";

// An exit note of an indirect export (purpose 1): the entry notes the goods came in with,
// closed or with their NF-e authorised, reached through the containers of the orders %1 gives,
// then those the items' export registrations name; each key once.
const char* const kRefExportacaoIndireta = R"SQL(
SELECT y.refNFe_BA02, MIN(y.ordem) AS ordem_referencia
  FROM (SELECT NVL(TRIM(ne.chave_acesso_nfe), nf.chave_acesso) AS refNFe_BA02, c.id_container_export_indireta AS ordem
          FROM torka_ven.container_export_indireta c
          JOIN torka_mat.nota_entrada ne ON ne.sequencial_nota_entrada = c.sequencial_nota_entrada
          LEFT JOIN torka_nfe.nota_fiscal nf ON nf.id_nota_fiscal = ne.id_nota_fiscal
         WHERE c.sequencial_pedido IN (%1) AND (ne.situacao = 'F' OR nf.situacao = 'A')
        UNION ALL
        SELECT TRIM(x.chave_nfe), 1000000000000 + x.id_item_nota_export_ind
          FROM torka_nfe.item_nota_fiscal_export_ind x
          JOIN torka_nfe.item_nota_fiscal i ON i.id_item_nota = x.id_item_nota
          JOIN torka_nfe.nota_fiscal n ON n.id_nota_fiscal = i.id_nota_fiscal
         WHERE i.id_nota_fiscal = :id_nota AND n.tipo_documento = 1 AND NVL(n.finalidade_emissao, 1) = 1
           AND LENGTH(TRIM(x.chave_nfe)) = 44) y
 WHERE TRIM(y.refNFe_BA02) IS NOT NULL
 GROUP BY y.refNFe_BA02
 ORDER BY MIN(y.ordem))SQL";

// The documents listed with an entry note: the NF-e (model 55, neither cancelled nor rejected)
// of the exit notes among them, except the notes it returns.
const char* const kRefEntradaDocumentos = R"SQL(
SELECT r.chave_acesso AS refNFe_BA02, d.id_nota_fiscal_documento_ref
  FROM torka_nfe.nota_fiscal_documento_ref d
  JOIN torka_nfe.nota_fiscal n ON n.id_nota_fiscal = d.id_nota_fiscal
  JOIN torka_nfe.vw_nfe2 r ON r.id_nota_fiscal = d.id_nota_fiscal_referenciada
 WHERE d.id_nota_fiscal = :id_nota AND n.tipo_documento = 0 AND r.tipo_documento = 1 AND NVL(r.modelo, '55') = '55'
   AND NVL(r.situacao, ' ') NOT IN ('C', 'R') AND r.chave_acesso IS NOT NULL
   AND NOT EXISTS (SELECT 1 FROM torka_nfe.nota_fiscal_devolucao x
                    WHERE x.id_nota_fiscal = d.id_nota_fiscal AND x.chave_acesso = r.chave_acesso)
 ORDER BY d.id_nota_fiscal_documento_ref)SQL";

// The documents listed with an exit note: their stored key, else the referenced note's.
const char* const kRefSaidaDocumentos = R"SQL(
SELECT NVL(TRIM(d.chave_acesso), r.chave_acesso) AS refNFe_BA02, d.id_nota_fiscal_documento_ref
  FROM torka_nfe.nota_fiscal_documento_ref d
  JOIN torka_nfe.nota_fiscal n ON n.id_nota_fiscal = d.id_nota_fiscal
  LEFT JOIN torka_nfe.nota_fiscal r ON r.id_nota_fiscal = d.id_nota_fiscal_referenciada
 WHERE d.id_nota_fiscal = :id_nota AND n.tipo_documento = 1 AND NVL(TRIM(d.chave_acesso), r.chave_acesso) IS NOT NULL
 ORDER BY d.id_nota_fiscal_documento_ref)SQL";

// The entry notes of an indirect export, closed or with their NF-e authorised, reached through
// the containers of the orders %1 gives (a column sequencial_pedido): their stored key, else
// their NF-e's; each key once.
const char* const kNotasExportacaoIndireta = R"SQL(
SELECT x.refNFe_BA02, MIN(x.id_container_export_indireta) AS id_container_export_indireta
  FROM (SELECT NVL(TRIM(ne.chave_acesso_nfe), nf.chave_acesso) AS refNFe_BA02, c.id_container_export_indireta
          FROM torka_ven.container_export_indireta c
          JOIN torka_mat.nota_entrada ne ON ne.sequencial_nota_entrada = c.sequencial_nota_entrada
          LEFT JOIN torka_nfe.nota_fiscal nf ON nf.id_nota_fiscal = ne.id_nota_fiscal
         WHERE c.sequencial_pedido IN (%1) AND (ne.situacao = 'F' OR nf.situacao = 'A')) x
 WHERE TRIM(x.refNFe_BA02) IS NOT NULL
 GROUP BY x.refNFe_BA02
 ORDER BY MIN(x.id_container_export_indireta))SQL";

// An exit note of normal purpose: the orders of its exit note.
const char* const kPedidosExportacaoIndireta = R"SQL(
SELECT ns.sequencial_pedido FROM torka_mat.nota_saida ns JOIN torka_nfe.nota_fiscal n ON n.id_nota_fiscal = ns.id_nota_fiscal
 WHERE n.id_nota_fiscal = :id_nota AND n.tipo_documento = 1 AND NVL(n.finalidade_emissao, 1) = 1)SQL";

// An entry note returning goods: the orders of its return occurrence reports and of the exit
// notes listed among its documents.
const char* const kPedidosDevolucaoExportIndireta = R"SQL(
SELECT b.sequencial_pedido FROM torka_ven.boletim_ocorrencia_dev b
  JOIN torka_mat.nota_entrada d ON d.sequencial_nota_entrada = b.sequencial_nota_entrada
  JOIN torka_nfe.nota_fiscal n ON n.id_nota_fiscal = d.id_nota_fiscal
 WHERE n.id_nota_fiscal = :id_nota AND n.tipo_documento = 0
UNION
SELECT s.sequencial_pedido FROM torka_nfe.nota_fiscal_documento_ref r
  JOIN torka_mat.nota_saida s ON s.id_nota_fiscal = r.id_nota_fiscal_referenciada
  JOIN torka_nfe.nota_fiscal n ON n.id_nota_fiscal = r.id_nota_fiscal
 WHERE r.id_nota_fiscal = :id_nota AND n.tipo_documento = 0)SQL";

// The fiscal-printer coupons a return note refers to (models 2D and 2B): the printer's series
// as three digits and the coupon's number.
const char* const kRefECF = R"SQL(
SELECT d.modelo AS mod_BA21, LPAD(NVL(d.serie, '0'), 3, '0') AS nECF_BA22, d.numero AS nCOO_BA23, d.id_nota_fiscal_devolucao
  FROM torka_nfe.nota_fiscal_devolucao d
  JOIN torka_nfe.nota_fiscal n ON n.id_nota_fiscal = d.id_nota_fiscal
 WHERE d.id_nota_fiscal = :id_nota AND n.finalidade_emissao = 4 AND d.modelo IN ('2D', '2B')
 ORDER BY d.id_nota_fiscal_devolucao)SQL";

// The producer notes of the note: by key when they have one, else as producer notes (the
// state's IBGE code, year and month, CNPJ for 14 digits else CPF, the registration's digits or
// "ISENTO", the model in two digits with model 6 as "04", the series' digits or 0, the number).
const char* const kRefNotasProdutor = R"SQL(
SELECT CASE WHEN CHAVE THEN r.chave_acesso END AS refNFe_BA02,
       CASE WHEN NOT CHAVE THEN r.cuf END AS cUF_BA11,
       CASE WHEN NOT CHAVE THEN r.ano_mes END AS AAMM_BA12,
       CASE WHEN NOT CHAVE AND LENGTH(torka.so_numero(r.cnpj_cpf)) = 14 THEN torka.so_numero(r.cnpj_cpf) END AS CNPJ_BA13,
       CASE WHEN NOT CHAVE AND NVL(LENGTH(torka.so_numero(r.cnpj_cpf)), 0) <> 14 THEN torka.so_numero(r.cnpj_cpf) END AS CPF_BA14,
       CASE WHEN NOT CHAVE THEN NVL(torka.so_numero(r.inscricao_estadual), 'ISENTO') END AS IE_BA15,
       CASE WHEN NOT CHAVE THEN CASE WHEN LPAD(TRIM(r.modelo), 2, '0') = '06' THEN '04'
                                     ELSE LPAD(TRIM(r.modelo), 2, '0') END END AS mod_BA16,
       CASE WHEN NOT CHAVE THEN NVL(torka.so_numero(r.serie), '0') END AS serie_BA17,
       CASE WHEN NOT CHAVE THEN r.numero END AS nNF_BA18,
       r.id_nota_fiscal_produtor_ref
  FROM torka_nfe.vw_nota_fiscal_produtor2 r
 WHERE r.id_nota_fiscal = :id_nota
 ORDER BY r.id_nota_fiscal_produtor_ref)SQL";

// The CF-e SAT and NFC-e coupons a return note refers to (models 59 and 65), by their keys.
const char* const kRefCupom = R"SQL(
SELECT d.chave_acesso AS refNFe_BA02, d.id_nota_fiscal_devolucao
  FROM torka_nfe.nota_fiscal_devolucao d
  JOIN torka_nfe.nota_fiscal n ON n.id_nota_fiscal = d.id_nota_fiscal
 WHERE d.id_nota_fiscal = :id_nota AND n.finalidade_emissao = 4 AND d.modelo IN ('59', '65')
   AND d.chave_acesso IS NOT NULL
 ORDER BY d.id_nota_fiscal_devolucao)SQL";

// The observation to the taxpayer: the first of the order's text ("Filial") and the note's
// early-slaughter incentive map ("Precoce_MS").
const char* const kObsCont = R"SQL(
SELECT o.xCampo_Z05, o.xTexto_Z06, o.ordem
  FROM (SELECT 'Filial' AS xCampo_Z05, TRIM(p.obs_cont) AS xTexto_Z06, 1 AS ordem
          FROM torka_mat.nota_saida ns JOIN torka_ven.pedido p ON p.sequencial_pedido = ns.sequencial_pedido
         WHERE ns.id_nota_fiscal = :id_nota AND TRIM(p.obs_cont) IS NOT NULL
        UNION ALL
        SELECT 'Precoce_MS', torka_pec.pkg_acerto.numero_mapa_incentivo_precoce(n.id_nota_fiscal), 2
          FROM torka_nfe.nota_fiscal n
         WHERE n.id_nota_fiscal = :id_nota AND torka_pec.pkg_acerto.numero_mapa_incentivo_precoce(n.id_nota_fiscal) IS NOT NULL) o
 ORDER BY o.ordem)SQL";

const char* const kExportacao = R"SQL(
SELECT v.uf_saida_pais AS UFSaidaPais_ZA02, v.local_exportacao AS xLocExporta_ZA03, v.id_nota_fiscal
  FROM torka_nfe.vw_nfe2 v
 WHERE v.id_nota_fiscal = :id_nota AND v.uf_saida_pais IS NOT NULL)SQL";

// The entities allowed to download the authorised XML: a 14-digit number as CNPJ, else CPF.
const char* const kAutorizaXml = R"SQL(
SELECT CASE WHEN LENGTH(torka.so_numero(e.cpf_cnpj)) = 14 THEN torka.so_numero(e.cpf_cnpj) END AS CNPJ_GA02,
       CASE WHEN LENGTH(torka.so_numero(e.cpf_cnpj)) < 14 THEN torka.so_numero(e.cpf_cnpj) END AS CPF_GA03,
       a.id_nota_fiscal_autoriza_xml
  FROM torka_nfe.nota_fiscal_autoriza_xml a
  JOIN torka_ven.entidade e ON e.id_entidade = a.id_entidade
 WHERE a.id_nota_fiscal = :id_nota
 ORDER BY a.id_nota_fiscal_autoriza_xml)SQL";

const char* const kDI = R"SQL(
SELECT d.numero_di AS nDI_I19, TO_CHAR(d.data_di, 'YYYY-MM-DD') AS dDI_I20, d.local_desembaraco AS xLocDesemb_I21,
       d.uf_desembaraco AS UFDesemb_I22, TO_CHAR(d.data_desembaraco, 'YYYY-MM-DD') AS dDesemb_I23,
       d.via_transporte AS tpViaTransp_I23a,
       CASE WHEN d.via_transporte = 1 THEN TO_CHAR(NVL(d.valor_afrmm, 0), 'FM999999999990.00') END AS vAFRMM_I23b,
       d.forma_intermedio AS tpIntermedio_I23c, d.codigo_exportador AS cExportador_I24, d.id_item_nota
  FROM torka_nfe.item_nota_fiscal_di d
 WHERE d.id_item_nota = :id_item_nota)SQL";

const char* const kAdicoes = R"SQL(
SELECT a.numero_adicao AS nAdicao_I26, a.sequencia AS nSeqAdic_I27, a.codigo_fabricante AS cFabricante_I28,
       CASE WHEN NVL(a.valor_desconto, 0) <> 0 THEN TO_CHAR(a.valor_desconto, 'FM999999999990.00') END AS vDescDI_I29,
       a.numero_drawback AS nDraw_I29a, a.id_item_nota_adicao
  FROM torka_nfe.item_nota_fiscal_adicao a
 WHERE a.id_item_nota = :id_item_nota
 ORDER BY a.numero_adicao, a.sequencia, a.id_item_nota_adicao)SQL";

// The item's indirect export: the export registration, the key of the entry note the goods came
// in with and the quantity exported of it; and the item's drawback act.
const char* const kExportIndireta = R"SQL(
SELECT x.numero_re AS nRE_I53, x.chave_nfe AS chNFe_I54, TO_CHAR(x.quantidade_exportada, 'FM999999999990.0000') AS qExport_I55,
       x.id_item_nota_export_ind
  FROM torka_nfe.item_nota_fiscal_export_ind x
 WHERE x.id_item_nota = :id_item_nota
 ORDER BY x.id_item_nota_export_ind)SQL";

// The item's export by its first container: the drawback act, the export registration, the key
// of the note the goods came in with and the quantity. An item whose drawback act or indirect
// export rows the export groups already carry gives none, so each is written once.
const char* const kItemExportacao = R"SQL(
SELECT TRIM(c.numero_drawback) AS nDraw_I51, TRIM(c.numero_re) AS nRE_I53, TRIM(c.chave_nfe) AS chNFe_I54,
       TO_CHAR(c.quantidade_exportada, 'FM999999999990.0000') AS qExport_I55, c.id_item_nota
  FROM torka_nfe.item_nota_fiscal_container c
  JOIN torka_nfe.item_nota_fiscal i ON i.id_item_nota = c.id_item_nota
 WHERE c.id_item_nota = :id_item_nota
   AND TRIM(i.numero_drawback) IS NULL
   AND NOT EXISTS (SELECT 1 FROM torka_nfe.item_nota_fiscal_export_ind x WHERE x.id_item_nota = c.id_item_nota)
 ORDER BY c.id_item_nota_container)SQL";

const char* const kDrawback = R"SQL(
SELECT TRIM(i.numero_drawback) AS numero_drawnback FROM torka_nfe.item_nota_fiscal i WHERE i.id_item_nota = :id_item_nota)SQL";

// The item's presumed credit (its first row) and the origins of a fuel item.
const char* const kCredPresumido = R"SQL(
SELECT c.codigo_credito AS cCredPresumido_I05h, TO_CHAR(NVL(c.percentual_credito, 0), 'FM990.0000') AS pCredPresumido_I05i,
       TO_CHAR(NVL(c.valor_credito, 0), 'FM999999999990.00') AS vCredPresumido_I05j, c.id_item_nota_cred_presumido
  FROM torka_nfe.item_nota_fiscal_cred_presumido c
 WHERE c.id_item_nota = :id_item_nota
 ORDER BY c.id_item_nota_cred_presumido)SQL";

const char* const kOrigemCombustivel = R"SQL(
SELECT o.indicador_importacao AS indImport_LA19, o.codigo_uf_origem AS cUFOrig_LA20,
       TO_CHAR(NVL(o.percentual_origem, 0), 'FM990.0000') AS pOrig_LA21, o.id_item_nota_origem_comb
  FROM torka_nfe.item_nota_fiscal_origem_comb o
 WHERE o.id_item_nota = :id_item_nota
 ORDER BY o.id_item_nota_origem_comb)SQL";

// What the payment rows read: the note, its exit record's order and collection kind, the
// card acquirer of the kind's checkout and the intermediary of the order's category.
const char* const kOrigemPagamento = R"SQL(
  FROM torka_nfe.vw_nfe2 v
  LEFT JOIN torka_mat.nota_saida ns ON ns.id_nota_fiscal = v.id_nota_fiscal
  LEFT JOIN torka_ven.pedido p ON p.sequencial_pedido = ns.sequencial_pedido
  LEFT JOIN torka_fin.especie_cobranca ec ON ec.id_especie_cobranca = p.id_especie_cobranca
  LEFT JOIN torka_fin.credenciadora_cartao cc ON cc.id_integracao_api = ec.id_integracao_api
  LEFT JOIN torka_ven.intermediador_categoria ic ON ic.sequencial_categoria_pedido = p.sequencial_categoria_pedido)SQL";

// A technical note's version in force for the note's company, model and environment.
#define NT(nota, versao)                                                                                            \
    "(torka_pdv.datavigencianotatecnica(v.codigo_empresa, NVL(v.modelo, '55'), v.identificacao_ambiente_nfe, '" nota \
    "', '" versao "') <= SYSDATE)"

// Card payments: one row with the order's last card transaction. The receiver's number is
// written as registered (digits only) where the company is abroad (country 5860), else as 14
// digits; a person issuer has none.
const char* const kCartao = "SELECT NVL(v.forma_pgto_sefaz, '03') AS tPag_YA02,\n"
                            "       CASE WHEN NVL(v.forma_pgto_sefaz, '03') = '99' AND " NT("2020.006", "1.20") " THEN\n"
                            "         v.descricao_pagamento END AS xPag_YA02a,\n"
                            "       TO_CHAR(NVL(v.valor_total, 0), 'FM999999999990.00') AS vPag_YA03,\n"
                            // The payment's establishment goes with its state (the layout has the two
                            // together), and an acquirer has no state here: no CNPJPag_YA03c.
                            "       NULL AS CNPJPag_YA03c,\n"
                            "       CASE WHEN v.tipo_documento = 1 THEN '1' END AS tpIntegra_YA04a,\n"
                            "       CASE WHEN " NT("2020.006", "1.10") " THEN\n"
                            "              CASE WHEN v.tipo_documento = 1 THEN\n"
                            "                CASE WHEN :ENVIOU_B25C = '1' THEN ic.cnpj_intermediador ELSE cc.cnpj END END\n"
                            "            ELSE cc.cnpj END AS CNPJ_YA05,\n"
                            "       %1 AS tBand_YA06,\n"
                            "       h.codigo_autorizacao AS cAut_YA07,\n"
                            "       CASE WHEN " NT("2023.004", "1.11") " THEN\n"
                            "         CASE WHEN (SELECT MAX(c.codigo_pais_empresa) FROM torka.config_torka c) = 5860 THEN\n"
                            "                torka.so_numero(v.cnpj_emitente)\n"
                            "              WHEN NVL(v.tipo_pessoa_emitente, 'J') <> 'F' THEN\n"
                            "                LPAD(torka.so_numero(v.cnpj_emitente), 14, '0') END END AS CNPJReceb_YA07a,\n"
                            "       '0.00' AS vTroco_YA09,\n"
                            "       v.id_nota_fiscal%2\n"
                            "  LEFT JOIN torka_ven.historico_transacao_cartao h ON h.id_historico_transacao_cartao =\n"
                            "       (SELECT MAX(u.id_historico_transacao_cartao) FROM torka_ven.historico_transacao_cartao u\n"
                            "         WHERE u.sequencial_pedido = p.sequencial_pedido)\n"
                            " WHERE v.id_nota_fiscal = :id_nota_fiscal AND ec.tipo = 'CT'";

// Any other payment: the note's form, else its purpose's and exit record's collection kind's.
// A boleto (15) names the bank that collects it: the branch of the account of the note's first
// receivable title, when that branch has a CNPJ.
const char* const kOutros =
    "SELECT f.tPag_YA02, f.xPag_YA02a,\n"
    "       CASE WHEN f.tPag_YA02 = '90' OR f.finalidade <> 1 THEN '0.00' ELSE f.total END AS vPag_YA03,\n"
    "       CASE WHEN f.tPag_YA02 = '15' AND f.nt111 = 1 AND LENGTH(f.cnpj_agencia) > 11 THEN LPAD(f.cnpj_agencia, 14, '0')\n"
    "         END AS CNPJPag_YA03c,\n"
    "       CASE WHEN f.tPag_YA02 = '15' AND f.nt111 = 1 AND LENGTH(f.cnpj_agencia) > 11 THEN f.uf_agencia END AS UFPag_YA03d,\n"
    "       CASE WHEN f.tipo_documento = 1 AND (f.tPag_YA02 IN ('03', '04') OR :ENVIOU_B25C = '1') THEN '1' END\n"
    "         AS tpIntegra_YA04a,\n"
    "       CASE WHEN f.nt110 = 1 AND f.tipo_documento = 1 AND :ENVIOU_B25C = '1' THEN f.cnpj_intermediador END AS CNPJ_YA05,\n"
    "       f.id_nota_fiscal\n"
    "  FROM (SELECT NVL(v.forma_pgto_sefaz,\n"
    "                   CASE WHEN NVL(v.finalidade_emissao, 1) <> 1 THEN '90'\n"
    "                        WHEN v.tipo_documento = 0 THEN '99'\n"
    "                        WHEN ec.tipo = 'AV' THEN '01' WHEN ec.tipo = 'CH' THEN '02'\n"
    "                        WHEN ec.tipo = 'CA' THEN '05' WHEN ec.tipo = 'CO' THEN '15' ELSE '99' END) AS tPag_YA02,\n"
    "               CASE WHEN " NT("2020.006", "1.20") " THEN v.descricao_pagamento END AS xPag_YA02a,\n"
    "               NVL(v.finalidade_emissao, 1) AS finalidade, v.tipo_documento,\n"
    "               TO_CHAR(NVL(v.valor_total, 0), 'FM999999999990.00') AS total,\n"
    "               CASE WHEN " NT("2020.006", "1.10") " THEN 1 ELSE 0 END AS nt110,\n"
    "               CASE WHEN " NT("2023.004", "1.11") " THEN 1 ELSE 0 END AS nt111,\n"
    "               torka.so_numero(ag.cnpj) AS cnpj_agencia, ag.uf AS uf_agencia,\n"
    "               ic.cnpj_intermediador, v.id_nota_fiscal%1\n"
    "          LEFT JOIN torka_fin.titulo_receber t ON t.sequencial_titulo_receber =\n"
    "               (SELECT MIN(r.sequencial_titulo_receber) FROM torka_fin.relacionamento_titulo_receber r\n"
    "                 WHERE r.sequencial_nota_saida = ns.sequencial_nota_saida)\n"
    "          LEFT JOIN torka_fin.conta_corrente ct ON ct.sequencial_conta_corrente = t.sequencial_conta_corrente\n"
    "          LEFT JOIN torka_fin.agencia ag ON ag.codigo_banco = ct.codigo_banco AND ag.codigo_agencia = ct.codigo_agencia\n"
    "         WHERE v.id_nota_fiscal = :id_nota_fiscal AND SUBSTR(NVL(v.versao_xml, '4.00'), 1, 1) <> '3') f";

const char* const kIntermediador = "SELECT ic.cnpj_intermediador AS CNPJ_YB02, :ID_PERFIL AS idCadIntTran_YB03,\n"
                                   "       v.id_nota_fiscal%1\n"
                                   " WHERE v.id_nota_fiscal = :id_nota_fiscal AND :ENVIOU_B25C = '1'\n"
                                   "   AND ic.cnpj_intermediador IS NOT NULL";

} // namespace

// The validity of technical note 2020.006 (the intermediary's: version 1.00, else 1.10), for
// the payments.
QString SqlVigenciaIntermediador()
{
    return QStringLiteral("SELECT x.vigencia, CASE WHEN x.vigencia <= SYSDATE THEN 1 ELSE 0 END, "
                          "CASE WHEN x.vigencia > DATE '2021-01-01' THEN 1 ELSE 0 END, x.tipo_documento, x.ambiente "
                          "FROM (SELECT COALESCE(torka_pdv.datavigencianotatecnica(v.codigo_empresa, NVL(v.modelo, '55'), "
                          "v.identificacao_ambiente_nfe, '2020.006', '1.00'), "
                          "torka_pdv.datavigencianotatecnica(v.codigo_empresa, NVL(v.modelo, '55'), "
                          "v.identificacao_ambiente_nfe, '2020.006', '1.10')) AS vigencia, v.tipo_documento, "
                          "v.identificacao_ambiente_nfe AS ambiente "
                          "FROM torka_nfe.vw_nfe2 v WHERE v.id_nota_fiscal = :id_nota) x");
}

QString SqlGruposTX2NFe(const char* consulta)
{
    const QString origem = QString::fromLatin1(kOrigemPagamento);
    const QString nome = QString::fromLatin1(consulta);
    if (nome == u"Q_TagsNFeRefDevolucao")
        return refDevolucao();
    if (nome == u"Q_TagsNFeRefComplementoEntrada")
        return QString::fromLatin1(kRefComplementoEntrada);
    if (nome == u"Q_nfRef_Exportacao_indireta")
        return QString::fromLatin1(kRefExportacaoIndireta).arg(QString::fromLatin1(kPedidosExportacaoIndireta));
    if (nome == u"Q_TagsNFeRefDevolucaoExportIndireta")
        return QString::fromLatin1(kNotasExportacaoIndireta).arg(QString::fromLatin1(kPedidosDevolucaoExportIndireta));
    if (nome == u"Q_TagsNFeRefEntradaDocumentos")
        return QString::fromLatin1(kRefEntradaDocumentos);
    if (nome == u"Q_TagsNFeRefSaidaDocumentos")
        return QString::fromLatin1(kRefSaidaDocumentos);
    if (nome == u"Q_TagsNFeRefECF")
        return QString::fromLatin1(kRefECF);
    if (nome == u"Q_TagsNFeRefCupom")
        return QString::fromLatin1(kRefCupom);
    if (nome == u"Q_TagsNFeRefNotasProdutor")
        return QString::fromLatin1(kRefNotasProdutor)
            .replace(QStringLiteral("CHAVE"), QStringLiteral("(NVL(LENGTH(TRIM(r.chave_acesso)), 0) = 44)"));
    if (nome == u"Q_ObsCont")
        return QString::fromLatin1(kObsCont);
    if (nome == u"Q_TagsNFeExportacao")
        return QString::fromLatin1(kExportacao);
    if (nome == u"Q_TagsNFeAutorizaXML")
        return QString::fromLatin1(kAutorizaXml);
    if (nome == u"Q_TagsNFeItemDI")
        return QString::fromLatin1(kDI);
    if (nome == u"Q_TagsNFeItemDIAdicoes")
        return QString::fromLatin1(kAdicoes);
    if (nome == u"Q_DetExportIndireta")
        return QString::fromLatin1(kExportIndireta);
    if (nome == u"Q_TagsNFeItemExportacao")
        return QString::fromLatin1(kItemExportacao);
    if (nome == u"Q_buscaDrawBack")
        return QString::fromLatin1(kDrawback);
    if (nome == u"Q_TagsNFeItemCredPresumido")
        return QString::fromLatin1(kCredPresumido);
    if (nome == u"Q_TagsNFeItemIndicadorOrigemCombustivel")
        return QString::fromLatin1(kOrigemCombustivel);
    if (nome == u"Q_TagsNFePagamentoCartao")
        return QString::fromLatin1(kCartao).arg(casoBandeira(QStringLiteral("h.bandeira")), origem);
    if (nome == u"Q_ParteNFe")
        return QString::fromLatin1(kOutros).arg(origem);
    if (nome == u"Q_Parte_YB")
        return QString::fromLatin1(kIntermediador).arg(origem);
    return QString();
}

#undef NT

} // namespace torka::edoc
