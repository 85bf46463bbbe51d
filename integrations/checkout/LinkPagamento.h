// What a payment link of an order says to the checkout service: the order's number, the
// amount to pre-authorise (TORKA_VEN.PKG_PEDIDO.BUSCA_VALOR_PRE_AUTORIZACAO), its weight
// and one line per item, read on the checkout connection; and the link object built
// from them, its pairs in the service's order.
#pragma once

#include "integrations/checkout/ValderonCheckoutConn.h"

#include <QString>

namespace torka::integrations::checkout {

struct ConteudoLink {
    QString numeroPedido;
    qint64 valorTotal = 0;  // whole cents
    qint64 peso = 0;        // whole grams
    // Per item: the first 20 characters of the product's description padded to 20,
    // " - ", the item's kilograms, "(KG) - ", its value in the currency's format and "|";
    // at most 512 characters in all.
    QString descricaoProdutos;
};

ConteudoLink LeConteudoLink(TValderonCheckoutConn& conexao, double sequencialPedido);

// The link object: "Type", "name", "description", "showDescription" (creation only),
// "price", "weight", "shipping" and "SoftDescriptor", as compact JSON text.
QString CorpoLink(const ConteudoLink& conteudo, bool criacao);

// The order's pre-authorisation margin brought up to date, committed at once (before a
// link is created).
void AtualizaPercentualPreAutorizacao(TValderonCheckoutConn& conexao, double sequencialPedido);

} // namespace torka::integrations::checkout
