// The connection module of the card-checkout client: a database connection of its
// own (the host's connection data, the role and NLS set-up, no company), the
// integration console's look-ups on it, and RequestJson: one JSON request to a
// resource of an API of the console, logged in INTEGRACAO_LOG on the same
// connection. Nothing is raised to the caller: a failure comes back as the text of
// the error object ({"errorCode":"404","status":"Erro","message":...}).
#pragma once

#include "integrations/console/ReservaLinha.h"
#include "platform/db/Database.h"
#include "platform/net/HttpClient.h"
#include "platform/values/DateTime.h"

#include <QJsonObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace torka::integrations::checkout {

enum class TAutenticacao { BASIC, OAUTH2 };

// The error object of a failure: "errorCode" "404" whatever the failure, "status"
// "Erro", "message" the text.
QString RetornaJsonErro(const QString& mensagem);
// The reply standing for a checkout link whose only order expired, dated `agora`
// (local time written with the suffix "Z").
QString RetornaJsonExpirado(DateTime agora);
// The moment as the service writes it: ISO 8601 with milliseconds and "Z".
QString TextoMomentoIso(DateTime momento);

// The connection of its own the console's senders share.
using integrations::ConexaoPropria;

class TValderonCheckoutConn {
public:
    TValderonCheckoutConn();
    ~TValderonCheckoutConn();
    TValderonCheckoutConn(const TValderonCheckoutConn&) = delete;
    TValderonCheckoutConn& operator=(const TValderonCheckoutConn&) = delete;

    // The alias of the module's own database (queries of its users name it); the
    // connection opens on first use: from the main connection's connection data
    // (the host session's lines, never a copy of a password it did not have), the
    // role enabled with the installation's role password and the NLS set-up.
    // Without a main connection: "Não foi possível conectar ao banco de dados.".
    const QString& Alias() const { return alias_; }
    db::Database& Conexao();
    void Fecha();

    bool RecursoHabilitado(const QString& AIdAPI, const QString& ANomeRecurso);
    // The resource's path; the name itself when the console has no such resource.
    // A key that is not a number raises the conversion error.
    QString RetornaNomeServico(const QString& AIdAPI, const QString& ANomeRecurso);
    static QString RetornaOperacao(const QString& AOperacao);
    static QJsonObject RetornaHeadJson(const QString& ADocumento, const QString& AOperacao,
                                       const QString& Aid_integracao);

    QString RequestJson(const QString& AIdAPI, const QString& AOperacao, const QString& AServico,
                        const QString& ARecurso, const QString& Aid_integracao, const QJsonObject& AJson,
                        const QString& AParametro, int& AStatusCode, QString& AJsonRetorno,
                        const QString& AMetodoLog, TAutenticacao AAutenticacao, bool AVerificaVigencia,
                        bool ADataVigente);
    // The same with the body given as JSON text (a document whose pairs keep their order).
    QString RequestJsonTexto(const QString& AIdAPI, const QString& AOperacao, const QString& AServico,
                             const QString& ARecurso, const QString& Aid_integracao, const QString& AJson,
                             const QString& AParametro, int& AStatusCode, QString& AJsonRetorno,
                             const QString& AMetodoLog, TAutenticacao AAutenticacao, bool AVerificaVigencia,
                             bool ADataVigente);

    // Whether the last RequestJson may have reached the service although no answer
    // came (a time-out or a connection dropped after the request went out): the
    // callers that move money keep their claim on the order then.
    bool EnvioIncerto() const { return envioIncerto_; }

    // The workstation's clock, the transport and the time-out: a test sets them.
    std::function<DateTime()> Agora = [] { return DateTime::now(); };
    net::Transport Transporte = [](const net::HttpRequest& r) { return net::Send(r); };
    int TempoLimiteMs = 30000;

private:
    struct DadosApi {
        QString url, usuario, senha, token;
    };
    DadosApi dadosApi(const QString& idApi);
    // The resource's key and path.
    std::optional<std::pair<double, QString>> recurso(double idApi, const QString& nome);
    void gravaLogIntegracao(const QString& idApi, const QString& recurso, const QString& metodoLog, int status,
                            const QString& chave, const QString& envio, const QString& retorno,
                            const QStringList& segredos);

    QString alias_;
    std::unique_ptr<db::Database> base_;
    bool envioIncerto_ = false;
};

} // namespace torka::integrations::checkout
