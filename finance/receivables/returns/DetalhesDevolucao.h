// The return details of a receivable title ("Detalhes da Devolução") without widgets: the
// title's sales order with its invoices and agent, the title's collection instructions, the
// order's returned items with the commission taken back for each, and the agent's current
// account of the order with its totals. Every query only reads.
#pragma once

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

namespace torka::receivables::returns {

// The sales order behind a receivable title (RELACIONAMENTO_TITULO_RECEBER); 0 without one.
double PedidoDoTitulo(double tituloReceber);
// The first receivable title of an order (the lowest key); 0 without one.
double PrimeiroTituloDoPedido(double sequencialPedido);
// Whether the agent's current account holds entries of the order.
bool PedidoTemContaCorrenteAgente(double sequencialPedido);
// "Detalhes Instrução" of the approval worklist: the title's order when it has one and the
// agent's current account has entries of it (the return details are shown), else 0 (the
// receivable title is shown instead).
double PedidoDosDetalhesDevolucao(double tituloReceber);

class DetalhesDevolucao {
public:
    DetalhesDevolucao();

    // Q_Detalhes (:SEQUENCIAL_TITULO_RECEBER): key and number of the title, its order
    // (SEQUENCIAL_PEDIDO), the agent as "00000000 - name" (AGENTE) and the order's invoices
    // (NOTA_SAIDA, first 100 characters).
    db::Query Q_Detalhes;
    // Q_Instrucao (:SEQUENCIAL_TITULO_RECEBER): the title's collection instructions with the
    // remittance and return that carried them, the creator (USERNAME) and the observation cut
    // to 250 characters (OBSERVACAO_MOSTRAR).
    db::Query Q_Instrucao;
    // Q_Comissao (:SEQUENCIAL_PEDIDO): the items of the order's returns with a discount, their
    // reason, the commission taken back for the product (DESCONTO_COMISSAO, 0 without one), the
    // return type spelled (TIPO_DEVOLUCAO) and the total discount (TOTAL_DESCONTO).
    db::Query Q_Comissao;
    // Q_ContaCorrente (:SEQUENCIAL_PEDIDO): the agent's current account of the order, TIPO "D"
    // for the debits and "C" for the rest; on every row VALOR_PEDIDO (base of the credits),
    // VALOR_COMISSAO (commission of the credits) and EXTORNO_COMISSAO (value of the debits).
    db::Query Q_ContaCorrente;
    db::DataSource DS_Detalhes{&Q_Detalhes};
    db::DataSource DS_Instrucao{&Q_Instrucao};
    db::DataSource DS_Comissao{&Q_Comissao};
    db::DataSource DS_ContaCorrente{&Q_ContaCorrente};

    // The title's details, its instructions, and the returned items and current account of the
    // title's order. False when the title has no order.
    bool Abre(double tituloReceber);
    // The same for a title and order given by the caller (the history of a merchandise return).
    void AbreHistorico(double tituloReceber, double sequencialPedido);

    double TituloReceber() const { return titulo_; }
    double SequencialPedido() const { return pedido_; }

private:
    void abreDoPedido(double sequencialPedido);

    double titulo_ = 0;
    double pedido_ = 0;
};

} // namespace torka::receivables::returns
