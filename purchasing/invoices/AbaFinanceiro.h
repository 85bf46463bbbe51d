// The purchase-invoice editor's tab "Financeiro": the invoice's value spread over commitments,
// cost objects and ledger accounts. Its list and footer, "&Adiciona", "M&odifica" and
// "E&xclui   " (each with the cost-system date, the rights over the rows and the approved
// titles, and the invoice saved first), the rate-table panel of the unified chart, the close
// check of the distributed total and `rateioValor`, the spread of a changed discount over the
// items. The editor creates it with its tabs and calls it at show, tab change, save and close.
#pragma once

#include "purchasing/invoices/distribution/DistribuicaoCusto.h"

#include <QString>

namespace torka::ui {
class PopupMenu;
}

namespace torka::purchasing {

namespace distribution {
class TF_NotasEntradaDetalheCusto;
struct RecusaDistribuicao;
} // namespace distribution

class EditorNotaEntrada;
class NotaEntradaDataset;

class AbaFinanceiro {
public:
    AbaFinanceiro(EditorNotaEntrada& editor, NotaEntradaDataset& dados);
    AbaFinanceiro(const AbaFinanceiro&) = delete;
    AbaFinanceiro& operator=(const AbaFinanceiro&) = delete;

    // The editor shows the invoice: the tab shown for an invoice typed here ("M") while the
    // installation has a cost-system date, its panel and columns by the chart, the lists opened.
    void Mostra();
    // The active tab changed: the lists again.
    void MudouAba();
    // Inside the invoice's save transaction: the discount spread asked for by rateioValor.
    void DentroDaGravacao();
    // The close check: false (the close refused) while the tab is shown and the distributed
    // total differs from the invoice's value.
    bool verifica_total_distribuicao();
    // The invoice saved with its discount spread over the items in the same transaction.
    void rateioValor();
    bool Visivel() const;

    void Adiciona();
    void Modifica();
    void Exclui();
    void BuscaTabela();
    void AplicaTabela();

    distribution::DistribuicaoCusto dados;
    distribution::TF_NotasEntradaDetalheCusto* F_NotasEntradaDetalheCusto = nullptr;

private:
    double Nota() const;
    void SalvaPrimeiro();
    bool DataCustoRecusada();
    void Mostra(const distribution::RecusaDistribuicao& r);
    void MostraDescricaoTabela();

    EditorNotaEntrada& editor_;
    NotaEntradaDataset& nota_;
    ui::PopupMenu* menu_ = nullptr;
    bool visivel_ = false;
    bool rateioPendente_ = false;
};

} // namespace torka::purchasing
