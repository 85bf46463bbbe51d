// The stock reclassification told to the webhook service: the document of a production
// order ("OP"), a purchase invoice ("NF"), a load's invoicing ("FAT") or a deboning ("EP"),
// with its items (one per origin product, destination product and warehouse where the two
// products differ), posted through a TConexao of its own to the API "ValderonWebhooks",
// resource "Reclassificacao", and logged there.
#pragma once

#include "integrations/checkout/WebhooksConexao.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace torka::integrations::checkout {

class TReclassificacao {
public:
    // AId_Reclassificacao: the document's id as text (0 when not a number); AOperacao: "I",
    // "U" or "D" (the document's "operacao" word and the log's; the request is a POST);
    // ATipoReclassificacao: "OP", "NF", "FAT" or "EP"; AJsonRetorno: TConexao's flag ("N":
    // the reply's "status" decides). "OK" when there was nothing to send or the service
    // took it; otherwise the failure's message. Nothing is raised.
    QString Post_Reclassificacao(const QString& AId_Reclassificacao, const QString& AOperacao,
                                 const QString& ATipoReclassificacao, const QString& AJsonRetorno);

    // The document's text as it is posted, its members in the order of the document's
    // fields and the queries' columns; empty when the header has no row (nothing to send).
    // Raises "Não foi encontrado o item para a Reclassificacao informada: " + the id when
    // the header has no items.
    static QByteArray Documento(const QString& AId_Reclassificacao, const QString& AOperacao,
                                const QString& ATipoReclassificacao);

    // Applied to the connection module each post creates (a test points its transport
    // at a stand-in).
    std::function<void(TConexao&)> PreparaConexao;
};

} // namespace torka::integrations::checkout
