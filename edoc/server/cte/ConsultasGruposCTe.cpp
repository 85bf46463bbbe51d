// The CT-e's TX2 group queries, shared by the server road and the kit's, on the stand-in's CT-e
// view and tables.
#include "edoc/server/cte/ConsultasGruposCTe.h"

namespace torka::edoc::sql {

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

// Takes from the same table the documents that are not invoices: models 0, 10 and 99, with model 0
// written as '00'. Only model 99 carries a description, the fixed 'Outros'. The model lists of
// this query and of kTagsCTeInfNFe do not overlap, so a document appears in one of them at most.
// Unlike that query, this one also serves CT-e type 2.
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

// The component's name comes from its material, cut to 15 characters. The joins are inner, so a
// service line whose component or material is missing drops out of the result without an error.
const char* const kTagsCTeCompPrest = R"SQL(
SELECT SUBSTR(m.nome_material, 1, 15) AS xNome_231,
       TO_CHAR(s.valor, 'FM99999999999990.00') AS vComp_232,
       s.id_cte_servico_componente
  FROM torka_fis.cte_servico_componente s, torka_fis.cte_componente_transporte t, torka_mat.material m, torka_fis.v_cte v
 WHERE t.id_cte_componente_transporte = s.id_cte_componente_transporte AND m.codigo_material = t.codigo_material
   AND v.id_cte = s.id_cte AND s.id_cte = :id_cte AND v.tipo_cte <> 1
 ORDER BY s.id_cte_servico_componente
)SQL";

// The measure type comes from the view by unit code, and the cargo row's own tipo_medida is used
// when the view has none. The subquery stands in a column, so the view must hold at most one row
// per unit code or Oracle raises an error. Quantities carry four decimals: 12.5 becomes '12.5000'.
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

// The insurers of the oldest layout, with the policy, the registration (normal CT-e only) and
// the cargo value (none when zero).
const char* const kTagsCTeSeguro = R"SQL(
SELECT s.responsavel_seguro AS respSeg_299,
       sg.nome AS xSeg_300,
       s.numero_apolice AS nApol_301,
       CASE WHEN v.tipo_cte = 0 THEN s.numero_averbacao END AS nAver_302,
       CASE WHEN NVL(s.valor_carga, 0) <> 0 THEN TO_CHAR(s.valor_carga, 'FM9999999999990.00') END AS vCarga_675,
       s.id_seguradora
  FROM torka_fis.cte_seguro s, torka_fis.seguradora sg, torka_fis.v_cte v
 WHERE sg.id_seguradora = s.id_seguradora AND v.id_cte = s.id_cte AND s.id_cte = :id_cte AND v.tipo_cte IN (0, 3)
   AND TRIM(v.versao_modal) NOT IN ('3.00', '4.00')
 ORDER BY s.id_seguradora
)SQL";

// The previous documents: those of the CT-e's trip order, in the order they were registered, or
// for a CT-e without trip order its own.
#define TORKA_CTE_DOCANTERIORES(COLUNAS_PEDIDO, COLUNAS_CTE, FILTRO)                                              \
    "SELECT " COLUNAS_PEDIDO ", 0 AS ordem, p.id_cte_viagem_pedido AS ordem_pedido, d.id_viagem_pedido_docanterior AS ordem_doc\n" \
    "  FROM torka_fis.cte_viagem_pedido p, torka_fis.viagem_pedido_docanterior d, torka_fis.v_cte v, torka_fis.cte c\n" \
    " WHERE d.id_cte_viagem_pedido = p.id_cte_viagem_pedido AND v.id_cte = p.id_cte AND c.id_cte = v.id_cte\n"  \
    "   AND p.id_cte = :id_cte AND d.chave_acesso IS NOT NULL AND " FILTRO "\n"                                   \
    "UNION ALL\n"                                                                                                  \
    "SELECT " COLUNAS_CTE ", 1, 0, a.id_cte_docanterior\n"                                                          \
    "  FROM torka_fis.cte_docanterior a, torka_fis.v_cte v, torka_fis.cte c\n"                                     \
    " WHERE v.id_cte = a.id_cte AND c.id_cte = v.id_cte AND a.id_cte = :id_cte AND a.chave_acesso IS NOT NULL\n"   \
    "   AND " FILTRO "\n"                                                                                          \
    "   AND NOT EXISTS (SELECT 1 FROM torka_fis.cte_viagem_pedido q WHERE q.id_cte = a.id_cte)\n"

// A column of the registry entity of the CT-e's party in role PAPEL (0 sender, 1 shipper,
// 2 receiver, 3 consignee, 4 taker), or of the entity whose CNPJ the key CHAVE carries.
#define TORKA_ENTIDADE_DO_PAPEL(COLUNA, PAPEL)                                                                     \
    "(SELECT MAX(e." COLUNA ") FROM torka_ven.entidade e WHERE e.id_entidade = DECODE(" PAPEL ", "                \
    "0, c.remetente_id_entidade, 1, c.expedidor_id_entidade, 2, c.recebedor_id_entidade, "                        \
    "3, c.destinatario_id_entidade, 4, c.tomador_id_entidade))"
// Characters 7 to 20 of an access key are the issuer's CNPJ, after two digits of state and four of
// year and month: a key starting 35 2401 12345678000195 looks up '12345678000195'. The match needs
// cpf_cnpj stored without punctuation. MAX keeps the subquery to one row when several entities
// share the CNPJ, and gives NULL when there is none.
#define TORKA_ENTIDADE_DA_CHAVE(COLUNA, CHAVE)                                                                     \
    "(SELECT MAX(e." COLUNA ") FROM torka_ven.entidade e WHERE e.cpf_cnpj = SUBSTR(" CHAVE ", 7, 14))"
// The issuer of the previous documents: the party the role code of the trip order (or of the
// CT-e without trip order) names; without a role, a CT-e's own issuer as registered with its
// documents, else the entity of the key's CNPJ.
#define TORKA_EMISSOR_PEDIDO(COLUNA, DA_CHAVE)                                                                     \
    "CASE WHEN p.emissor_doc_anterior_papel IS NOT NULL THEN "                                                    \
    TORKA_ENTIDADE_DO_PAPEL(COLUNA, "p.emissor_doc_anterior_papel") " ELSE " DA_CHAVE " END"
// The branch is chosen by the role and by emissor_cnpj alone, whatever COLUNA is, so the columns
// of one row come from the same source. An issuer registered with a CNPJ but no state registration
// therefore gives a NULL registration, not the registry's. Likewise a role whose party is not
// filled in gives NULL and does not fall back to the key.
#define TORKA_EMISSOR_CTE(COLUNA, PROPRIO, DA_CHAVE)                                                               \
    "CASE WHEN c.emissor_doc_anterior_papel IS NOT NULL THEN "                                                    \
    TORKA_ENTIDADE_DO_PAPEL(COLUNA, "c.emissor_doc_anterior_papel")                                                \
    " WHEN a.emissor_cnpj IS NOT NULL THEN " PROPRIO " ELSE " DA_CHAVE " END"

// DISTINCT reduces the documents to their issuers: three documents from two issuers give two rows.
// The ordering columns of the inner query are left out of the outer list, since they differ per
// document and would defeat the DISTINCT. Only the first half of the UNION names the columns; the
// second is matched by position, so both lists must keep the same columns in the same order. When
// the key's CNPJ is not in the registry, the CNPJ itself is still returned, and the other three
// columns are NULL.
const char* const kCTeDocAnteriorEmissor =
    "SELECT DISTINCT CNPJ_284, IE_286, UF_287, xNome_288, id_cte FROM (\n" TORKA_CTE_DOCANTERIORES(
        TORKA_EMISSOR_PEDIDO("cpf_cnpj", "SUBSTR(d.chave_acesso, 7, 14)") " AS CNPJ_284, "
        TORKA_EMISSOR_PEDIDO("rg_inscricao", TORKA_ENTIDADE_DA_CHAVE("rg_inscricao", "d.chave_acesso")) " AS IE_286, "
        TORKA_EMISSOR_PEDIDO("uf", TORKA_ENTIDADE_DA_CHAVE("uf", "d.chave_acesso")) " AS UF_287, "
        TORKA_EMISSOR_PEDIDO("nome", TORKA_ENTIDADE_DA_CHAVE("nome", "d.chave_acesso")) " AS xNome_288, "
        "p.id_cte",
        TORKA_EMISSOR_CTE("cpf_cnpj", "a.emissor_cnpj", "SUBSTR(a.chave_acesso, 7, 14)") ", "
        TORKA_EMISSOR_CTE("rg_inscricao", "a.emissor_ie", TORKA_ENTIDADE_DA_CHAVE("rg_inscricao", "a.chave_acesso")) ", "
        TORKA_EMISSOR_CTE("uf", "a.emissor_uf", TORKA_ENTIDADE_DA_CHAVE("uf", "a.chave_acesso")) ", "
        TORKA_EMISSOR_CTE("nome", "a.emissor_nome", TORKA_ENTIDADE_DA_CHAVE("nome", "a.chave_acesso")) ", "
        "a.id_cte",
        "NVL(v.tipo_servico, 0) NOT IN (3, 4)") ")";

#undef TORKA_EMISSOR_CTE
#undef TORKA_EMISSOR_PEDIDO
#undef TORKA_ENTIDADE_DA_CHAVE
#undef TORKA_ENTIDADE_DO_PAPEL

// One row per previous document that has a key. Trip-order documents sort by order and then by
// document; the CT-e's own have 0 as ordem_pedido and sort by their id. The two halves do not mix
// for one CT-e: a single trip order shuts out the CT-e's own documents, even when that trip order
// has no document with a key. The outer SELECT is needed to sort by ordem and ordem_pedido without
// returning them.
const char* const kCTeDocAnterior =
    "SELECT chCTe_1410, ordem_doc FROM (\n" TORKA_CTE_DOCANTERIORES(
        "d.chave_acesso AS chCTe_1410", "a.chave_acesso", "NVL(v.tipo_servico, 0) NOT IN (3, 4)") ")\n"
    " ORDER BY ordem, ordem_pedido, ordem_doc";

// Same source and order as kCTeDocAnterior, but for service type 4, which that query excludes. A
// CT-e thus gets rows from one of the two at most, and service type 3 gets none from either.
const char* const kTagsCTeDocMultimodal =
    "SELECT ChCTeMultimodal_1415, ordem_doc FROM (\n" TORKA_CTE_DOCANTERIORES(
        "d.chave_acesso AS ChCTeMultimodal_1415", "a.chave_acesso", "v.tipo_servico = 4") ")\n"
    " ORDER BY ordem, ordem_pedido, ordem_doc";

#undef TORKA_CTE_DOCANTERIORES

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

// Bound to a complement and not to the CT-e: it takes the id_cte_complemento of a row of
// kTagsCTeComplemento. The extra row which that query adds from layout 4 on carries 0 there
// instead of a complement's id. No filter on the CT-e's type is repeated here, and the material's
// name is not cut as it is in kTagsCTeCompPrest.
const char* const kTagsCTeComplementoCompPrest = R"SQL(
SELECT m.nome_material AS xNome_471,
       TO_CHAR(cc.valor, 'FM99999999999990.00') AS vComp_472,
       cc.id_cte_complemento_componente
  FROM torka_fis.cte_complemento_componente cc, torka_fis.cte_componente_transporte t, torka_mat.material m
 WHERE t.id_cte_componente_transporte = cc.id_cte_componente_transporte AND m.codigo_material = t.codigo_material
   AND cc.id_cte_complemento = :id_cte_complemento
 ORDER BY cc.id_cte_complemento_componente
)SQL";

// Both CNPJs lose their punctuation, so '12.345.678/0001-95' is written '12345678000195'. Rows
// come only for layouts other than 3.00 and 4.00. A CT-e with no versao_modal also gives none,
// because NOT IN over NULL is not true; kTagsCTeVeiculos and kTagsCTeMotoristas instead count such
// a CT-e as the oldest layout.
const char* const kTagsCTeValePedagio = R"SQL(
SELECT REPLACE(REPLACE(REPLACE(p.cnpj_fornecedor, '.', ''), '/', ''), '-', '') AS CNPJForn_1002,
       p.numero_comprovante AS nCompra_1003,
       REPLACE(REPLACE(REPLACE(p.cnpj_pagador, '.', ''), '/', ''), '-', '') AS CNPJPg_1004,
       p.id_cte_vale_pedagio
  FROM torka_fis.cte_vale_pedagio p, torka_fis.v_cte v
 WHERE v.id_cte = p.id_cte AND p.id_cte = :id_cte AND v.tipo_cte IN (0, 3) AND TRIM(v.versao_modal) NOT IN ('3.00', '4.00')
 ORDER BY p.id_cte_vale_pedagio
)SQL";

// The oldest layout writes the vehicle, and for a vehicle of another owner ("T") its owner;
// 3.00 and 4.00 only its plate as a contributor remark.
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
       CASE WHEN terceiro = 1 AND proprietario_tipo_pessoa = 'F' THEN LPAD(doc, 11, '0') END AS CPF_344,
       CASE WHEN terceiro = 1 AND proprietario_tipo_pessoa = 'J' THEN LPAD(doc, 14, '0') END AS CNPJ_345,
       CASE WHEN terceiro = 1 THEN LPAD(proprietario_rntrc, 8, '0') END AS RNTRC_346,
       CASE WHEN terceiro = 1 THEN proprietario_nome END AS xNome_347,
       CASE WHEN terceiro = 1 THEN
              CASE WHEN UPPER(TRIM(proprietario_ie)) = 'ISENTO' THEN 'ISENTO'
                   ELSE REPLACE(REPLACE(REPLACE(REPLACE(proprietario_ie, '.', ''), '/', ''), '-', ''), ' ', '') END
       END AS IE_348,
       CASE WHEN terceiro = 1 THEN proprietario_uf END AS UF_349,
       CASE WHEN terceiro = 1 THEN 2 END AS tpProp_350,
       CASE WHEN ver <> 2 THEN 'PLACA' END AS xCampo_89,
       CASE WHEN ver <> 2 THEN placa END AS xTexto_90,
       id_cte_veiculo
  FROM (SELECT e.*, CASE WHEN TRIM(v.versao_modal) = '4.00' THEN 4 WHEN TRIM(v.versao_modal) = '3.00' THEN 3 ELSE 2 END AS ver,
               CASE WHEN NVL(e.tipo_rodado, '00') = '00' THEN 1 ELSE 0 END AS tpveic,
               CASE WHEN TRIM(v.versao_modal) NOT IN ('3.00', '4.00') AND e.tipo_propriedade_veiculo = 'T'
                    THEN 1 ELSE 0 END AS terceiro,
               REPLACE(REPLACE(REPLACE(REPLACE(e.proprietario_cpf_cnpj, '.', ''), '/', ''), '-', ''), ' ', '') AS doc
          FROM torka_fis.cte_veiculo e, torka_fis.v_cte v
         WHERE v.id_cte = e.id_cte AND e.id_cte = :id_cte AND v.tipo_cte IN (0, 3))
 ORDER BY tpveic DESC, id_cte_veiculo
)SQL";

// As with the vehicles, the oldest layout writes the driver's own fields, and 3.00 and 4.00 a
// remark with 'MOTORISTA' and the name. A versao_modal other than those two, or none, counts as 2.
// The CPF is stripped of punctuation before it is padded, so that lost leading zeros come back:
// '1.234.567-89' becomes '00123456789'. Padding first would count the dots and the hyphen as
// digits. A driver without a CPF keeps NULL, as LPAD of NULL is NULL.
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

} // namespace torka::edoc::sql
