// The mails after invoicing, in the order the manager runs them: the NF-e itself to the
// recipient's invoicing addresses through the e-document server (which composes and sends it);
// the carrier's notice listing the load's notes, queued as notifications (at most ten notes a
// notice, "CONTINUE..." when the load goes on in the next); the expedition files of the clients
// who asked for them. Every step writes the manager's log; a note's failure does not stop the
// others.
#pragma once

#include "core/notifications/Notificacoes.h"
#include "edoc/server/faturamento/ArquivoExpedicao.h"

#include <QColor>
#include <QList>
#include <QString>
#include <functional>

namespace torka::db {
class Dataset;
}

namespace torka::edoc {

class ClienteManager;

namespace faturamento {

class EmailsFaturamento {
public:
    std::function<void(const QString& texto, const QColor& cor)> exibirLog;
    // The operation and document buttons switched back on after a server error.
    std::function<void()> habilitarBotoes;
    // The server client, configured for the notes' company.
    const ClienteManager* cliente = nullptr;
    // The expedition files' writer and its two flags.
    expedicao::ArquivoExpedicao expedicao;
    // The files of a carrier's notice, given the access keys of its notes (the kit manager
    // attaches each note's XML and DANFE); none when unset. Called once per notice; its files
    // are removed once every address has been queued.
    std::function<QList<notificacao::TAnexo>(const QStringList& chaves)> anexosDoAviso;

    // For each note of the selection (chave_acesso, nome_dest, numero_documento, id_entidade_dest).
    void gerenciaReenvioemails(db::Dataset& selecao);
    void enviarEmailNFe(const QString& chave, const QString& nomeDestinatario, const QString& numero, double idEntidade);
    // The carriers' notices of the loads that hold an authorised note of the selection
    // (id_nota_fiscal, situacao, codigo_empresa).
    void EnviarEmailTransportadora(db::Dataset& selecao);
    // The expedition files of the selection's notes (id_nota_fiscal, numero_documento,
    // codigo_empresa, nome_dest, id_entidade_dest).
    void enviarArquivoExpedicaoEmail(db::Dataset& selecao);

private:
    void log(const QString& texto, const QColor& cor = QColor(Qt::black)) const;
};

// One note of a carrier's notice.
QString linhaNotaTransportadora(const QString& pedido, const QString& nota, const QString& data, const QString& chave,
                                const QString& pesoBruto, const QString& valorTotal);

} // namespace faturamento
} // namespace torka::edoc
