// The card checkout of sales orders at Cielo: the creation, update, query and deletion
// of an order's payment link, the payment queries by link id and by the checkout order number, the
// capture and the void of the order's card transaction, each
// through a TValderonCheckoutConn of its own with the bearer token kept in the
// integration console (renewed once its validade_token has passed), recording the
// outcome in TORKA_VEN.PEDIDO and TORKA_VEN.HISTORICO_TRANSACAO_CARTAO.
//
// Every operation takes the order's SEQUENCIAL_PEDIDO as text, puts the service's
// reply into AJsonRetorno and returns "OK" or the failure's message; none raises.
//
// A capture or void moves money: it is claimed first (a row of
// TORKA_VEN.TRANSACAO_CARTAO_EM_CURSO, which only the integration role may write),
// so that a second workstation never sends the same order's transaction meanwhile;
// the claim goes with the recorded answer, or with a call that surely never left.
// One whose answer never came stays claimed until a payment query reads the
// transaction's state back from the service.
//
// A link's creation or update is claimed the same way for the time of its call, so two
// workstations never send the client two links of one order; an order whose link is
// live (not cancelled) gets no second one. A creation whose answer never came leaves
// no claim: the service's link is known to nobody (its address comes only with the
// answer), so it can neither be sent to the client nor paid.
#pragma once

#include "integrations/checkout/ValderonCheckoutConn.h"

#include <QString>

#include <functional>

namespace torka::integrations::checkout {

// The service's status text (ASCII letters upper-cased) as a code; 0 for any other.
int RetornaStatusTransacao(const QString& status);

class TCieloCheckout {
public:
    QString CriarLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno);
    QString AtualizarLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno);
    QString ConsultarLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno);
    QString ExcluirLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno);
    QString ConsultarPagamentoIDLink(const QString& AIdPedido, QString& AJsonRetorno);
    QString ConsultarPagamentoCheckoutOrderNumber(const QString& AIdPedido, QString& AJsonRetorno);
    QString CapturarTransacao(const QString& AIdPedido, QString& AJsonRetorno);
    QString CancelarTransacao(const QString& AIdPedido, QString& AJsonRetorno);

    // Applied to every connection module the operations create (a test points the
    // transport at its stand-in and sets the clock).
    std::function<void(TValderonCheckoutConn&)> PreparaConexao;

    struct Pedido;
    struct Operacao;

private:
    QString executa(const QString& AIdPedido, QString& AJsonRetorno, const Operacao& operacao);
    void validaToken(TValderonCheckoutConn& conexao, const QString& idApi, const QString& idPedido);
};

} // namespace torka::integrations::checkout
