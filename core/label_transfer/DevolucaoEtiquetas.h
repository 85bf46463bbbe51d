// The merchandise return's road into the label transfer: the screen is created for the call
// (owned by dono), put in F_ExportacaoProdutosExpedidos for the call, told it runs for a
// return and given both orders. With todas the screen loads both orders with all their
// items, is shown and hidden, and moves every box of the origin to the destination after its
// own question; otherwise it is shown modally for the user to move the boxes. It is released
// afterwards, also when a check refuses (raised to the caller).
#pragma once

class QWidget;

namespace torka::integrations {

void ExportacaoProdutosDevolucao(QWidget* dono, double origem, double destino, bool todas);

} // namespace torka::integrations
