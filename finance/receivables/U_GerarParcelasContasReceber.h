// TF_GerarParcelasContasReceber ("Gerar Parcelas Contas Receber"): the title editor's
// installment dialog over the list's current title. The user gives how many installments
// the title's value is divided into (the title being the first), fixed due dates or a
// step in days, and confirms; the run is GeraParcelas (GeradorParcelasReceber.h).
// v_new_sequencial is the key of the last installment made (0 when none).
#pragma once

#include "core/forms/C_Form.h"
#include "platform/values/DateTime.h"

#include <functional>

namespace torka::ui {
class Edit;
class Label;
class RadioGroup;
}

namespace torka::receivables {

class TF_GerarParcelasContasReceber : public forms::TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_GerarParcelasContasReceber(QWidget* owner = nullptr);

    // Prepares the dialog for a title: key, original due date, value.
    void Prepara(double titulo, DateTime vencimentoOriginal, double valor);

    void AdrockRadioGroup1Click(QObject* sender);
    void Edit1Exit(QObject* sender);
    void B_OKClick(QObject* sender);

    // Saves the title's pending changes before the run (the editor's Grava).
    std::function<void()> GravaTitulo;

    double v_new_sequencial = 0;
    QString v_numero_titulo;

    ui::Edit *Edit1, *Edit2;
    ui::RadioGroup* AdrockRadioGroup1;
    ui::Label *Label3, *Label4, *Label7;
    ui::SpeedButton* B_OK;

private:
    void mostraValorParcela();
    double titulo_ = 0;
    double valor_ = 0;
    DateTime vencimento_;
};

} // namespace torka::receivables
