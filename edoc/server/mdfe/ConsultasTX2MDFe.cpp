#include "edoc/server/mdfe/ConsultasTX2MDFe.h"

namespace torka::edoc {

namespace {

#define DEC2(x) "TO_CHAR(" x ", 'FM999999999990.00')"

const char* const kPrincipal = R"SQL(
SELECT '3.00' AS versao_2, 'MDFe' || v.chave_acesso AS id_3,
       LPAD(TO_CHAR(v.emitente_uf_codigo_ibge), 2, '0') AS cUF_5, v.tipo_ambiente AS tpAmb_6,
       v.tipo_emitente AS tpEmit_7,
       CASE v.tipo_transportador WHEN 'ETC' THEN 1 WHEN 'TAC' THEN 2 WHEN 'CTC' THEN 3 END AS tpTransp_20,
       LPAD(NVL(v.modelo_codigo_documento, '58'), 2, '0') AS mod_8, v.serie AS serie_9, v.numero_mdfe AS nMDF_10,
       LPAD(TO_CHAR(v.id_mdfe), 8, '0') AS cMDF_11, v.chave_acesso_digito AS cDV_12,
       v.modalidade_transporte AS modal_13,
       TO_CHAR(v.data_emissao, 'YYYY-MM-DD"T"HH24:MI:SS"' || NVL(e.fuso_horario, '-03:00') || '"') AS dhEmi_14,
       v.forma_emissao AS tpEmis_15, v.processo_emissao AS procEmi_16, v.processo_emissao_versao AS verProc_17,
       v.uf_carregamento_inicial AS UFIni_18, v.uf_descarregamento_final AS UFFim_19,
       v.emitente_cnpj AS CNPJ_26, v.emitente_inscricao_estadual AS IE_27, v.emitente_razao_social AS xNome_28,
       v.emitente_nome_fantasia AS xFant_29, v.emitente_endereco AS xLgr_31, v.emitente_endereco_numero AS nro_32,
       v.emitente_complemento AS xCpl_33, v.emitente_bairro AS xBairro_34,
       LPAD(TO_CHAR(v.emitente_municipio_codigo), 7, '0') AS cMun_35, v.emitente_municipio_nome AS xMun_36,
       torka.so_numero(v.emitente_cep) AS CEP_37, v.emitente_uf AS UF_38, v.emitente_fone AS fone_39,
       v.emitente_email AS email_40, '3.00' AS versaoModal_42,
       CASE WHEN v.total_quantidade_cte <> 0 THEN v.total_quantidade_cte END AS qCTe_69,
       CASE WHEN v.total_quantidade_ct <> 0 THEN v.total_quantidade_ct END AS qCT_70,
       CASE WHEN v.total_quantidade_nfe <> 0 THEN v.total_quantidade_nfe END AS qNFe_71,
       CASE WHEN v.total_quantidade_nf <> 0 THEN v.total_quantidade_nf END AS qNF_72,
       )SQL" DEC2("v.total_valor_mercadoria_transp") R"SQL( AS vCarga_73, v.total_unidade_medida_carga AS cUnid_74,
       TO_CHAR(v.total_peso_bruto_carga + 0.0001, 'FM999999999990.0000') AS qCarga_75,
       v.informacao_fisco AS infAdFisco_79, v.informacao_complementar AS infCpl_80,
       LPAD(TO_CHAR(v.tipo_carga), 2, '0') AS tpCarga_200, v.produto_predominante AS xProd_201, v.cean AS cEAN_202,
       torka.so_numero(c.codigo_ncm) AS NCM_203,
       torka.so_numero(v.cep_inicial) AS CEP_204, torka.so_numero(v.cep_final) AS CEP_207,
       p.cnpj_resp_tecnico AS CNPJ_179, p.nome_resp_tecnico AS XCONTATO_180, p.email_resp_tecnico AS EMAIL_181,
       p.fone_resp_tecnico AS FONE_182,
       CASE WHEN NVL(p.envia_hash_resp_tecnico, 0) = 1 AND :hashCSRT IS NOT NULL THEN LPAD(TO_CHAR(p.id_csrt_resp_tecnico), 3, '0') END AS idCSRT_183,
       CASE WHEN NVL(p.envia_hash_resp_tecnico, 0) = 1 THEN :hashCSRT END AS hashCSRT_184,
       v.id_mdfe
  FROM torka_fis.v_mdfe v
  LEFT JOIN torka_fis.classificacao_fiscal c ON c.id_classificacao_fiscal = v.id_classificacao_fiscal
  LEFT JOIN torka_nfe.parametros p ON p.codigo_empresa = v.codigo_empresa
  LEFT JOIN torka_mat.estado e ON e.uf = v.emitente_uf
 WHERE v.id_mdfe = :ID_MDFE)SQL";

// The documents of a kind unloaded in one municipality (by IBGE code).
#define DOCUMENTOS(colunas, tipo, juncao)                                                                 \
    "SELECT " colunas ", d.id_mdfe_documento FROM torka_fis.mdfe_documento d "                          \
    "JOIN torka_fin.cidade ci ON ci.id_cidade = d.municipio_descarregamento_id " juncao                   \
    " WHERE d.id_mdfe = :ID_MDFE AND d.modelo_tipo = " tipo " AND ci.codigo_municipio_ibge = :CODIGO_MUNICIPIO_IBGE " \
    "ORDER BY d.id_mdfe_documento"

constexpr BlocoTX2MDFe kDocumentos[] = {
    {"Q_TagsMDFeCTe", "incluirinfCTe", "salvarinfCTe",
     DOCUMENTOS("NVL(ct.chave_acesso, d.chave_acesso) AS chCTe_49", "1",
                "LEFT JOIN torka_fis.cte ct ON ct.id_cte = d.id_cte")},
    {"Q_TagsMDFeCT", "incluirinfCT", "salvarinfCT",
     DOCUMENTOS("d.numero_documento AS nCT_52, d.serie AS serie_53, TO_CHAR(d.data_emissao, 'YYYY-MM-DD') AS dEmi_55, "
                "d.valor_total_carga AS vCarga_56",
                "2", "")},
    {"Q_TagsMDFeNFe", "incluirinfNFe", "salvarinfNFe",
     DOCUMENTOS("NVL(nf.chave_acesso, d.chave_acesso) AS chNFe_58, "
                "CASE WHEN nf.forma_emissao = 5 THEN nf.chave_acesso_contingencia END AS SegCodBarra_59",
                "3", "LEFT JOIN torka_nfe.nota_fiscal nf ON nf.id_nota_fiscal = d.id_nota_fiscal")},
    {"Q_TagsMDFeNF", "incluirinfNF", "salvarinfNF",
     DOCUMENTOS("d.emitente_cnpj AS CNPJ_61, ci.uf AS UF_62, d.numero_documento AS nNF_63, d.serie AS serie_64, "
                "TO_CHAR(d.data_emissao, 'YYYY-MM-DD') AS dEmi_65, d.valor_total_carga AS vNF_66, "
                "d.emitente_pin_suframa AS PIN_67",
                "4", "")},
};

constexpr BlocoTX2MDFe kAverbacoes[] = {
    {"Q_TagsMDFeAverbacao", "INCLUIRNAVER", "SALVARNAVER",
     "SELECT numero_averbacao AS nAver_159, id_mdfe_seguro_averbacao FROM torka_fis.mdfe_seguro_averbacao "
     "WHERE id_mdfe_seguro = :ID_MDFE_SEGURO AND TRIM(numero_averbacao) IS NOT NULL ORDER BY id_mdfe_seguro_averbacao"},
};

// One trailer (vehicle n of the view), its order number as the key column.
#define REBOQUE(n)                                                                                                    \
    "SELECT veiculo" n "_codigo AS cInt_rodo_16, veiculo" n "_placa AS placa_rodo_17, veiculo" n "_tara AS tara_rodo_18, " \
    "veiculo" n "_capacidadekg AS capKG_rodo_19, veiculo" n "_capacidadem3 AS capM3_rodo_20, "                        \
    "CASE WHEN NVL(veiculo" n "_outro_proprietario, 0) <> 0 AND veiculo" n "_proprietario_tipo = 'F' THEN veiculo" n \
    "_proprietario_cpf_cnpj END AS CPF_rodo_37, "                                                                   \
    "CASE WHEN NVL(veiculo" n "_outro_proprietario, 0) <> 0 AND veiculo" n "_proprietario_tipo = 'J' THEN veiculo" n \
    "_proprietario_cpf_cnpj END AS CNPJ_rodo_38, "                                                                  \
    "CASE WHEN NVL(veiculo" n "_outro_proprietario, 0) <> 0 THEN LPAD(veiculo" n "_proprietario_rntc, 8, '0') END AS RNTRC_rodo_22, " \
    "CASE WHEN NVL(veiculo" n "_outro_proprietario, 0) <> 0 THEN veiculo" n "_proprietario_nome END AS xNome_rodo_39, " \
    "CASE WHEN NVL(veiculo" n "_outro_proprietario, 0) <> 0 THEN veiculo" n "_proprietario_ie END AS IE_rodo_40, "   \
    "CASE WHEN NVL(veiculo" n "_outro_proprietario, 0) <> 0 THEN veiculo" n "_proprietario_uf END AS UF_rodo_41, "   \
    "CASE WHEN NVL(veiculo" n "_outro_proprietario, 0) <> 0 THEN 2 END AS tpProp_42, "                               \
    "veiculo" n "_tipo_carroceria AS tpCar_rodo_43, veiculo" n "_uf AS UF_rodo_44, " n " AS ordem "                   \
    "FROM torka_fis.v_mdfe WHERE id_mdfe = :ID_MDFE AND veiculo" n "_codigo IS NOT NULL"

// A complete CIOT row: both the registration and its responsible's CNPJ.
#define CIOT_COMPLETO "TRIM(registro_ciot) IS NOT NULL AND TRIM(cnpj_responsavel_ciot) IS NOT NULL"

constexpr BlocoTX2MDFe kBlocos[] = {
    {"Q_TagsMDFeMunicipioCarregamento", "incluirinfMunCarrega", "salvarinfMunCarrega",
     "SELECT DISTINCT LPAD(TO_CHAR(municipio_codigo), 7, '0') AS cMunCarrega_21, SUBSTR(municipio_nome, 1, 60) AS "
     "xMunCarrega_22, id_mdfe FROM torka_fis.mdfe_local_carregamento WHERE id_mdfe = :ID_MDFE ORDER BY 1, 2"},
    {"Q_TagsMDFePercurso", "incluirinfPercurso", "salvarinfPercurso",
     "SELECT uf AS UFPer_24, id_mdfe_uf_percurso FROM torka_fis.mdfe_uf_percurso WHERE id_mdfe = :ID_MDFE "
     "ORDER BY id_mdfe_uf_percurso"},
    {"Q_TagsMunicipioDescarga", "incluirinfMunDescarga", "salvarinfMunDescarga",
     "SELECT ci.codigo_municipio_ibge AS cMunDescarga_46, MAX(ci.descricao) AS xMunDescarga_47, d.id_mdfe "
     "FROM torka_fis.mdfe_documento d JOIN torka_fin.cidade ci ON ci.id_cidade = d.municipio_descarregamento_id "
     "WHERE d.id_mdfe = :ID_MDFE GROUP BY ci.codigo_municipio_ibge, d.id_mdfe ORDER BY ci.codigo_municipio_ibge",
     kDocumentos, "CODIGO_MUNICIPIO_IBGE", "CMUNDESCARGA_46"},
    {"Q_TagsMDFeLacre", "incluirlacres", "salvarlacres",
     "SELECT lacre AS nLacre_77, id_mdfe_lacre FROM torka_fis.mdfe_lacre WHERE id_mdfe = :ID_MDFE ORDER BY id_mdfe_lacre"},
    {"Q_TagsMDFeModalRodoviario", "incluirRodo", "salvarRodo",
     "SELECT LPAD(v.rntrc, 8, '0') AS RNTRC_rodo_2, v.veiculo1_codigo AS cInt_rodo_5, v.veiculo1_placa AS placa_rodo_6, "
     "v.veiculo1_tara AS tara_rodo_7, v.veiculo1_capacidadekg AS capKG_rodo_8, v.veiculo1_capacidadem3 AS capM3_rodo_9, "
     "CASE WHEN NVL(v.veiculo1_outro_proprietario, 0) <> 0 AND v.veiculo1_proprietario_tipo = 'F' THEN "
     "v.veiculo1_proprietario_cpf_cnpj END AS CPF_rodo_28, "
     "CASE WHEN NVL(v.veiculo1_outro_proprietario, 0) <> 0 AND v.veiculo1_proprietario_tipo = 'J' THEN "
     "v.veiculo1_proprietario_cpf_cnpj END AS CNPJ_rodo_29, "
     "CASE WHEN NVL(v.veiculo1_outro_proprietario, 0) <> 0 THEN LPAD(v.veiculo1_proprietario_rntc, 8, '0') END AS RNTRC_rodo_11, "
     "CASE WHEN NVL(v.veiculo1_outro_proprietario, 0) <> 0 THEN v.veiculo1_proprietario_nome END AS xNome_rodo_30, "
     "CASE WHEN NVL(v.veiculo1_outro_proprietario, 0) <> 0 THEN v.veiculo1_proprietario_ie END AS IE_rodo_31, "
     "CASE WHEN NVL(v.veiculo1_outro_proprietario, 0) <> 0 THEN v.veiculo1_proprietario_uf END AS UF_rodo_32, "
     "CASE WHEN NVL(v.veiculo1_outro_proprietario, 0) <> 0 THEN 2 END AS tpProp_33, "
     "v.veiculo1_tipo_rodado AS tpRod_rodo_34, v.veiculo1_tipo_carroceria AS tpCar_rodo_35, v.veiculo1_uf AS UF_rodo_36, "
     "CASE WHEN :NT_2021_001 = 1 THEN (SELECT LPAD(TO_CHAR(MAX(vp.combinacao_veicular)), 2, '0') "
     "FROM torka_fis.mdfe_vale_pedagio vp WHERE vp.id_mdfe = v.id_mdfe) END AS CATEGCOMBVEIC_RODO_213, v.id_mdfe "
     "FROM torka_fis.v_mdfe v WHERE v.id_mdfe = :ID_MDFE"},
    {"Q_TagsMDFeCiotRodoviario", "INCLUIRINFCIOT", "SALVARINFCIOT",
     "SELECT LPAD(registro_ciot, 12, '0') AS CIOT_rodo_3, cnpj_responsavel_ciot AS CNPJ_rodo_161, id_mdfe_ciot "
     "FROM torka_fis.mdfe_ciot WHERE id_mdfe = :ID_MDFE AND " CIOT_COMPLETO " ORDER BY id_mdfe_ciot"},
    {"Q_TagsMDFeCondutor", "incluircondutor", "salvarcondutor",
     "SELECT nome AS xNome_rodo_13, cpf AS CPF_rodo_14, id_mdfe_motorista FROM torka_fis.mdfe_motorista "
     "WHERE id_mdfe = :ID_MDFE ORDER BY id_mdfe_motorista"},
    {"Q_TagsMDFeReboque", "incluirveicReboque", "salvarveicReboque",
     "SELECT * FROM (" REBOQUE("2") " UNION ALL " REBOQUE("3") " UNION ALL " REBOQUE("4") ") ORDER BY ordem"},
    {"Q_TagsMDFeValePedagio", "incluirdisp", "salvardisp",
     "SELECT vale_pedagio_fornecedor_cnpj AS CNPJForn_rodo_25, vale_pedagio_responsavel_cnpj AS CNPJPg_rodo_26, "
     "vale_pedagio_num_comprovante AS nCompra_rodo_27, " DEC2("valor") " AS vValePed_rodo_71, "
     "CASE WHEN :NT_2021_001 = 1 THEN tipo END AS tpValePed_rodo_212, id_mdfe_vale_pedagio "
     "FROM torka_fis.mdfe_vale_pedagio WHERE id_mdfe = :ID_MDFE ORDER BY id_mdfe_vale_pedagio"},
    {"Q_TagsMDFeContratante", "INCLUIRINFCONTRATANTE", "SALVARINFCONTRATANTE",
     "SELECT k.cpf_contratante AS CPF_rodo_172, k.cnpj_contratante AS CNPJ_rodo_173, k.nome_contratante AS xNome_210, "
     "k.id_estrangeiro AS idEstrangeiro_211, CASE WHEN :NT_2022_001 = 1 THEN k.numero_contrato END AS NroContrato_219, "
     "CASE WHEN :NT_2022_001 = 1 THEN " DEC2("k.valor_global_contrato") " END AS vContratoGlobal_220, "
     "k.id_mdfe_contratante FROM torka_fis.mdfe_contratante k WHERE k.id_mdfe = :ID_MDFE "
     "AND NOT EXISTS (SELECT 1 FROM torka_fis.mdfe_ciot WHERE id_mdfe = k.id_mdfe AND " CIOT_COMPLETO ") "
     "AND NOT EXISTS (SELECT 1 FROM torka_fis.mdfe_vale_pedagio vp WHERE vp.id_mdfe = k.id_mdfe) "
     "ORDER BY k.id_mdfe_contratante"},
    {"Q_TagsMDFeSeguro", "incluirseg", "salvarseg",
     "SELECT CASE responsavel_seguro WHEN 4 THEN 1 WHEN 5 THEN 2 ELSE responsavel_seguro END AS respSeg_153, "
     "cnpj_responsavel AS CNPJ_154, nome_seguradora AS xSeg_156, cnpj_seguradora AS CNPJ_157, numero_apolice AS nApol_158, "
     "id_mdfe_seguro FROM torka_fis.mdfe_seguro WHERE id_mdfe = :ID_MDFE ORDER BY id_mdfe_seguro",
     kAverbacoes, "ID_MDFE_SEGURO", "ID_MDFE_SEGURO"},
    {"Q_TagsMDFeInfPag", "incluirinfPag", "salvarinfPag",
     "SELECT e.nome AS xnome_185, CASE WHEN e.tipo_entidade = 'F' THEN e.cpf_cnpj END AS CPF_186, "
     "CASE WHEN e.tipo_entidade = 'J' THEN e.cpf_cnpj END AS CNPJ_187, "
     "CASE WHEN e.tipo_entidade = 'E' THEN e.cpf_cnpj END AS idEstrangeiro_188, "
     DEC2("NVL(f.valor_contrato, 0)") " AS vContrato_189, "
     "CASE WHEN :NT_2021_001 = 1 AND f.transporte_alto_desempenho = 1 THEN f.transporte_alto_desempenho END AS indAltoDesemp_214, "
     "f.tipo_pagamento AS indPag_190, CASE WHEN :NT_2021_001 = 1 THEN f.chave_pix END AS PIX_215, "
     "CASE WHEN NOT (:NT_2021_001 = 1 AND TRIM(f.chave_pix) IS NOT NULL) THEN LPAD(f.codigo_banco, 3, '0') END AS codBanco_191, "
     "CASE WHEN NOT (:NT_2021_001 = 1 AND TRIM(f.chave_pix) IS NOT NULL) THEN f.agencia || f.digito_agencia END AS codAgencia_192, "
     "CASE WHEN NOT (:NT_2021_001 = 1 AND TRIM(f.chave_pix) IS NOT NULL) THEN f.cnpj_epef END AS CNPJIPEF_193, "
     "CASE WHEN :NT_2021_002 = 1 AND f.tipo_pagamento = 1 THEN " DEC2("NVL(f.valor_adiantamento, 0)") " END AS vAdiant_216, "
     "CASE WHEN :NT_2022_001 = 1 AND f.permite_antecipar_adiantamento > 0 THEN f.permite_antecipar_adiantamento END "
     "AS indAntecipaAdiant_217, CASE WHEN :NT_2022_001 = 1 THEN NVL(f.antecipacao_parcela, 0) END AS tpAntecip_218, "
     "f.id_mdfe_pagamento_frete FROM torka_fis.mdfe_pagamento_frete f "
     "LEFT JOIN torka_ven.entidade e ON e.id_entidade = f.id_responsavel_pagamento WHERE f.id_mdfe = :ID_MDFE "
     "ORDER BY f.id_mdfe_pagamento_frete"},
    {"Q_TagsMDFeComp", "incluirComp", "salvarComp",
     "SELECT LPAD(TO_CHAR(c.tipo_componente), 2, '0') AS tpComp_194, " DEC2("c.valor_componente") " AS vComp_195, "
     "SUBSTR(t.descricao, 1, 60) AS xComp_196, c.id_mdfe_componentes_pag_frete FROM torka_fis.mdfe_componentes_pag_frete c "
     "JOIN torka_fis.mdfe_pagamento_frete f ON f.id_mdfe_pagamento_frete = c.id_mdfe_pagamento_frete "
     "JOIN torka_fis.v_tipo_componente_frete t ON t.codigo = c.tipo_componente WHERE f.id_mdfe = :ID_MDFE "
     "ORDER BY f.id_mdfe_pagamento_frete, c.id_mdfe_componentes_pag_frete"},
    {"Q_TagsMDFeInfPrazo", "incluirinfPrazo", "salvarinfPrazo",
     "SELECT LPAD(TO_CHAR(ROW_NUMBER() OVER (ORDER BY p.data_vencimento, p.id_mdfe_pagamento_prazo)), 3, '0') AS nParcela_197, "
     "TO_CHAR(p.data_vencimento, 'YYYY-MM-DD') AS dVenc_198, " DEC2("p.valor_contrato") " AS vParcela_199, "
     "p.id_mdfe_pagamento_prazo FROM torka_fis.mdfe_pagamento_prazo p "
     "JOIN torka_fis.mdfe_pagamento_frete f ON f.id_mdfe_pagamento_frete = p.id_mdfe_pagamento_frete "
     "WHERE f.id_mdfe = :ID_MDFE AND NVL(f.tipo_pagamento, 0) = 1 ORDER BY p.data_vencimento, p.id_mdfe_pagamento_prazo"},
};

} // namespace

const char* SqlTagsMDFe() { return kPrincipal; }

std::span<const BlocoTX2MDFe> BlocosTX2MDFe() { return kBlocos; }

} // namespace torka::edoc
