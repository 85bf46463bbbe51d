// TF_Recebimento_Titulo_Banco_Detalhe ("Detalhes Recebimento Título"): the editor of one
// work row of a settlement: the gross or the net value (the other follows by the value
// rule), two surcharges and two discounts with their ledger accounts (each editable as
// the company's parameters allow), the observation and, for a single-title receipt, the
// date. "&OK" checks each amount's account and saves the row (Tag 1); "&Cancela" leaves
// it unchanged (Tag 0).
#pragma once

#include "core/forms/C_Filter.h"
#include "finance/receivables/receipts/Recebimento.h"

class QRadioButton;
class QPlainTextEdit;

namespace torka::ui {
class Edit;
class DateEdit;
class Label;
class NumberEdit;
}

class Ui_TF_Recebimento_Titulo_Banco_Detalhe;

namespace torka::receivables::receipts {

class TF_Recebimento_Titulo_Banco_Detalhe : public forms::TFilter {
    Q_OBJECT
public:
    // The work row of the title; the company whose parameters and accounts apply.
    TF_Recebimento_Titulo_Banco_Detalhe(double titulo, int empresa, bool dataEditavel, QWidget* owner = nullptr);
    // The accounts of a receipt already written: amounts and date read-only; "&OK" checks
    // the accounts and leaves the saving to the opener (Linha() holds them).
    TF_Recebimento_Titulo_Banco_Detalhe(const LinhaRecebimento& recebimento, int empresa, QWidget* owner = nullptr);
    ~TF_Recebimento_Titulo_Banco_Detalhe() override;

    QRadioButton* Radio_Bruto = nullptr;
    QRadioButton* Radio_Liquido = nullptr;
    ui::NumberEdit* DBEdit1 = nullptr;  // gross
    ui::NumberEdit* DBEdit6 = nullptr;  // net
    ui::NumberEdit* Valores[4] = {};    // DBEdit7 .. DBEdit10
    ui::Edit* Contas[4] = {};           // DBEdit11 .. DBEdit14
    ui::Label* NomesConta[4] = {};      // Label22, Label1, Label2, Label3
    ui::DateEdit* AdrockDBDateTimeEdit1 = nullptr;
    QPlainTextEdit* DBMemo1 = nullptr;

    const LinhaRecebimento& Linha() const { return linha_; }
    // How the editor ended: 1 after "&OK" saved the row, 0 otherwise.
    int Tag = 0;

    // The value rule on the typed values; the account names.
    void Atualiza_Valor();
    void Verifica_Opcao();
    // Saves the row; false with the message shown when a slot lacks its account.
    bool B_GravaClick();

private:
    void monta(bool dataEditavel);
    void leTela();
    void mostra();

    Ui_TF_Recebimento_Titulo_Banco_Detalhe* tela_;
    LinhaRecebimento linha_;
    LinhaRecebimento proposta_;  // the amounts the receipts' rule last proposed
    int empresa_;
    bool somenteContas_ = false;
};

} // namespace torka::receivables::receipts
