// TF_Recebimento_Titulo_Conversao_Detalhe ("Detalhes Recebimento"): one new title of a
// conversion, with every field the conversion writes: local company, company, species,
// number, agent, client (read-only), commitment, collection species, bank, issue date,
// original and current due date, currency index, value, fine, daily interest, discount
// and its date, bank title number, expenses and observation, each code with its search
// and description. "&OK" hands the title to its opener; nothing is written until the
// conversion is confirmed, so the conversion stays one transaction.
#pragma once

#include "core/forms/C_Filter.h"
#include "finance/receivables/receipts/ConversaoTitulos.h"

namespace torka::ui {
class Edit;
class DateEdit;
class Label;
class NumberEdit;
}

class Ui_TF_Recebimento_Titulo_Conversao_Detalhe;

namespace torka::receivables::receipts {

class TF_Recebimento_Titulo_Conversao_Detalhe : public forms::TFilter {
    Q_OBJECT
public:
    // novo: a title being added (the due date follows the original one when it is left).
    TF_Recebimento_Titulo_Conversao_Detalhe(const NovoTitulo& titulo, QWidget* owner = nullptr, bool novo = true);
    ~TF_Recebimento_Titulo_Conversao_Detalhe() override;

    ui::Edit* DBEdit11 = nullptr;  // local company
    ui::Edit* DBEdit30 = nullptr;  // company
    ui::Edit* DBEdit12 = nullptr;  // species
    ui::Edit* DBEdit1 = nullptr;   // number
    ui::Edit* DBEdit3 = nullptr;   // commitment
    ui::Edit* DBEdit13 = nullptr;  // currency index
    ui::DateEdit* AdrockDBDateTimeEdit1 = nullptr;  // issue
    ui::DateEdit* AdrockDBDateTimeEdit2 = nullptr;  // original due date
    ui::DateEdit* AdrockDBDateTimeEdit3 = nullptr;  // due date
    ui::DateEdit* DBDateEdit4 = nullptr;            // discount date
    ui::NumberEdit* DBEdit4 = nullptr;              // value
    ui::NumberEdit* DBEdit5 = nullptr;              // fine
    ui::NumberEdit* DBEdit6 = nullptr;              // daily interest
    ui::NumberEdit* DBEdit7 = nullptr;              // discount (%)
    ui::NumberEdit* DBEdit9 = nullptr;              // expenses
    ui::Edit* DBEdit10 = nullptr;                   // bank title number

    NovoTitulo Titulo() const;

    // The exits the screen runs when a field is left (tests call them as the focus would).
    void AdrockDBDateTimeEdit2Exit();
    void DBEdit7Enter();
    void DBDateEdit4Enter();

private:
    Ui_TF_Recebimento_Titulo_Conversao_Detalhe* tela_;
    NovoTitulo titulo_;
    bool novo_;
};

} // namespace torka::receivables::receipts
