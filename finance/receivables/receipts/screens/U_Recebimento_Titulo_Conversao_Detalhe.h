// TF_Recebimento_Titulo_Conversao_Detalhe ("Detalhes Recebimento"): one new title of a
// conversion: species, agent, commitment, collection species, bank, due date, value and
// observation. "&OK" hands the title to its opener; nothing is written until the
// conversion is confirmed.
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
    TF_Recebimento_Titulo_Conversao_Detalhe(const NovoTitulo& titulo, QWidget* owner = nullptr);
    ~TF_Recebimento_Titulo_Conversao_Detalhe() override;

    ui::Edit* DBEdit12 = nullptr;  // species
    ui::Edit* DBEdit3 = nullptr;   // commitment
    ui::DateEdit* AdrockDBDateTimeEdit2 = nullptr;
    ui::NumberEdit* DBEdit4 = nullptr;

    NovoTitulo Titulo() const;

private:
    Ui_TF_Recebimento_Titulo_Conversao_Detalhe* tela_;
    NovoTitulo titulo_;
};

} // namespace torka::receivables::receipts
