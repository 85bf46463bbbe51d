// TF_GerarParcelasContasPagar ("Gerar Parcelas Contas Pagar"): the installment run of the
// payable editor's current title. The editor prepares the count, the value, the start date and
// the spacing before showing it; "&OK" asks, saves the title through the editor and runs
// GeraParcelas, which writes every installment or none.
#pragma once

#include "core/forms/C_Form.h"
#include "core/forms/PesquisaGlobalBase.h"
#include "finance/payables/children/GeradorParcelas.h"

#include <functional>
#include <memory>

namespace Ui {
class TF_GerarParcelasContasPagar;
}

namespace torka::payables {

class TituloPagarDataset;

class TF_GerarParcelasContasPagar : public forms::TF_Single_Form {
    Q_OBJECT
public:
    TF_GerarParcelasContasPagar(QWidget* owner, TituloPagarDataset& titulos);
    ~TF_GerarParcelasContasPagar() override;

    QString v_numero_titulo;
    // The key of the last installment created; 0 when none was or the run failed.
    double v_new_sequencial = 0;
    // The titles of the last run, the template first; empty when the run failed.
    std::vector<double> titulosDaUltimaGeracao;

    // The editor's part: its save of the title and its complete-distribution rule.
    std::function<void()> GravaTitulo;
    std::function<void()> VerificaRateio;

    void FormShowParcelas(QObject* sender);
    void AdrockRadioGroup1Click();
    void cxRadioGroup1Click();
    void EditEmpresaLocalExit();
    // The collection place's search (also F3 in its edit): a picked company goes into the edit.
    void B_LocalClick();
    // Runs the search dialog (TF_PesquisaGlobal2); tests put their own choice here.
    std::function<Variant(const forms::PedidoPesquisa&)> ExecutaPesquisa;
    void Edit1Exit();
    void B_OKClick();

    ui::SpeedButton* B_OK = nullptr;
    std::unique_ptr<Ui::TF_GerarParcelasContasPagar> tela;

private:
    TituloPagarDataset& titulos_;
};

} // namespace torka::payables
