// The coupon connection, the point of sale's server set-up and the coupon log.
#include "edoc/server/nfce/CuponsNFCe.h"

#include "core/U_TORKA.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Segredos.h"
#include "platform/values/Exceptions.h"

#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextEdit>

#include <memory>
#include <mutex>

namespace torka::edoc {

namespace {

const QString kAliasProprio = QStringLiteral("Conexao_Cupom");

struct ConexaoProcesso {
    std::mutex trava;
    QString alias;
    std::unique_ptr<db::Database> propria;
};
ConexaoProcesso& conexaoProcesso()
{
    static ConexaoProcesso c;
    return c;
}

// The point of sale's row: the company's server settings, its layouts and its own printer,
// series and contingency (any point of sale of the company when sequencial is 0).
const char* const kSqlParametrosPdv =
    "SELECT P.EDOC_PROTOCOLO, P.EDOC_USUARIO, P.EDOC_HOST, P.EDOC_PORTA, P.EDOC_GRUPO, "
    "P.EDOC_HOST_HTTP_PERMITIDO, P.EDOC_SERIE_SCAN, P.EDOC_MOTIVOS_CONTINGENCIA, P.EDOC_DELIMITADOR, "
    "P.VERSAO_XML_NFCE, P.VERSAO_XML, TORKA_PDV.SO_NUMERO(E.CGC) CNPJ, P.IMPRESSORAS_EDOC, PDV.NFCE_IMPRESSORA, "
    "PDV.FORMA_IMPRESSAO, PDV.SERIE_NOTA, VE.SERIE_NFE, PDV.CONTINGENCIA_FORMA, "
    "CASE WHEN NVL(PDV.TIPO_EMISSAO_CONTINGENCIA, 0) = 0 THEN 9 ELSE PDV.TIPO_EMISSAO_CONTINGENCIA END "
    "TIPO_EMISSAO_CONTINGENCIA, "
    "NVL(PDV.CONTINGENCIA_MOTIVO, 'Contingência OFFLINE configurada automaticamente pelo sistema') CONTINGENCIA_MOTIVO, "
    "PDV.SEQUENCIAL_PDV, P.CODIGO_EMPRESA "
    "FROM TORKA_PDV.PARAMETROS P "
    "JOIN TORKA_PDV.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA "
    "JOIN TORKA_PDV.PDV PDV ON PDV.CODIGO_EMPRESA = P.CODIGO_EMPRESA "
    "LEFT JOIN TORKA_PDV.PARAMETROS_VENDA VE ON VE.CODIGO_EMPRESA = P.CODIGO_EMPRESA "
    "WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA AND (:SEQUENCIAL_PDV = 0 OR PDV.SEQUENCIAL_PDV = :SEQUENCIAL_PDV) "
    "ORDER BY PDV.SEQUENCIAL_PDV";

} // namespace

QString ConexaoCupom()
{
    ConexaoProcesso& c = conexaoProcesso();
    std::lock_guard<std::mutex> trava(c.trava);
    if (!c.alias.isEmpty())
        return c.alias;
    if (!c.propria) {
        const db::Database& principal = db::Database::ByName(QStringLiteral("Data_Base"));
        auto base = std::make_unique<db::Database>(kAliasProprio);
        base->Params().Assign(principal.ConnectionParams());
        base->AfterConnect = PreparaSegundaConexao;
        c.propria = std::move(base);
    }
    if (!c.propria->Connected())
        c.propria->Open();
    return kAliasProprio;
}

void DefineConexaoCupom(const QString& alias)
{
    ConexaoProcesso& c = conexaoProcesso();
    std::lock_guard<std::mutex> trava(c.trava);
    c.alias = alias;
}

long long ExecutaCupom(const QString& sql, ParametrosSql parametros, const QString& alias)
{
    db::Query q(alias);
    q.SQL().SetText(sql);
    for (const auto& [nome, valor] : parametros)
        q.ParamByName(QString::fromLatin1(nome)).SetValue(valor);
    q.ExecSQL();
    return q.RowsAffected();
}

Variant ValorCupom(const QString& sql, ParametrosSql parametros, const QString& alias)
{
    db::Query q(alias);
    q.SQL().SetText(sql);
    for (const auto& [nome, valor] : parametros)
        q.ParamByName(QString::fromLatin1(nome)).SetValue(valor);
    q.Open();
    return q.Eof() ? Variant() : q.Fields(0).Value();
}

CuponsNFCe::CuponsNFCe(net::Transport transporte) : cliente_(std::move(transporte)) {}

void CuponsNFCe::setarParametrosEDocNFCe(double empresa, TTipoConexao tipoConexao, double Sequencial_PDV,
                                         TOrigemEnvio_Log Origem_Envio_log)
{
    conexao_ = tipoConexao;
    empresa_ = empresa;
    parametros_ = ParametrosNFCe();
    const QString base = tipoConexao == TTipoConexao::tcDBE ? ConexaoCupom() : QStringLiteral("Data_Base");
    db::Query q(base);
    q.SQL().SetText(QString::fromUtf8(kSqlParametrosPdv));
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(empresa);
    q.ParamByName(QStringLiteral("SEQUENCIAL_PDV")).SetAsFloat(Sequencial_PDV);
    q.Open();
    // Without a row the previous point of sale's server must not stay in use: the settings
    // are cleared and the set-up refused.
    if (q.Eof()) {
        cliente_.configurar(ParametrosManager());
        throw Exception(QStringLiteral("Atenção! Parâmetros do e-Doc do PDV não encontrados para a empresa %1!")
                            .arg(static_cast<long long>(empresa)));
    }
    auto v = [&q](const char* c) { return q.FieldByName(QString::fromLatin1(c)).Value(); };
    auto t = [&q](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsString(); };
    ParametrosManager& s = parametros_.servidor;
    s.encontrado = true;
    s.protocolo = v("EDOC_PROTOCOLO");
    s.usuario = v("EDOC_USUARIO");
    s.host = v("EDOC_HOST");
    s.porta = v("EDOC_PORTA");
    s.grupo = v("EDOC_GRUPO");
    if (const QString selada = db::SegredoSelado(QStringLiteral("TORKA_PDV.PARAMETROS"), QStringLiteral("EDOC_SENHA"), empresa, base);
        !selada.isEmpty())
        s.senha = selada;
    s.hostHttpPermitido = v("EDOC_HOST_HTTP_PERMITIDO");
    s.delimitador = v("EDOC_DELIMITADOR");
    s.serieScan = t("EDOC_SERIE_SCAN");
    s.motivosContingencia = t("EDOC_MOTIVOS_CONTINGENCIA");
    s.cnpj = t("CNPJ");
    s.impressoras = t("IMPRESSORAS_EDOC");
    s.codigoEmpresa = static_cast<int>(empresa);
    parametros_.versaoXmlNFCe = t("VERSAO_XML_NFCE");
    parametros_.versaoXml = t("VERSAO_XML");
    parametros_.nfceImpressora = t("NFCE_IMPRESSORA");
    parametros_.formaImpressao = t("FORMA_IMPRESSAO");
    parametros_.serieNota = t("SERIE_NOTA");
    parametros_.serieNfe = t("SERIE_NFE");
    parametros_.contingenciaForma = t("CONTINGENCIA_FORMA");
    parametros_.tipoEmissaoContingencia = static_cast<int>(q.FieldByName(QStringLiteral("TIPO_EMISSAO_CONTINGENCIA")).AsInteger());
    parametros_.contingenciaMotivo = t("CONTINGENCIA_MOTIVO");
    parametros_.sequencialPdv = q.FieldByName(QStringLiteral("SEQUENCIAL_PDV")).AsFloat();
    if (const auto falha = cliente_.configurar(s))
        throw Exception(*falha);
    origem_ = Origem_Envio_log;
}

void CuponsNFCe::RegistrarLogNFCe(const QString& Ocorrencia, QTextEdit* mmFita, double idCupom)
{
    const bool gravar = Ocorrencia == QLatin1String("Gravar");
    if ((origem_ != TOrigemEnvio_Log::oeGerenciadoreDOC || gravar) && idCupom > 0) {
        try {
            if (mmFita) {
                QString conteudo = mmFita->toHtml();
                if (origem_ == TOrigemEnvio_Log::oeGerenciadoreDOC && gravar) {
                    // The manager's lines go after what the point of sale stored.
                    QTextEdit oculto;
                    oculto.setHtml(ValorCupom(QStringLiteral("SELECT LOG_OPERACAO_VENDA FROM TORKA_PDV.CUPOM "
                                                             "WHERE ID_CUPOM = :P_ID_CUPOM"),
                                              {{"P_ID_CUPOM", Variant(idCupom)}})
                                       .AsString());
                    QTextCursor fim(oculto.document());
                    fim.movePosition(QTextCursor::End);
                    fim.insertFragment(QTextDocumentFragment(mmFita->document()));
                    conteudo = oculto.toHtml();
                }
                ExecutaCupom(QStringLiteral("UPDATE TORKA_PDV.CUPOM SET LOG_OPERACAO_VENDA = :P_DESCRICAO_LOG "
                                            "WHERE ID_CUPOM = :P_ID_CUPOM"),
                             {{"P_DESCRICAO_LOG", Variant(conteudo)}, {"P_ID_CUPOM", Variant(idCupom)}});
            } else {
                ExecutaCupom(QStringLiteral("UPDATE TORKA_PDV.CUPOM SET LOG_OPERACAO_ENVIO = :P_DESCRICAO_LOG "
                                            "WHERE ID_CUPOM = :P_ID_CUPOM"),
                             {{"P_DESCRICAO_LOG", Variant(Ocorrencia.left(4000))}, {"P_ID_CUPOM", Variant(idCupom)}});
            }
        } catch (const Exception& e) {
            throw Exception(QStringLiteral("Ocorreu o seguinte erro ao tentar gerar o log no banco de dados: ") +
                            e.Message());
        }
    }
    if (mmFita && !gravar)
        mmFita->append(QStringLiteral("   ") + Ocorrencia);
}

void CuponsNFCe::log(const QString& texto, QTextEdit* fita, double id, const QColor& cor)
{
    if (fita) {
        QTextCharFormat formato;
        formato.setForeground(cor);
        formato.setFontWeight(cor == QColor(Qt::black) ? QFont::Normal : QFont::Bold);
        fita->setCurrentCharFormat(formato);
    }
    RegistrarLogNFCe(texto, fita, id);
    if (fita && cor != QColor(Qt::black)) {
        QTextCharFormat preto;
        preto.setForeground(QColor(Qt::black));
        preto.setFontWeight(QFont::Normal);
        fita->setCurrentCharFormat(preto);
    }
}

void CuponsNFCe::ponto(const char* nome)
{
    if (pontoDeTeste)
        pontoDeTeste(nome);
}

QString PalavraCaminho(TTipoEnvio tipo) { return tipo == TTipoEnvio::teNFCE ? QStringLiteral("nfce") : QStringLiteral("nfe"); }
QString VisaoConsulta(TTipoEnvio tipo) { return tipo == TTipoEnvio::teNFCE ? QStringLiteral("TspdNFCe") : QStringLiteral("TspdNFe"); }
QString PalavraLog(TTipoEnvio tipo) { return tipo == TTipoEnvio::teNFCE ? QStringLiteral("NFCe") : QStringLiteral("NFe"); }

} // namespace torka::edoc
