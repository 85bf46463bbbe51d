// The request frame of the provider operations: the console look-up and its
// refusals, the authentication with the bearer token kept in the console, one
// request sent, the failure fields and the silent abort, the log writer.
#include "integrations/trip_monitoring/U_IntegracaoMonitoramentoViagens.h"

#include "core/U_TORKA.h"
#include "integrations/trip_monitoring/CamposJson.h"
#include "platform/db/EngineSession.h"
#include "platform/values/Format.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace torka::integrations {

namespace {

const char* const kLoginNaoParametrizado = "Atenção, recurso login não parametrizado no Console de Integração";

QString recursoNaoParametrizado(const QString& recurso, double idApi)
{
    return QStringLiteral("Atenção, recurso ") + recurso + QStringLiteral(" não parametrizado na API ") +
           QString::number(qint64(idApi)) + QStringLiteral(", verifique no console de Integração.");
}

} // namespace

QStringList TF_IntegracaoMonitoramentoViagens::segredos() const { return {senhaApi_, accessToken}; }

RecursoConsole TF_IntegracaoMonitoramentoViagens::recursoDaOperacao(double idApi, const QString& recurso,
                                                                   const QString& nomeReportado)
{
    const auto linha = BuscaRecurso(idApi, recurso);
    ultimoRecurso_ = linha ? linha->nomeRecurso : QString();
    if (!linha || linha->usuario.isEmpty() || linha->senha.isEmpty())
        falha(999, nomeReportado, QString(), QStringLiteral("Autenticação Pendente"), QString::fromUtf8(kLoginNaoParametrizado));
    if (linha->nomeRecurso != recurso.toUpper())
        falha(999, nomeReportado, QString(), QStringLiteral("Recurso Pendente"), recursoNaoParametrizado(recurso, idApi));
    return *linha;
}

void TF_IntegracaoMonitoramentoViagens::falha(int status, const QString& recurso, const QString& envio,
                                              const QString& identificador, const QString& linha)
{
    vStatusCode = status;
    vRecurso = recurso;
    vJsonEnvio = envio;
    vIdentificador = identificador;
    exibirLog(linha, Qt::red);
    Abort();
}

TF_IntegracaoMonitoramentoViagens::Resposta TF_IntegracaoMonitoramentoViagens::executa(const QByteArray& metodo,
                                                                                     const QString& url,
                                                                                     const QByteArray& corpo,
                                                                                     const net::HttpHeaders& cabecalhos)
{
    net::HttpRequest pedido;
    pedido.method = metodo;
    pedido.url = url;
    pedido.headers = cabecalhos;
    if (metodo != "GET") {
        pedido.contentType = "application/json";
        pedido.body = corpo;
    }
    return envia(std::move(pedido));
}

TF_IntegracaoMonitoramentoViagens::Resposta TF_IntegracaoMonitoramentoViagens::envia(net::HttpRequest pedido)
{
    pedido.timeoutMs = TempoLimiteMs;
    pedido.connectTimeoutMs = std::min(TempoLimiteMs, 10000);
    if (autenticador_ == Autenticador::Basico)
        pedido.basicAuth = net::BasicAuth{usuarioBasico_, senhaBasica_};
    else if (autenticador_ == Autenticador::Portador)
        pedido.bearerToken = accessToken;
    ultimaResposta_ = {};
    try {
        VerificaCredenciaisHttps(pedido.url, QStringLiteral("de monitoramento de viagens"));
    } catch (const Exception& recusa) {
        // Shown here: the operations' failure lines carry only the answer, and none came.
        exibirLog(recusa.Message(), Qt::red);
        throw;
    }
    // The provider may take the whole time-out to answer: the datasets' cursors give their
    // statements back first, so that no other workstation's write waits on this one meanwhile.
    db::EngineSession::finishEveryCursor();
    const net::HttpResponse resposta = Transporte(pedido);
    ultimaResposta_ = {resposta.status, QString::fromUtf8(resposta.body)};
    // A server error raises inside the request: the operation reads no status.
    if (resposta.status >= 500)
        throw Exception(QStringLiteral("HTTP %1: %2").arg(resposta.status).arg(CortaTexto(ultimaResposta_.texto, 500)));
    return ultimaResposta_;
}

bool TF_IntegracaoMonitoramentoViagens::Autenticacao(double AIdAPI, const QString& ARecurso)
{
    exibirLog(QStringLiteral("Executando Autenticação"), Qt::black);
    const auto linha = BuscaRecurso(AIdAPI, ARecurso);
    ultimoRecurso_ = linha ? linha->nomeRecurso : QString();
    auto recusa = [this](const QString& identificador, const QString& mensagem) {
        vStatusCode = 999;
        vRecurso = QStringLiteral("Authenticate");
        vJsonEnvio.clear();
        vIdentificador = identificador;
        exibirLog(mensagem, Qt::red);
        vErro = true;
    };
    if (!linha || linha->usuario.isEmpty() || linha->senha.isEmpty())
        recusa(QStringLiteral("Autenticação Pendente"), QString::fromUtf8(kLoginNaoParametrizado));
    if (!linha || linha->nomeRecurso != ARecurso.toUpper())
        recusa(QStringLiteral("Recurso Pendente"), recursoNaoParametrizado(ARecurso, AIdAPI));
    if (vErro)
        Abort();
    if (layout_ == u"T") {
        usuarioBasico_ = linha->usuario;
        senhaBasica_ = linha->senha;
        autenticador_ = Autenticador::Basico;
        return true;
    }
    if (layout_ == u"P" || layout_ == u"X")
        return tokenPortador(*linha, AIdAPI, ARecurso);
    if (layout_ == u"A")
        tokenApisul_ = linha->token;
    return true;
}

bool TF_IntegracaoMonitoramentoViagens::tokenPortador(const RecursoConsole& linha, double idApi, const QString& recurso)
{
    senhaApi_ = linha.senha;
    const auto validade = ValidadeTokenMonitoramento(linha.ponteiro);
    if (!linha.token.isEmpty() && validade && !(Agora() > *validade)) {
        accessToken = linha.token;
        autenticador_ = Autenticador::Portador;
        return true;
    }
    autenticador_ = Autenticador::Nenhum;
    QByteArray login = "{}";
    const bool pathFind = layout_ == u"P";
    if (pathFind)
        login = QJsonDocument(QJsonObject{{QStringLiteral("operationCode"), linha.operador},
                                          {QStringLiteral("userCode"), linha.usuario},
                                          {QStringLiteral("uuid"), linha.senha}})
                    .toJson(QJsonDocument::Compact);
    const QString loginTexto = QString::fromUtf8(login);
    Resposta resposta;
    bool lida = false;
    try {
        if (pathFind) {
            resposta = executa("POST", linha.recurso, login);
        } else {
            // An OAuth2 password grant, sent as a form of three fields.
            net::HttpRequest pedido;
            pedido.method = "POST";
            pedido.url = linha.recurso;
            pedido.parts = {{"password", linha.senha.toUtf8(), {}, {}},
                            {"username", linha.usuario.toUtf8(), {}, {}},
                            {"grant_type", "password", {}, {}}};
            resposta = envia(std::move(pedido));
        }
        lida = true;
        const auto valor = MembroDoTopo(resposta.texto, pathFind ? QStringLiteral("token") : QStringLiteral("access_token"));
        if (!valor || valor->isEmpty())
            throw Exception(QStringLiteral("Resposta sem token: ") + resposta.texto);
        accessToken = *valor;
        GravaTokenApi(linha.idApi, accessToken);
        GravaLogIntegracao(recurso, 0, idApi, resposta.status, FloatToStr(vSequencialRomaneio), loginTexto,
                           resposta.texto, QStringLiteral("Atualização Token"));
    } catch (const Exception& erro) {
        vStatusCode = lida ? resposta.status : 0;
        vRecurso = QStringLiteral("Authenticate");
        vJsonEnvio = SemCredenciais(loginTexto, segredos());
        vIdentificador = QStringLiteral("Validação Token Pendente");
        // Without an answer (refused, timed out, cut) the line tells the cause instead.
        exibirLog(QStringLiteral("Erro ao executar ") + SemCredenciais(lida ? resposta.texto : erro.Message(), segredos()), Qt::red);
        vErro = true;
        GravaLogIntegracao(recurso, 0, idApi, 999, FloatToStr(vSequencialRomaneio), loginTexto, resposta.texto,
                           QStringLiteral("Atualização Token Falha"));
        return false;
    }
    autenticador_ = Autenticador::Portador;
    return true;
}

void TF_IntegracaoMonitoramentoViagens::ValidaStatusHTTP(int status)
{
    if (status == 404 || status == 400)
        throw Exception(QStringLiteral("Falha de Comunicação, verifique a URL no Cadastro de API"));
    if (status == 403)
        throw Exception(QStringLiteral("Falha de Comunicação, verifique as regras de Acesso a Internet"));
    if (status == 401)
        throw Exception(QStringLiteral("Acesso não Autorizado, verifique as Credenciais no Cadastro de API"));
    if (status == 402 || (status >= 405 && status <= 499))
        throw Exception(QStringLiteral("Falha de Comunicação"));
}

QString TF_IntegracaoMonitoramentoViagens::getCamposJsonString(const QString& json, const QString& value)
{
    return CampoJsonTexto(json, value);
}

void TF_IntegracaoMonitoramentoViagens::GravaLogIntegracao(const QString& recurso, int operacao, double idApi,
                                                           int status, const QString& chave, const QString& envio,
                                                           const QString& retorno, const QString& identificador)
{
    const SituacaoChamada situacao = SituacaoDoStatus(status, EscritorLog::MonitoramentoViagens);
    const auto linha = BuscaRecurso(idApi, recurso);
    ultimoRecurso_ = linha ? linha->nomeRecurso : QString();
    if (!linha)
        return;
    // No password or token reaches a log row: the login's "uuid", the answer's token
    // and every echo of the API's secrets are written empty.
    const QStringList segredosApi{linha->senha, linha->token, senhaApi_, accessToken};
    const QString reply = CortaTexto(SemCredenciais(retorno, segredosApi));
    LinhaLogIntegracao log;
    log.idRecurso = linha->idRecurso;
    log.identificador = IdentificadorLog(identificador, operacao);
    log.chave = chave;
    log.situacao = situacao.situacao;
    log.jsonEnvio = SemCredenciais(envio, segredosApi);
    log.jsonRetorno = reply;
    log.mensagemRetorno = layout_ == u"T" ? SemCredenciais(vMsgRetorno, segredosApi) : reply;
    log.resolve = situacao.resolve;
    const DateTime agora = Agora();
    InsereLogIntegracao(log, agora);
    // The route import keeps its own pointer as the start of its window.
    if (recurso != u"obterRotas")
        MovePonteiroRecurso(linha->idRecurso, agora);
}

double TF_IntegracaoMonitoramentoViagens::Sequence(const QString& ANome_Sequence)
{
    return ProximoSequencial(ANome_Sequence);
}

} // namespace torka::integrations
