// The connection module of the webhook sender: a database connection of its own,
// opened at creation from the main connection's data and the company, with the role
// enabled (no NLS set-up); the console's look-ups by API name on the main connection;
// and RequestJson: one JSON request with basic authentication to a resource of the
// API whose name equals the given one, logged in INTEGRACAO_LOG, where a logged call
// resolves the earlier pending rows of the same resource, identifier and key.
//
// Unlike the checkout module a call that fails without a readable reply is raised
// to the caller after it is logged: Post_Reclassificacao turns it into its result.
#pragma once

#include "platform/db/Database.h"
#include "platform/net/HttpClient.h"
#include "platform/values/DateTime.h"

#include <QJsonObject>
#include <QString>

#include <functional>
#include <memory>

namespace torka::integrations::checkout {

class TConexao {
public:
    TConexao();
    ~TConexao();
    TConexao(const TConexao&) = delete;
    TConexao& operator=(const TConexao&) = delete;

    const QString& Alias() const { return alias_; }

    // A resource of that name under an API whose name contains ANomeApi and that has
    // an address (letter case ignored).
    bool RecursoHabilitado(const QString& ANomeApi, const QString& ANomeRecurso);
    QString RetornaNomeServico(const QString& ANomeApi, const QString& ANomeRecurso);

    // AJsonRetorno is a flag: "N" has the reply's "status" decide the result ("OK", or
    // a failure with the reply's "message"); any other value returns the reply text.
    QString RequestJson(const QString& ANomeApi, const QString& AOperacao, const QString& AServico,
                        const QString& Aid_integracao, const QJsonObject& AJson, int& AStatusCode,
                        const QString& AMetodoLog, const QString& AJsonRetorno);
    // The same with the document already written (members in the order the caller wrote).
    QString RequestJson(const QString& ANomeApi, const QString& AOperacao, const QString& AServico,
                        const QString& Aid_integracao, const QByteArray& AEnvio, int& AStatusCode,
                        const QString& AMetodoLog, const QString& AJsonRetorno);

    std::function<DateTime()> Agora = [] { return DateTime::now(); };
    net::Transport Transporte = [](const net::HttpRequest& r) { return net::Send(r); };
    int TempoLimiteMs = 30000;

private:
    void gravaLog(const QString& nomeApi, const QString& servico, const QString& metodoLog, int status,
                  const QString& chave, const QString& envio, const QString& retorno, const QString& mensagem,
                  const QStringList& segredos);

    QString alias_;
    std::unique_ptr<db::Database> base_;
};

} // namespace torka::integrations::checkout
