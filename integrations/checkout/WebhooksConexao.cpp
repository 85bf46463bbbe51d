#include "integrations/checkout/WebhooksConexao.h"

#include "core/U_TORKA.h"
#include "integrations/checkout/ValderonCheckoutConn.h"
#include "integrations/console/ConsoleIntegracao.h"
#include "integrations/console/LeituraJson.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Segredos.h"
#include "platform/values/Exceptions.h"

#include <QJsonDocument>

#include <atomic>
#include <optional>

namespace torka::integrations::checkout {

namespace {

std::atomic<int> proximaConexaoWebhooks{1};

const char* const kForaDoPadrao = "Atenção Json fora do padrão esperado pelo Valderon ERP! Campos esperados: status "
                                  "e message, por favor verifique!";

// A failure whose reply (or error object) is the result and the logged reply.
struct Falha {
    QString mensagem;
    std::optional<QString> retido;
};

} // namespace

TConexao::TConexao() : alias_(QStringLiteral("Webhooks_%1").arg(proximaConexaoWebhooks.fetch_add(1)))
{
    base_ = ConexaoPropria(alias_, HabilitaPapelTorkaUser);
    base_->Params().SetValue(QStringLiteral("DEFAULT COMPANY"),
                             db::Database::ByName(QStringLiteral("Data_Base")).Params().Values(QStringLiteral("DEFAULT COMPANY")));
    base_->Open();
}

TConexao::~TConexao()
{
    if (base_)
        base_->Close();
}

namespace {

// The paths of the resources of that name under the APIs with an address whose name
// contains the API's name, in key order.
QStringList caminhosRecurso(const QString& nomeApi, const QString& nomeRecurso)
{
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("SELECT r.stored_procedure FROM torka_mat.integracao_api ia, torka_mat.integracao_recurso r\n"
                                   " WHERE upper(ia.nome) like ('%'||upper(:nomeApi)||'%')\n"
                                   "   AND TRIM(ia.url) IS NOT NULL\n"
                                   "   AND r.id_integracao_api = ia.id_integracao_api\n"
                                   "   AND UPPER(r.nome_recurso) = UPPER(:nome_recurso)\n"
                                   " ORDER BY r.id_integracao_recurso"));
    q.ParamByName(QStringLiteral("nomeApi")).SetAsString(nomeApi);
    q.ParamByName(QStringLiteral("nome_recurso")).SetAsString(nomeRecurso);
    QStringList caminhos;
    for (q.Open(); !q.Eof(); q.Next())
        caminhos << q.Fields(0).AsString();
    return caminhos;
}

} // namespace

bool TConexao::RecursoHabilitado(const QString& ANomeApi, const QString& ANomeRecurso)
{
    return !caminhosRecurso(ANomeApi, ANomeRecurso).isEmpty();
}

QString TConexao::RetornaNomeServico(const QString& ANomeApi, const QString& ANomeRecurso)
{
    const QStringList caminhos = caminhosRecurso(ANomeApi, ANomeRecurso);
    return caminhos.isEmpty() ? ANomeRecurso : caminhos.first();
}

QString TConexao::RequestJson(const QString& ANomeApi, const QString& AOperacao, const QString& AServico,
                              const QString& Aid_integracao, const QJsonObject& AJson, int& AStatusCode,
                              const QString& AMetodoLog, const QString& AJsonRetorno)
{
    return RequestJson(ANomeApi, AOperacao, AServico, Aid_integracao, QJsonDocument(AJson).toJson(QJsonDocument::Compact),
                       AStatusCode, AMetodoLog, AJsonRetorno);
}

QString TConexao::RequestJson(const QString& ANomeApi, const QString& AOperacao, const QString& AServico,
                              const QString& Aid_integracao, const QByteArray& AEnvio, int& AStatusCode,
                              const QString& AMetodoLog, const QString& AJsonRetorno)
{
    QString url, usuario, senha;
    {
        db::Query q(alias_);
        q.SQL().SetText(QStringLiteral("SELECT TRIM(url) url, TRIM(usuario) usuario, id_integracao_api\n"
                                       "  FROM torka_mat.integracao_api WHERE UPPER(nome) = :nome\n"
                                       " ORDER BY id_integracao_api"));
        q.ParamByName(QStringLiteral("nome")).SetAsString(ANomeApi.toUpper());
        q.Open();
        if (!q.IsEmpty()) {
            url = q.FieldByName(QStringLiteral("url")).AsString();
            usuario = q.FieldByName(QStringLiteral("usuario")).AsString();
            senha = db::LeSegredo(QStringLiteral("TORKA_MAT.INTEGRACAO_API"), QStringLiteral("SENHA"),
                                  q.FieldByName(QStringLiteral("id_integracao_api")).AsFloat(), alias_)
                        .trimmed();
        }
    }
    if (url.isEmpty())
        return RetornaJsonErro(QStringLiteral("URL API não informado."));
    const QString envio = QString::fromUtf8(AEnvio);
    const QStringList segredos{senha};
    net::HttpRequest pedido;
    pedido.method = OperacaoDaLetra(AOperacao).metodo;
    pedido.url = JuntaEndereco(url, AServico);
    pedido.contentType = "application/json";
    pedido.body = envio.toUtf8();
    pedido.basicAuth = net::BasicAuth{usuario, senha};
    pedido.headers = {{"Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"},
                      {"User-Agent", "Mozilla/3.0 (compatible; Indy Library)"}};
    pedido.timeoutMs = TempoLimiteMs;
    pedido.connectTimeoutMs = std::min(TempoLimiteMs, 10000);
    Falha falha;
    int statusLog = 404;
    try {
        VerificaCredenciaisHttps(pedido.url, ANomeApi);
        db::EngineSession::finishEveryCursor();
        const net::HttpResponse resposta = Transporte(pedido);
        AStatusCode = resposta.status;
        QString reply = QString::fromUtf8(resposta.body);
        if (resposta.status >= 400) {
            // The service refused the call: its error body is the result, nothing is raised.
            gravaLog(ANomeApi, AServico, AMetodoLog, resposta.status, Aid_integracao, envio, QString(), QString(), segredos);
            if (resposta.status == 403 && reply.trimmed().isEmpty())
                return RetornaJsonErro(QStringLiteral("403 : Permissão negada"));
            return reply;
        }
        const qsizetype chave = reply.indexOf(QStringLiteral("\"mensagem\""));
        if (chave >= 0)
            reply.replace(chave, 10, QStringLiteral("\"message\""));
        if (!reply.contains(QStringLiteral("status")) || !reply.contains(QStringLiteral("message"))) {
            falha = {QString::fromUtf8(kForaDoPadrao), reply};
        } else {
            gravaLog(ANomeApi, AServico, AMetodoLog, resposta.status, Aid_integracao, envio, reply, QString(), segredos);
            if (AJsonRetorno != u"N")
                return reply;
            const QJsonObject objeto = LeObjetoJson(reply).value_or(QJsonObject());
            if (!objeto.contains(QStringLiteral("status")))
                return reply;
            if (objeto.value(QStringLiteral("status")).toString() == u"OK")
                return QStringLiteral("OK");
            falha = {objeto.value(QStringLiteral("message")).toString(), std::nullopt};
        }
    } catch (const net::HttpError& erro) {
        falha = {erro.Message(), std::nullopt};
        if (erro.kind() == net::HttpError::Kind::Connection)
            statusLog = 10061;  // the service is not listening
    } catch (const Exception& recusa) {
        falha = {recusa.Message(), std::nullopt};  // refused before anything was sent
    }
    const QString resultado = falha.retido ? *falha.retido : RetornaJsonErro(falha.mensagem);
    gravaLog(ANomeApi, AServico, AMetodoLog, statusLog, Aid_integracao, envio, resultado,
             falha.retido ? falha.mensagem : QString(), segredos);
    throw Exception(falha.mensagem);
}

void TConexao::gravaLog(const QString& nomeApi, const QString& servico, const QString& metodoLog, int status,
                        const QString& chave, const QString& envio, const QString& retorno, const QString& mensagem,
                        const QStringList& segredos)
{
    // The resource by its path under the API, then its row by that name and the path.
    db::Query q(alias_);
    q.SQL().SetText(QStringLiteral("SELECT r.nome_recurso FROM torka_mat.integracao_api ia, torka_mat.integracao_recurso r\n"
                                   " WHERE upper(ia.nome) like ('%'||upper(:nomeApi)||'%')\n"
                                   "   AND r.id_integracao_api = ia.id_integracao_api\n"
                                   "   AND UPPER(r.stored_procedure) = UPPER(:servico)\n"
                                   " ORDER BY r.id_integracao_recurso"));
    q.ParamByName(QStringLiteral("nomeApi")).SetAsString(nomeApi);
    q.ParamByName(QStringLiteral("servico")).SetAsString(servico);
    q.Open();
    const QString nome = q.IsEmpty() ? servico : q.Fields(0).AsString();
    q.Close();
    q.SQL().SetText(QStringLiteral("SELECT r.id_integracao_recurso FROM torka_mat.integracao_recurso r\n"
                                   " WHERE UPPER(r.nome_recurso) = UPPER(:nome)\n"
                                   "   AND upper(r.stored_procedure) like ('%'||upper(:stored_procedure)||'%')\n"
                                   " ORDER BY r.id_integracao_recurso"));
    q.ParamByName(QStringLiteral("nome")).SetAsString(nome);
    q.ParamByName(QStringLiteral("stored_procedure")).SetAsString(servico);
    q.Open();
    if (q.IsEmpty())
        return;
    const double idRecurso = q.Fields(0).AsFloat();
    q.Close();
    const LinhaLogIntegracao linha = LinhaLogModulo(idRecurso, metodoLog, status, chave, envio, retorno, mensagem, segredos);
    const DateTime agora = Agora();
    const double id = InsereLogIntegracao(linha, agora, alias_);
    // This call settles the earlier pending calls of the same resource, identifier and key.
    db::Query resolve(alias_);
    resolve.SQL().SetText(QStringLiteral("UPDATE torka_mat.integracao_log\n"
                                         "   SET resolve_integracao = 0, id_resolve_integracao = :novo\n"
                                         " WHERE id_integracao_recurso = :recurso AND identificador = :identificador\n"
                                         "   AND chave = :chave AND resolve_integracao = 1\n"
                                         "   AND id_integracao_log < :novo"));
    resolve.ParamByName(QStringLiteral("novo")).SetAsFloat(id);
    resolve.ParamByName(QStringLiteral("recurso")).SetAsFloat(idRecurso);
    resolve.ParamByName(QStringLiteral("identificador")).SetAsString(linha.identificador);
    resolve.ParamByName(QStringLiteral("chave")).SetAsString(chave);
    resolve.ExecSQL();
    if (resolve.RowsAffected() == 0)
        MovePonteiroRecurso(idRecurso, agora, SituacaoDoStatus(status, EscritorLog::ModulosConsole).ultimaMensagem, alias_);
}

} // namespace torka::integrations::checkout
