// The screens the return assistant opens, as real widgets owned by the assistant's screen.
// The reason list, the instruction screen, the re-billing order and the shipped-quantity grid
// are built; the receipt, label transfer, receivable and payable screens are not reachable from
// here yet, and asking for one raises an error that the assistant shows on its page (nothing
// is recorded as done).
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
