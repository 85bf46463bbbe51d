#include "edoc/server/cte/TX2CTe.h"

#include "core/U_TORKA.h"
#include "edoc/server/TX2.h"
#include "edoc/server/cte/GruposTX2CTe.h"
#include "edoc/server/nfe/TX2NFe.h"
#include "platform/db/Query.h"
#include "platform/db/Segredos.h"
#include "platform/system/SeloSegredo.h"
#include "platform/values/Exceptions.h"

#include <QDate>

#include <optional>

namespace torka::edoc {

namespace {

using R = RegraCampoCTe;

const QColor kVermelhoTx2CTe(Qt::red), kPretoTx2CTe(Qt::black);

const char kPares[] = "SPMGRJRSSCPRESDFMTMSGOTOBASEALPBPEMARNCEPIPAAMAPFNACRRRO";

QString TextoCTe(const db::Dataset& q, const char* coluna) { return q.FieldByName(QString::fromLatin1(coluna)).AsString(); }
bool NuloCTe(const db::Dataset& q, const char* coluna) { return q.FieldByName(QString::fromLatin1(coluna)).IsNull(); }

void AbreCTe(db::Query& q, double id)
{
    q.SQL().SetText(QStringLiteral(
        "SELECT V.*, X.*, C.OBSERVACOES_GERAIS, P.ENVIA_HASH_RESP_TECNICO, P.ID_CSRT_RESP_TECNICO, P.CNPJ_RESP_TECNICO, "
        "P.NOME_RESP_TECNICO, P.EMAIL_RESP_TECNICO, P.FONE_RESP_TECNICO "
        "FROM TORKA_FIS.V_CTE V, TORKA_FIS.CTE_LEIAUTE_COMPLEMENTAR X, TORKA_FIS.CTE C, TORKA_NFE.PARAMETROS P "
        "WHERE X.ID_CTE (+) = V.ID_CTE AND C.ID_CTE = V.ID_CTE AND P.CODIGO_EMPRESA (+) = V.CODIGO_EMPRESA "
        "AND V.ID_CTE = :id_cte"));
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

// Every "column=value1|value2" of the ';'-separated conditions holds.
bool CondicoesCTe(const db::Dataset& q, const char* condicoes)
{
    for (const QString& c : QString::fromLatin1(condicoes).split(QLatin1Char(';'))) {
        const QString coluna = c.section(QLatin1Char('='), 0, 0);
        const QStringList valores = c.section(QLatin1Char('='), 1).split(QLatin1Char('|'));
        if (!valores.contains(q.FieldByName(coluna).AsString().trimmed()))
            return false;
    }
    return true;
}

// A substitute CT-e whose substituted one had another payer role or entity (nulls as 0).
bool AlteraTomador(const db::Dataset& q)
{
    if (TextoCTe(q, "tipo_cte") != QLatin1String("3") || NuloCTe(q, "id_cte_substituido"))
        return false;
    db::Query s;
    s.SQL().SetText(QStringLiteral("SELECT NVL(L.TOMADOR_PAPEL, 0), NVL(L.TOMADOR_ID_ENTIDADE, 0) FROM TORKA_FIS.V_CTE L "
                                   "WHERE L.ID_CTE = :id"));
    s.ParamByName(QStringLiteral("id")).SetAsFloat(q.FieldByName(QStringLiteral("id_cte_substituido")).AsFloat());
    s.Open();
    if (s.Eof())
        return false;
    const auto numero = [&q](const char* coluna) { return q.FieldByName(QString::fromLatin1(coluna)).AsFloat(); };
    return s.Fields(0).AsFloat() != numero("tomador_papel") || s.Fields(1).AsFloat() != numero("tomador_id_entidade");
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
    case R::NomeParte: {
        const QString prefixo = QString::fromLatin1(c.extra);
        if (q.FieldByName(prefixo + QStringLiteral("_cnpj")).IsNull() && q.FieldByName(prefixo + QStringLiteral("_cpf")).IsNull())
            return std::nullopt;
        if (producao)
            return coluna();
        if (leiaute == LeiauteCTe::V400)
            return NuloCTe(q, "remetente_razao_social") ? std::nullopt : std::optional(TextoCTe(q, "remetente_razao_social"));
        return kHomologacaoCTe;
    }
    case R::Se:
        return CondicoesCTe(q, c.extra) ? coluna() : std::nullopt;
    case R::SeData: {
        if (!CondicoesCTe(q, c.extra) || NuloCTe(q, c.coluna))
            return std::nullopt;
        return q.FieldByName(QString::fromLatin1(c.coluna)).AsDateTime().toQDate().toString(QStringLiteral("yyyy-MM-dd"));
    }
    case R::SeLiteral:
        return CondicoesCTe(q, c.extra) ? std::optional(QString::fromLatin1(c.coluna)) : std::nullopt;
    case R::IcmsMesmaUF:
    case R::IcmsOutraUF: {
        if (TextoCTe(q, "icms_simples_nacional") == QLatin1String("1") || TextoCTe(q, "icms_cst") != QLatin1String(c.extra))
            return std::nullopt;
        const bool mesma = TextoCTe(q, "cidade_ini_uf").trimmed() == TextoCTe(q, "emitente_uf").trimmed();
        return mesma == (c.regra == R::IcmsMesmaUF) ? coluna() : std::nullopt;
    }
    case R::AlteraToma:
        return AlteraTomador(q) ? std::optional(QStringLiteral("1")) : std::nullopt;
    case R::Difal: {
        // The rate as the layout row gives it, with a decimal point or comma.
        const double aliquota = TextoCTe(q, "difa_aliquota_uf_destino").trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
        return aliquota > 0 ? coluna() : std::nullopt;
    }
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
    "NVL(V.CAPACIDADE_M3, 0) CAPACIDADE_M3, V.TIPO_PROPRIEDADE_VEICULO, V.TIPO_RODADO, V.TIPO_CARROCERIA, V.UF, "
    "V.PROPRIETARIO_UF "
    "FROM TORKA_FIS.CTE_VEICULO V, TORKA_FIS.CTE C WHERE C.ID_CTE = V.ID_CTE AND C.TIPO_CTE IN (0, 3) "
    "AND V.ID_CTE = :id_cte ORDER BY V.ID_CTE_VEICULO";

} // namespace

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

QString csrtDoCTe(double id_cte)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT C.CODIGO_EMPRESA FROM TORKA_FIS.CTE C WHERE C.ID_CTE = :id_cte"));
    q.ParamByName(QStringLiteral("id_cte")).SetAsFloat(id_cte);
    q.Open();
    const QString selado =
        q.Eof() ? QString()
                : db::SegredoSelado(QStringLiteral("TORKA_NFE.PARAMETROS"), QStringLiteral("CSRT_RESP_TECNICO"), q.Fields(0).AsFloat());
    return system::EstaSelado(selado) ? system::AbreSegredo(selado, QStringLiteral("CSRT_RESP_TECNICO")) : QString();
}

void gerarTX2CTe(TCTe& cte, const CsrtCTe& csrt, const LogCTe& log)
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
    const QString hash = enviaHash ? hashCSRT(csrt ? csrt(cte.id_cte) : QString(), chave) : QString();

    QStringList& l = cte.CTe;
    l << QStringLiteral("incluirCTe");
    for (const CampoCTe& c : CamposPrincipaisCTe()) {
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

    // The groups after the main block: documents, components, cargo, insurance, previous
    // documents, multimodal, complements, toll vouchers, vehicles, drivers.
    incluirGruposCTe(cte);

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

    gravarTX2CTe(cte);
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
        // The owner's state is written only for a vehicle of another owner.
        if (TextoCTe(v, "TIPO_PROPRIEDADE_VEICULO") == QLatin1String("T") && !ufValida(TextoCTe(v, "PROPRIETARIO_UF")))
            falha(QStringLiteral(".O campo UF do Proprietário do Veículo ") + placa + QStringLiteral(" está incorreto."));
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
