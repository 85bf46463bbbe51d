#include "edoc/server/cte/TX2CTe.h"

#include "core/U_TORKA.h"
#include "edoc/server/TX2.h"
#include "edoc/server/nfe/TX2NFe.h"
#include "platform/db/Query.h"
#include "platform/values/Exceptions.h"

#include <QRegularExpression>

#include <optional>

namespace torka::edoc {

namespace {

constexpr int A = static_cast<int>(LeiauteCTe::Antigo), N3 = static_cast<int>(LeiauteCTe::V300),
              N4 = static_cast<int>(LeiauteCTe::V400), TODOS = A | N3 | N4, NOVOS = N3 | N4;
using R = RegraCampoCTe;

const QColor kVermelhoTx2CTe(Qt::red), kPretoTx2CTe(Qt::black);

// The main block of the CT-e layouts: key, source column of torka_fis.v_cte, layouts, rule.
const CampoCTe kCampos[] = {
    {"versao_2", "2.00", A, R::Literal},
    {"versao_2", "versao_modal", NOVOS},
    {"id_3", "chave_acesso", TODOS, R::Literal, "CTe"},
    {"cUF_5", "emitente_uf_codigo_ibge", TODOS},
    {"cCT_6", "cct", TODOS},
    {"CFOP_7", "cfop", TODOS},
    {"natOp_8", "cfop_descricao", TODOS},
    {"mod_10", "modelo_documento_fiscal", TODOS},
    {"serie_11", "serie", TODOS},
    {"nCT_12", "numero_documento", TODOS},
    {"dhEmi_13", "data_emissao_formatada", TODOS, R::DataEmissao},
    {"tpImp_14", "tipo_impressao", TODOS},
    {"tpEmis_15", "forma_emissao", TODOS},
    {"cDV_16", "chave_acesso_dv", TODOS},
    {"tpAmb_17", "tipo_ambiente", TODOS},
    {"tpCTE_18", "tipo_cte", TODOS},
    {"procEmi_19", "processo_emissao_cte", TODOS},
    {"verProc_20", "processo_emissao_cte_versao", TODOS},
    {"cMunEnv_672", "emitente_cidade_codigo_ibge", TODOS},
    {"xMunEnv_673", "emitente_cidade", TODOS},
    {"UFEnv_674", "emitente_uf", TODOS},
    {"modal_25", "modal", TODOS},
    {"tpServ_26", "tipo_servico", TODOS},
    {"cMunIni_27", "cidade_ini_cmun", TODOS},
    {"xMunIni_28", "cidade_ini_xmun", TODOS},
    {"UFini_29", "cidade_ini_uf", TODOS},
    {"cMunFim_30", "cidade_fim_cmun", TODOS},
    {"xMunFim_31", "cidade_fim_xmun", TODOS},
    {"UFFim_32", "cidade_fim_uf", TODOS},
    {"retira_33", "retira", TODOS},
    {"indIEToma_1406", "tomador_papel", NOVOS, R::IndIEToma},
    {"toma_36", "tomador_papel", TODOS, R::Papel},
    {"dhCont_602", "contingencia_data_formatada", TODOS},
    {"xJust_603", "contingencia_justificativa", TODOS},
    {"cnpj_95", "emitente_cnpj", TODOS},
    {"ie_96", "emitente_inscricao_estadual", TODOS},
    {"xNome_97", "emitente_razao_social", A | N3, R::Nome},
    {"xNome_97", "emitente_razao_social", N4, R::NomeRemetente},
    {"xFant_98", "emitente_nome_fantasia", TODOS},
    {"xLgr_100", "emitente_logradouro", TODOS},
    {"nro_101", "emitente_numero", TODOS},
    {"xBairro_103", "emitente_bairro", TODOS},
    {"cMun_104", "emitente_cidade_codigo_ibge", TODOS},
    {"xMun_105", "emitente_cidade", TODOS},
    {"cep_106", "emitente_cep", TODOS},
    {"uf_107", "emitente_uf", TODOS},
    {"fone_110", "emitente_fone", TODOS},
    {"CRT_1573", "regime_tributario", N4},
    {"cnpj_112", "remetente_cnpj", TODOS},
    {"cpf_113", "remetente_cpf", TODOS},
    {"ie_114", "remetente_inscricao_estadual", TODOS},
    {"xNome_115", "remetente_razao_social", A | N3, R::Nome},
    {"xNome_115", "remetente_razao_social", N4},
    {"xLgr_119", "remetente_logradouro", TODOS},
    {"nro_120", "remetente_numero", TODOS},
    {"xBairro_122", "remetente_bairro", TODOS},
    {"cMun_123", "remetente_cidade_codigo_ibge", TODOS},
    {"xMun_124", "remetente_cidade", TODOS},
    {"cep_125", "remetente_cep", TODOS},
    {"uf_126", "remetente_uf", TODOS},
    {"cnpj_199", "destinatario_cnpj", TODOS},
    {"cpf_200", "destinatario_cpf", TODOS},
    {"ie_201", "destinatario_inscri_estadual", TODOS},
    {"xNome_202", "destinatario_razao_social", A | N3, R::Nome},
    {"xNome_202", "destinatario_razao_social", N4, R::NomeRemetente},
    {"xLgr_206", "destinatario_logradouro", TODOS},
    {"nro_207", "destinatario_numero", TODOS},
    {"xBairro_209", "destinatario_bairro", TODOS},
    {"cMun_210", "destinatario_cidade_cod_ibge", TODOS},
    {"xMun_211", "destinatario_cidade", TODOS},
    {"cep_212", "destinatario_cep", TODOS},
    {"uf_213", "destinatario_uf", TODOS},
    {"vTPrest_228", "valor_prestacao_servico_total", TODOS},
    {"vRec_229", "valor_prestacao_serv_receber", TODOS},
    {"cst_609", "icms_cst", TODOS, R::Icms, "00"},
    {"vBC_610", "icms_base_calculo", TODOS, R::Icms, "00"},
    {"pICMS_611", "icms_aliquota", TODOS, R::Icms, "00"},
    {"vICMS_612", "icms_valor", TODOS, R::Icms, "00"},
    {"cst_613", "icms_cst", TODOS, R::Icms, "20"},
    {"pRedBC_614", "icms_aliquota_reducao", TODOS, R::Icms, "20"},
    {"vBC_615", "icms_base_calculo", TODOS, R::Icms, "20"},
    {"pICMS_616", "icms_aliquota", TODOS, R::Icms, "20"},
    {"vICMS_617", "icms_valor", TODOS, R::Icms, "20"},
    {"vICMSDeson_522", "valor_desoneracao_icms", NOVOS, R::Icms, "20"},
    {"cBenef_523", "codigo_beneficio_icms", NOVOS, R::Icms, "20"},
    {"cst_618", "icms_cst", TODOS, R::Icms, "40,41,51"},
    {"vICMSDeson_524", "valor_desoneracao_icms", NOVOS, R::Icms, "40,41,45,51"},
    {"cBenef_525", "codigo_beneficio_icms", NOVOS, R::Icms, "40,41,45,51"},
    {"cst_619", "icms_cst", TODOS, R::Icms, "60"},
    {"vBCSTRet_620", "icms_base_calculo", TODOS, R::Icms, "60"},
    {"vICMSSTRet_621", "icms_valor", TODOS, R::Icms, "60"},
    {"pICMSSTRet_622", "icms_aliquota", TODOS, R::Icms, "60"},
    {"vICMSDeson_526", "valor_desoneracao_icms", NOVOS, R::Icms, "60"},
    {"cBenef_527", "codigo_beneficio_icms", NOVOS, R::Icms, "60"},
    {"indSN_635", "icms_simples_nacional", TODOS, R::SimplesNacional},
    {"vCarga_671", "valor_total_carga", TODOS, R::Carga},
    {"proPred_271", "produto_predominante", TODOS, R::Carga},
    {"versaoModal_636", "versao_modal", TODOS, R::Carga},
    {"nfat_637", "numero_documento", TODOS, R::Carga},
    {"vOrig_638", "valor_prestacao_servico_total", TODOS, R::Carga},
    {"vLiq_640", "valor_prestacao_servico_total", TODOS, R::Carga},
    {"rntrc_305", "mrodo_rntrc", TODOS, R::Carga},
    {"idCSRT_475", "id_csrt_resp_tecnico", TODOS, R::HashCsrt},
};

const char kPares[] = "SPMGRJRSSCPRESDFMTMSGOTOBASEALPBPEMARNCEPIPAAMAPFNACRRRO";

QString TextoCTe(const db::Dataset& q, const char* coluna) { return q.FieldByName(QString::fromLatin1(coluna)).AsString(); }
bool NuloCTe(const db::Dataset& q, const char* coluna) { return q.FieldByName(QString::fromLatin1(coluna)).IsNull(); }

void AbreCTe(db::Query& q, double id)
{
    q.SQL().SetText(QStringLiteral(
        "SELECT V.*, P.ENVIA_HASH_RESP_TECNICO, P.ID_CSRT_RESP_TECNICO FROM TORKA_FIS.V_CTE V, TORKA_NFE.PARAMETROS P "
        "WHERE P.CODIGO_EMPRESA (+) = V.CODIGO_EMPRESA AND V.ID_CTE = :id_cte"));
    q.ParamByName(QStringLiteral("id_cte")).SetAsFloat(id);
    q.Open();
}

// The payer role's ICMS indicator: 9 for a non-contributor, 2 for "ISENTO", else 1.
QString IndicadorIE(const db::Dataset& q)
{
    static const char* const kFlags[][2] = {{"rem_naocontribuinte_icms", "remetente_inscricao_estadual"},
                                             {"exp_naocontribuinte_icms", "expedidor_inscricao_estadual"},
                                             {"rec_naocontribuinte_icms", "recebedor_inscricao_estadual"},
                                             {"dest_naocontribuinte_icms", "destinatario_inscri_estadual"},
                                             {"tom_naocontribuinte_icms", "tomador_inscricao_estadual"}};
    if (NuloCTe(q, "tomador_papel"))
        return {};
    const int papel = q.FieldByName(QStringLiteral("tomador_papel")).AsInteger();
    if (papel < 0 || papel > 4)
        return {};
    if (q.FieldByName(QString::fromLatin1(kFlags[papel][0])).AsInteger() == 1)
        return QStringLiteral("9");
    return TextoCTe(q, kFlags[papel][1]).trimmed().compare(QLatin1String("ISENTO"), Qt::CaseInsensitive) == 0
               ? QStringLiteral("2")
               : QStringLiteral("1");
}

bool CargaOuSubstituto(const db::Dataset& q)
{
    const QString t = TextoCTe(q, "tipo_cte");
    return t == QLatin1String("0") || t == QLatin1String("3");
}

// The value of one field of the main block; null (skipped) as an empty optional.
std::optional<QString> ValorCampo(const CampoCTe& c, const db::Dataset& q, LeiauteCTe leiaute)
{
    const bool producao = TextoCTe(q, "tipo_ambiente") == QLatin1String("1");
    const auto coluna = [&]() -> std::optional<QString> {
        if (NuloCTe(q, c.coluna))
            return std::nullopt;
        return ValorTX2(q.FieldByName(QString::fromLatin1(c.coluna)).Value());
    };
    switch (c.regra) {
    case R::Coluna:
        return coluna();
    case R::Literal:
        if (c.extra)
            return QString::fromLatin1(c.extra) + TextoCTe(q, c.coluna).trimmed();
        return QString::fromLatin1(c.coluna);
    case R::Nome:
        return producao ? coluna() : std::optional<QString>(kHomologacaoCTe);
    case R::NomeRemetente:
        if (!producao)
            return NuloCTe(q, "remetente_razao_social") ? std::nullopt : std::optional(TextoCTe(q, "remetente_razao_social"));
        return coluna();
    case R::DataEmissao: {
        auto d = coluna();
        if (d && leiaute != LeiauteCTe::Antigo)
            *d += TextoCTe(q, "fuso_horario");
        return d;
    }
    case R::Papel: {
        const QString p = TextoCTe(q, c.coluna);
        return (!p.isEmpty() && p.toInt() >= 0 && p.toInt() <= 3) ? std::optional(p) : std::nullopt;
    }
    case R::IndIEToma: {
        const QString i = IndicadorIE(q);
        return i.isEmpty() ? std::nullopt : std::optional(i);
    }
    case R::Icms:
        if (TextoCTe(q, "icms_simples_nacional") == QLatin1String("1"))
            return std::nullopt;
        if (!QString::fromLatin1(c.extra).split(QLatin1Char(',')).contains(TextoCTe(q, "icms_cst")))
            return std::nullopt;
        return coluna();
    case R::SimplesNacional:
        return TextoCTe(q, c.coluna) == QLatin1String("1") ? std::optional(QStringLiteral("1")) : std::nullopt;
    case R::Carga:
        return CargaOuSubstituto(q) ? coluna() : std::nullopt;
    case R::HashCsrt:
        return std::nullopt;  // written with its hash below
    }
    return std::nullopt;
}

void AbreTagsCTe(db::Query& q, const QString& sql, double id)
{
    q.SQL().SetText(sql);
    q.ParamByName(QStringLiteral("id_cte")).SetAsFloat(id);
    q.Open();
}

const char* const kSqlVeiculos =
    "SELECT V.CODIGO_EQUIPAMENTO, V.RENAVAM, V.PLACA, NVL(V.TARA, 0) TARA, NVL(V.CAPACIDADE_KG, 0) CAPACIDADE_KG, "
    "NVL(V.CAPACIDADE_M3, 0) CAPACIDADE_M3, V.TIPO_PROPRIEDADE_VEICULO, V.TIPO_RODADO, V.TIPO_CARROCERIA, V.UF "
    "FROM TORKA_FIS.CTE_VEICULO V, TORKA_FIS.CTE C WHERE C.ID_CTE = V.ID_CTE AND C.TIPO_CTE IN (0, 3) "
    "AND V.ID_CTE = :id_cte ORDER BY V.ID_CTE_VEICULO";

} // namespace

std::span<const CampoCTe> CamposPrincipaisCTe() { return kCampos; }

LeiauteCTe LeiauteDaVersao(const QString& versaoModal)
{
    const QString v = versaoModal.trimmed();
    if (v == QLatin1String("3.00"))
        return LeiauteCTe::V300;
    if (v == QLatin1String("4.00"))
        return LeiauteCTe::V400;
    return LeiauteCTe::Antigo;
}

bool ufValida(const QString& uf)
{
    if (uf.isEmpty())
        return true;
    const int pos = QString::fromLatin1(kPares).indexOf(uf.toUpper());
    return pos >= 0 && pos % 2 == 0;  // 0-based even is the 1-based odd position
}

double incluirLoteCTe(QStringList& lote, const QString& versaoCteModal)
{
    const double numero = ProximoSequencial(QStringLiteral("torka_fis.sq_cte_numero_lote"));
    if (versaoCteModal.trimmed() != QLatin1String("4.00"))
        lote << QStringLiteral("incluirenviCTe") << QStringLiteral("idLote=") + QString::number(numero, 'f', 0)
             << QStringLiteral("versao=") + versaoCteModal << QStringLiteral("salvarenviCTe");
    return numero;
}

void gerarTX2CTe(TCTe& cte, const QString& csrt, const LogCTe& log)
{
    cte.CTe.clear();
    db::Query q;
    AbreCTe(q, cte.id_cte);
    const QString chave = TextoCTe(q, "chave_acesso").trimmed();
    if (q.Eof() || chave.isEmpty())
        throw Exception(QStringLiteral("Atenção! A Chave de acesso não foi gerada corretamente!"));
    cte.chave_acesso = chave;
    const LeiauteCTe leiaute = LeiauteDaVersao(TextoCTe(q, "versao_modal"));
    const bool enviaHash = q.FieldByName(QStringLiteral("ENVIA_HASH_RESP_TECNICO")).AsInteger() == 1;
    const QString hash = enviaHash ? hashCSRT(csrt, chave) : QString();

    QStringList& l = cte.CTe;
    l << QStringLiteral("incluirCTe");
    for (const CampoCTe& c : kCampos) {
        if (!(c.leiautes & static_cast<int>(leiaute)))
            continue;
        if (c.regra == R::HashCsrt) {
            if (enviaHash) {
                l << QStringLiteral("idCSRT_475=") + TextoCTe(q, "ID_CSRT_RESP_TECNICO");
                l << QStringLiteral("hashCSRT_476=") + hash;
            }
            continue;
        }
        if (auto v = ValorCampo(c, q, leiaute))
            l << QString::fromLatin1(c.chave) + QLatin1Char('=') + *v;
    }
    l << QStringLiteral("salvarCTe");

    const bool carga = CargaOuSubstituto(q);
    const int tipoServico = q.FieldByName(QStringLiteral("tipo_servico")).AsInteger();
    // The previous documents: one issuer, one block per document; nothing without them.
    if (tipoServico != 3 && tipoServico != 4) {
        db::Query d;
        AbreTagsCTe(d, QStringLiteral("SELECT CHAVE_ACESSO, EMISSOR_CNPJ, EMISSOR_IE, EMISSOR_UF, EMISSOR_NOME "
                               "FROM TORKA_FIS.CTE_DOCANTERIOR WHERE ID_CTE = :id_cte AND CHAVE_ACESSO IS NOT NULL "
                               "ORDER BY ID_CTE_DOCANTERIOR"),
             cte.id_cte);
        if (!d.Eof()) {
            l << QStringLiteral("incluiremiDocAnt");
            const std::pair<const char*, const char*> emissor[] = {
                {"CNPJ_284", "EMISSOR_CNPJ"}, {"IE_286", "EMISSOR_IE"}, {"UF_287", "EMISSOR_UF"}, {"xNome_288", "EMISSOR_NOME"}};
            for (const auto& [chaveTx2, coluna] : emissor)
                if (!NuloCTe(d, coluna))
                    l << QString::fromLatin1(chaveTx2) + QLatin1Char('=') + TextoCTe(d, coluna);
            for (; !d.Eof(); d.Next())
                l << QStringLiteral("incluiridDocAntEle") << QStringLiteral("chCTe_1410=") + TextoCTe(d, "CHAVE_ACESSO")
                  << QStringLiteral("salvaridDocAntEle");
            l << QStringLiteral("salvaremiDocAnt");
        }
    }
    if (carga) {
        // Vehicles: at most four; in 3.00 and 4.00 each plate as a remark of the contributor.
        db::Query v;
        AbreTagsCTe(v, QString::fromLatin1(kSqlVeiculos), cte.id_cte);
        for (int n = 0; !v.Eof() && n < 4; v.Next(), ++n) {
            if (leiaute != LeiauteCTe::Antigo) {
                l << QStringLiteral("incluirObsCont") << QStringLiteral("xCampo_89=PLACA")
                  << QStringLiteral("xTexto_90=") + TextoCTe(v, "PLACA") << QStringLiteral("salvarObsCont");
                continue;
            }
            const QString rodado = NuloCTe(v, "TIPO_RODADO") ? QStringLiteral("00") : TextoCTe(v, "TIPO_RODADO");
            l << QStringLiteral("incluirveic");
            if (!NuloCTe(v, "CODIGO_EQUIPAMENTO"))
                l << QStringLiteral("cInt_332=") + TextoCTe(v, "CODIGO_EQUIPAMENTO");
            l << QStringLiteral("renavam_333=") + TextoCTe(v, "RENAVAM").rightJustified(9, QLatin1Char('0'))
              << QStringLiteral("placa_334=") + TextoCTe(v, "PLACA") << QStringLiteral("tara_335=") + TextoCTe(v, "TARA")
              << QStringLiteral("capKG_336=") + TextoCTe(v, "CAPACIDADE_KG")
              << QStringLiteral("capM3_337=") + TextoCTe(v, "CAPACIDADE_M3");
            if (!NuloCTe(v, "TIPO_PROPRIEDADE_VEICULO"))
                l << QStringLiteral("tpProp_338=") + TextoCTe(v, "TIPO_PROPRIEDADE_VEICULO");
            l << QStringLiteral("tpVeic_339=") + (rodado == QLatin1String("00") ? QStringLiteral("1") : QStringLiteral("0"))
              << QStringLiteral("tpRod_340=") + rodado
              << QStringLiteral("tpCar_341=") + (NuloCTe(v, "TIPO_CARROCERIA") ? QStringLiteral("00") : TextoCTe(v, "TIPO_CARROCERIA"));
            if (!NuloCTe(v, "UF"))
                l << QStringLiteral("uf_342=") + TextoCTe(v, "UF");
            l << QStringLiteral("salvarveic");
        }
        db::Query m;
        AbreTagsCTe(m, QStringLiteral("SELECT NOME, CPF FROM TORKA_FIS.CTE_MOTORISTA WHERE ID_CTE = :id_cte ORDER BY ID_CTE_MOTORISTA"),
             cte.id_cte);
        for (; !m.Eof(); m.Next()) {
            if (leiaute != LeiauteCTe::Antigo) {
                l << QStringLiteral("incluirObsCont") << QStringLiteral("xCampo_89=MOTORISTA")
                  << QStringLiteral("xTexto_90=") + TextoCTe(m, "NOME") << QStringLiteral("salvarObsCont");
                continue;
            }
            QString cpf = TextoCTe(m, "CPF");
            cpf.remove(QRegularExpression(QStringLiteral("\\D")));
            l << QStringLiteral("incluirmoto") << QStringLiteral("xNome_354=") + TextoCTe(m, "NOME")
              << QStringLiteral("CPF_355=") + cpf.rightJustified(11, QLatin1Char('0')) << QStringLiteral("salvarmoto");
        }
    }

    // The invoice recipient's addresses of kind "FA" (the payer's role names the entity).
    db::Query e;
    AbreTagsCTe(e, QStringLiteral("SELECT DISTINCT E.ID_ENTIDADE, E.EMAIL FROM TORKA_VEN.ENTIDADE_EMAIL E, TORKA_FIS.V_CTE C "
                           "WHERE C.ID_CTE = :id_cte AND E.ID_ENTIDADE = C.TOMADOR_ID_ENTIDADE AND E.TIPO_MAIL = 'FA' "
                           "ORDER BY E.EMAIL"),
         cte.id_cte);
    QStringList emails;
    for (; !e.Eof(); e.Next()) {
        const QString email = TextoCTe(e, "EMAIL").trimmed();
        if (email.isEmpty()) {
            if (log) {
                log(QStringLiteral("Email não enviado ao Tomador"), kVermelhoTx2CTe);
                log(QStringLiteral("Informe o email do tipo Faturamento no cadastro de Entidade - Aba \"Email\""), kVermelhoTx2CTe);
                log(QStringLiteral("Tomador: ") + TextoCTe(e, "ID_ENTIDADE"), kVermelhoTx2CTe);
            }
            continue;
        }
        if (EmailValidoTX2(email))
            emails << email;
    }
    l << QStringLiteral("emaildestinatario=") + emails.join(QLatin1Char(','));

    try {
        db::Query u;
        u.SQL().SetText(QStringLiteral("UPDATE TORKA_FIS.CTE SET ARQUIVO_TX2 = :tx2 WHERE ID_CTE = :id_cte"));
        u.ParamByName(QStringLiteral("tx2")).SetAsString(l.join(QLatin1Char('\n')));
        u.ParamByName(QStringLiteral("id_cte")).SetAsFloat(cte.id_cte);
        u.ExecSQL();
    } catch (const Exception&) {
        // The text is kept only for reference; the CT-e is sent all the same.
    }
}

bool validarTagsCTe(const QString& identificacao, double id_cte, const LogCTe& log)
{
    bool ok = true;
    const auto falha = [&](const QString& texto) {
        if (ok && log)
            log(QString(), kVermelhoTx2CTe);
        ok = false;
        if (log)
            log(QStringLiteral("ERRO TAG CTe ") + identificacao + texto, kVermelhoTx2CTe);
    };
    db::Query v;
    AbreTagsCTe(v, QString::fromLatin1(kSqlVeiculos), id_cte);
    if (v.Eof() && log)
        log(QStringLiteral("ERRO CTE: ") + identificacao + QStringLiteral(". É necessário informar um veículo."), kPretoTx2CTe);
    // Plates only matter in the oldest layout, where the vehicle's fields are written.
    db::Query c;
    AbreCTe(c, id_cte);
    const bool antigo = !c.Eof() && LeiauteDaVersao(TextoCTe(c, "versao_modal")) == LeiauteCTe::Antigo;
    for (; antigo && !v.Eof(); v.Next()) {
        const QString placa = TextoCTe(v, "PLACA");
        if (TextoCTe(v, "CAPACIDADE_KG").length() > 6)
            falha(QStringLiteral(".O campo Capacidade (KG) do Veículo ") + placa + QStringLiteral(" ultrapassou 6 caracteres."));
        if (!ufValida(TextoCTe(v, "UF")))
            falha(QStringLiteral(".O campo UF Placa do Veículo ") + placa + QStringLiteral(" está incorreto."));
    }
    if (c.Eof() || TextoCTe(c, "icms_simples_nacional") == QLatin1String("1"))
        return ok;
    const QString cst = TextoCTe(c, "icms_cst");
    const auto vazio = [&](const char* coluna) { return TextoCTe(c, coluna).trimmed().isEmpty(); };
    const QString base = QStringLiteral(".O campo Base de Cálculo ICMS deverá ser preenchido."),
                  aliquota = QStringLiteral(".O campo Alíquota ICMS deverá ser preenchido."),
                  valor = QStringLiteral(".O campo Valor Imposto ICMS deverá ser preenchido.");
    if (cst == QLatin1String("20")) {
        const QString r = TextoCTe(c, "icms_aliquota_reducao").trimmed();
        if (r.isEmpty() || r == QLatin1String("0.00"))
            falha(QStringLiteral(".O campo Alíquota Redução ICMS deverá ser preenchido."));
    }
    if (cst == QLatin1String("00") || cst == QLatin1String("20") || cst == QLatin1String("60")) {
        if (vazio("icms_base_calculo"))
            falha(base);
        if (cst == QLatin1String("60")) {
            if (vazio("icms_valor"))
                falha(valor);
            if (vazio("icms_aliquota"))
                falha(aliquota);
        } else {
            if (vazio("icms_aliquota"))
                falha(aliquota);
            if (vazio("icms_valor"))
                falha(valor);
        }
    }
    return ok;
}

} // namespace torka::edoc
