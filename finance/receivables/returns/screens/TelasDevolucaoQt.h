// The screens the return assistant opens, as real widgets owned by the assistant's screen:
// the reason list, the instruction screen, the manual receipt in return mode (the client's
// titles, answering how many got settled), the re-billing order, the shipped-quantity grid,
// the receivable editor on a new title and the payable editor on a new title of the return
// (answering its key, 0 when none was stored). The label transfer is not reachable from here
// yet: asking for it raises an error that the assistant shows on its page (nothing is
// recorded as done).
#pragma once

#include "finance/receivables/returns/AssistenteDevolucao.h"

class QWidget;

namespace torka::receivables::returns {

class TelasDevolucaoQt : public TelasDevolucao {
public:
    explicit TelasDevolucaoQt(QWidget* dono = nullptr) : dono_(dono) {}
    void SetDono(QWidget* dono) { dono_ = dono; }

    int Instrucoes(const AberturaInstrucoes& abertura) override;
    int Recebimento(bool integral, double cliente) override;
    void DigitacaoPedido(PedidoRefaturamento& pedido) override;
    void ExportacaoProdutosExpedidos(double origem, double destino, bool todas) override;
    void ExportacaoManual() override;
    void TituloReceber() override;
    double TituloPagar(double empresa, double cliente, double valor) override;
    void Motivos() override;

private:
    QWidget* dono_;
};

} // namespace torka::receivables::returns
