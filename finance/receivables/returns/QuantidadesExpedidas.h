// The shipped quantities of a re-billing order keyed by hand, without widgets: the orders
// of the return (TORKA.CLAUSULA_IN key 0), the chosen order with its client's name and its
// items, and each edited item written at once (the quantity to invoice follows the shipped
// quantity). Only the orders of the return being processed may be chosen.
#pragma once

#include <QString>
#include <vector>

namespace torka::receivables::returns {

struct ItemExpedido {
    double sequencialItemPedido = 0;
    QString codigoProduto;
    QString descricao;
    double quantidadeExpedido = 0;
    double quantidadePeso = 0;
    double quantidadeFaturar = 0;
};

class QuantidadesExpedidas {
public:
    // The orders of the return, by key.
    static std::vector<double> PedidosDaDevolucao();

    double Pedido() const { return pedido_; }
    QString Cliente() const { return cliente_; }  // "-" before an order is chosen

    // FormShow: the first order of the return, or 0.
    void Mostra();
    // Leaving the order edit: an order of the return is loaded; any other number (zero, empty,
    // unknown or another return's order) changes nothing and answers false.
    bool CarregaPedido(double pedido);
    std::vector<ItemExpedido> Itens() const;
    // A posted row: the shipped quantity and weight, and the quantity to invoice = shipped.
    void Grava(double sequencialItemPedido, double quantidade, double peso);

private:
    double pedido_ = 0;
    QString cliente_ = QStringLiteral("-");
};

} // namespace torka::receivables::returns
