// TF_Titulo_Pagar: the payables list ("Título a Pagar") on the older list base. It owns the one
// dataset of the payable title (TituloPagarDataset: Q_TituloPagar with its update object and
// rules) and the record editor that edits it; openers that only need the dataset and the
// editor create the list without showing it. The search panel chooses company, situation and
// one search field; the grid paints overdue titles red and open ones blue and marks the
// titles sent in a payment file without a bank return yet.
#pragma once

#include "core/forms/C_EntryGrid2.h"
#include "finance/payables/titles/TituloPagarDataset.h"

#include <functional>
#include <memory>

namespace Ui {
class TF_Titulo_Pagar;
}

namespace torka::payables {

class TF_Titulo_Pagar_Detalhe;

class TF_Titulo_Pagar : public forms::TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar(QWidget* owner = nullptr);
    ~TF_Titulo_Pagar() override;

    TituloPagarDataset dados;
    db::Query& Q_TituloPagar() { return dados.Q_TituloPagar; }
    TF_Titulo_Pagar_Detalhe* F_Titulo_Pagar_Detalhe = nullptr;

    QString sql_titulo_pagar;
    bool titulo = false;
    int utiliza_devolucao = 0;
    double v_EmpresaDevolucao = 0, v_ClienteDevolucao = 0, v_ValorDevolucao = 0;

    // The search the panel asks for.
    PesquisaTitulos PesquisaDaTela() const;
    void B_PesquisaClick(QObject* sender);
    void ComboBox1Change();
    void B_NovoClickLista(QObject* sender);
    void B_AlteraClickLista(QObject* sender);
    void B_ExcluiClickLista(QObject* sender);
    void B_PrintClickLista(QObject* sender);
    void FormShowLista(QObject* sender);
    // The audit texts of a change and of a delete of the current title.
    QString LogAlteracao() const;
    QString LogExclusao() const;

    ui::SpeedButton* B_Recibo = nullptr;
    std::unique_ptr<Ui::TF_Titulo_Pagar> tela;

private:
    void PreencheEmpresas();
    int EmpresaDoCombo() const;
};

// "&Recibo" of the list, installed by the library's start-up (finance/payables/views); the
// button stays disabled without it.
inline std::function<void(TF_Titulo_Pagar&)> ReciboTitulosPagar;

// The list shown by the host's menu: created, shown modally and freed.
void MostraTitulosPagar(QWidget* owner = nullptr);

// The payable of a merchandise return: the list, not shown, opens its editor on a new title
// of the return's company, client (as supplier) and value. The saved title's key; 0 when
// nothing was saved.
double TituloPagarDaDevolucao(QWidget* owner, double empresa, double cliente, double valor);

} // namespace torka::payables
