#include "integrations/checkout/ValderonCheckoutConn.h"

#include "core/U_TORKA.h"
#include "integrations/console/ConsoleIntegracao.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Segredos.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Format.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>

#include <atomic>

namespace torka::integrations::checkout {

namespace {

QString compacto(const QJsonObject& objeto)
{
    return QString::fromUtf8(QJsonDocument(objeto).toJson(QJsonDocument::Compact));
}

std::atomic<int> proximaConexao{1};

} // namespace

QString RetornaJsonErro(const QString& mensagem)
{
    // QJsonObject orders its keys; the pairs are written in their stated order.
    const QString m = QString::fromUtf8(QJsonDocument(QJsonArray{mensagem}).toJson(QJsonDocument::Compact));
    return QStringLiteral("{\"errorCode\":\"404\",\"status\":\"Erro\",\"message\":") + m.mid(1, m.size() - 2) +
           QStringLiteral("}");
}

QString TextoMomentoIso(DateTime momento)
{
    return momento.toQDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + u'Z';
}

QString RetornaJsonExpirado(DateTime agora)
{
    const QString m = TextoMomentoIso(agora);
    return QStringLiteral("{\"$id\":\"1\",\"productId\":\"\",\"createdDate\":\"%1\",\"orders\":[{\"$id\":\"2\","
                          "\"orderNumber\":\"\",\"createdDate\":\"%1\",\"payment\":{\"$id\":\"3\",\"price\":\"0\","
                          "\"numberOfPayments\":\"1\",\"createdDate\":\"%1\",\"status\":\"EXPIRED\"}}]}")
        .arg(m);
}

TValderonCheckoutConn::TValderonCheckoutConn()
    : alias_(QStringLiteral("Checkout_%1").arg(proximaConexao.fetch_add(1)))
{
}

TValderonCheckoutConn::~TValderonCheckoutConn() { Fecha(); }

db::Database& TValderonCheckoutConn::Conexao()
{
    if (!base_)
        base_ = ConexaoPropria(alias_, PreparaSegundaConexao);
    if (!base_->Connected())
        base_->Open();
    return *base_;
}

void TValderonCheckoutConn::Fecha()
{
    if (base_)
        base_->Close();
}

TValderonCheckoutConn::DadosApi TValderonCheckoutConn::dadosApi(const QString& idApi)
{
    Conexao();
    db::Query q(alias_);
    q.SQL().SetText(QStringLiteral("SELECT RTRIM(TRIM(url), '/') url, TRIM(usuario) usuario, id_integracao_api\n"
                                   "  FROM torka_mat.integracao_api WHERE id_integracao_api = :id_integracao_api"));
    q.ParamByName(QStringLiteral("id_integracao_api")).SetAsFloat(idApi.trimmed().toDouble());
    q.Open();
    if (q.IsEmpty())
        return {};
    auto texto = [&q](const char* nome) { return q.FieldByName(QString::fromLatin1(nome)).AsString(); };
    // The password and the live token through the secrets' routine (the integration role's).
    const double id = q.FieldByName(QStringLiteral("id_integracao_api")).AsFloat();
    const auto segredo = [&](const char* coluna) {
        return db::LeSegredo(QStringLiteral("TORKA_MAT.INTEGRACAO_API"), QString::fromLatin1(coluna), id, alias_).trimmed();
    };
    return {texto("url"), texto("usuario"), segredo("SENHA"), segredo("TOKEN")};
}

bool TValderonCheckoutConn::RecursoHabilitado(const QString& AIdAPI, const QString& ANomeRecurso)
{
    Conexao();
    db::Query q(alias_);
    q.SQL().SetText(QStringLiteral("SELECT COUNT(*) n FROM torka_mat.integracao_api a, torka_mat.integracao_recurso r\n"
                                   " WHERE a.id_integracao_api = :id_integracao_api\n"
                                   "   AND r.id_integracao_api = a.id_integracao_api\n"
                                   "   AND UPPER(r.nome_recurso) = UPPER(:nome_recurso)\n"
                                   "   AND TRIM(a.url) IS NOT NULL"));
    q.ParamByName(QStringLiteral("id_integracao_api")).SetAsFloat(AIdAPI.trimmed().toDouble());
    q.ParamByName(QStringLiteral("nome_recurso")).SetAsString(ANomeRecurso);
    q.Open();
    return q.Fields(0).AsInteger() > 0;
}

QString TValderonCheckoutConn::RetornaNomeServico(const QString& AIdAPI, const QString& ANomeRecurso)
{
    const auto linha = recurso(StrToFloat(AIdAPI), ANomeRecurso);
    return linha ? linha->second : ANomeRecurso;
}

QString TValderonCheckoutConn::RetornaOperacao(const QString& AOperacao)
{
    if (AOperacao.startsWith(u'D'))
        return QStringLiteral("delete");
    if (AOperacao.startsWith(u'I'))
        return QStringLiteral("insert");
    return QStringLiteral("update");
}

QJsonObject TValderonCheckoutConn::RetornaHeadJson(const QString& ADocumento, const QString& AOperacao,
                                                   const QString& Aid_integracao)
{
    return QJsonObject{{QStringLiteral("documento"), ADocumento},
                       {QStringLiteral("operacao"), AOperacao},
                       {QStringLiteral("id_integracao"), Aid_integracao.toDouble()}};
}

QString TValderonCheckoutConn::RequestJson(const QString& AIdAPI, const QString& AOperacao, const QString& AServico,
                                           const QString& ARecurso, const QString& Aid_integracao,
                                           const QJsonObject& AJson, const QString& AParametro, int& AStatusCode,
                                           QString& AJsonRetorno, const QString& AMetodoLog,
                                           TAutenticacao AAutenticacao, bool AVerificaVigencia, bool ADataVigente)
{
    return RequestJsonTexto(AIdAPI, AOperacao, AServico, ARecurso, Aid_integracao, compacto(AJson), AParametro,
                            AStatusCode, AJsonRetorno, AMetodoLog, AAutenticacao, AVerificaVigencia, ADataVigente);
}

QString TValderonCheckoutConn::RequestJsonTexto(const QString& AIdAPI, const QString& AOperacao,
                                                const QString& AServico, const QString& ARecurso,
                                                const QString& Aid_integracao, const QString& envio,
                                                const QString& AParametro, int& AStatusCode, QString& AJsonRetorno,
                                                const QString& AMetodoLog, TAutenticacao AAutenticacao,
                                                bool AVerificaVigencia, bool ADataVigente)
{
    AJsonRetorno.clear();
    envioIncerto_ = false;
    QString resultado = QStringLiteral("OK");
    QString logado;  // the reply as the log keeps it
    DadosApi api;
    try {
        api = dadosApi(AIdAPI);
        if (api.url.isEmpty()) {
            AStatusCode = 500;
            AJsonRetorno = RetornaJsonErro(QStringLiteral("URL API não informado."));
            throw Exception(QStringLiteral("URL API não informado."));
        }
        net::HttpRequest pedido;
        pedido.method = OperacaoDaLetra(AOperacao).metodo;
        pedido.url = JuntaEndereco(JuntaEndereco(api.url, AServico), AParametro);
        VerificaCredenciaisHttps(pedido.url, ARecurso);
        pedido.contentType = "application/json";
        pedido.body = envio.toUtf8();
        pedido.timeoutMs = TempoLimiteMs;
        pedido.connectTimeoutMs = std::min(TempoLimiteMs, 10000);
        if (AAutenticacao == TAutenticacao::BASIC)
            pedido.basicAuth = net::BasicAuth{api.usuario, api.senha};
        else
            pedido.bearerToken = api.token;
        // The service may take the whole time-out: no cursor of this workstation holds
        // the file meanwhile.
        db::EngineSession::finishEveryCursor();
        net::HttpResponse resposta;
        try {
            resposta = Transporte(pedido);
        } catch (const net::HttpError& erro) {
            envioIncerto_ = erro.kind() != net::HttpError::Kind::Connection && erro.kind() != net::HttpError::Kind::Request;
            // The cause tells a refused connection from a time-out or an untrusted peer.
            throw Exception(QStringLiteral("Erro ao executar ") + erro.Message());
        }
        AJsonRetorno = QString::fromUtf8(resposta.body);
        AStatusCode = resposta.status;
        logado = AJsonRetorno;
        if (resposta.status > 299) {
            if (AVerificaVigencia && AJsonRetorno.isEmpty() && resposta.status == 404 && !ADataVigente)
                AJsonRetorno = RetornaJsonExpirado(Agora());
            else
                throw Exception(QStringLiteral("Erro ao executar ") + AJsonRetorno);
        }
    } catch (const std::exception& erro) {
        const Exception* propria = dynamic_cast<const Exception*>(&erro);
        resultado = RetornaJsonErro(propria ? propria->Message() : QString::fromUtf8(erro.what()));
        logado = resultado;
    }
    try {
        gravaLogIntegracao(AIdAPI, ARecurso, AMetodoLog, AStatusCode, Aid_integracao, envio, logado,
                           {api.senha, api.token});
    } catch (const std::exception&) {
        // A log row that cannot be written does not change the call's outcome.
    }
    return resultado;
}

void TValderonCheckoutConn::gravaLogIntegracao(const QString& idApi, const QString& recurso,
                                               const QString& metodoLog, int status, const QString& chave,
                                               const QString& envio, const QString& retorno,
                                               const QStringList& segredos)
{
    const auto linhaRecurso = this->recurso(idApi.trimmed().toDouble(), recurso);
    if (!linhaRecurso)
        return;
    // No token or password reaches a log row: "access_token" and the other credential
    // members are written empty, and any echo of the API's secrets taken out.
    const LinhaLogIntegracao linha =
        LinhaLogModulo(linhaRecurso->first, metodoLog, status, chave, envio, retorno, QString(), segredos);
    const DateTime agora = Agora();
    InsereLogIntegracao(linha, agora, alias_);
    MovePonteiroRecurso(linha.idRecurso, agora, SituacaoDoStatus(status, EscritorLog::ModulosConsole).ultimaMensagem, alias_);
}

std::optional<std::pair<double, QString>> TValderonCheckoutConn::recurso(double idApi, const QString& nome)
{
    Conexao();
    db::Query q(alias_);
    q.SQL().SetText(QStringLiteral("SELECT r.id_integracao_recurso, r.stored_procedure FROM torka_mat.integracao_recurso r\n"
                                   " WHERE r.id_integracao_api = :id_integracao_api\n"
                                   "   AND UPPER(r.nome_recurso) = UPPER(:nome_recurso)\n"
                                   " ORDER BY r.id_integracao_recurso"));
    q.ParamByName(QStringLiteral("id_integracao_api")).SetAsFloat(idApi);
    q.ParamByName(QStringLiteral("nome_recurso")).SetAsString(nome);
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    return std::pair{q.Fields(0).AsFloat(), q.Fields(1).AsString()};
}

} // namespace torka::integrations::checkout
