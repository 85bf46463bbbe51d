// What the cancellation dialogs read of the destination order of a "Novo Faturamento" and the
// two searches they offer (closed physical receipts of the note, approved orders on a load not
// yet shipped). Values are bound; the search statements carry only the dialog's own numbers.
#pragma once

#include <QString>

namespace torka::edoc {

// The order query of the destination check, for an approved order on a load of the company.
struct PedidoDestino {
    int total = 0;                 // 0: no such order
    int expedido = 0;              // the load's EXPEDIDO
    int expedidoPedido = 0;        // most shipped batches of another order of the same load
    int expedidoPedidoAtual = 0;   // shipped batches of the order itself
};
PedidoDestino LePedidoDestino(double pedido, double empresa);
// An item of the order is a grouped or substituted product (TORKA_VEN.GRUPO_PRODUTO).
bool PedidoComSimilares(double pedido);
// The first item row of the order is of a product with load composition or a virtual one.
bool PedidoComComposicao(double pedido);

// The searches' statements (first column returned).
QString SqlPesquisaRecepcaoFisica(double sequencialNota, double empresa);
QString SqlPesquisaPedidoDestino(double empresa);

} // namespace torka::edoc
