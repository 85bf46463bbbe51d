// TF_Impressao_Cheque_Adiciona_Morvial ("Adicionar Cheques"): the account's cheques that are
// not in the work list, unnumbered ("Não Impressos") or numbered in a period ("Impressos");
// "&OK" or a double click adds the current one and the dialog stays open for more.
#pragma once

#include "core/forms/C_Form.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

#include <functional>

namespace torka::ui {
class DBGrid;
class DateEdit;
class RadioGroup;
}

class Ui_TF_Impressao_Cheque_Adiciona_Morvial;

namespace torka::treasury {

class TF_Impressao_Cheque_Adiciona_Morvial : public forms::TF_Single_Form {
    Q_OBJECT
public:
    TF_Impressao_Cheque_Adiciona_Morvial(QWidget* owner, double conta);
    ~TF_Impressao_Cheque_Adiciona_Morvial() override;

    ui::RadioGroup* AdrockRadioGroup1 = nullptr;
    ui::DateEdit* AdrockDateTimeEdit1 = nullptr;
    ui::DateEdit* AdrockDateTimeEdit2 = nullptr;
    ui::SpeedButton* b_executa = nullptr;
    ui::SpeedButton* b_cancela = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;
    db::Query Q_Cheques;
    db::DataSource DS_Cheques{&Q_Cheques};
    // Called after each cheque added (the screen refreshes its list).
    std::function<void()> AoAdicionar;

    void AdrockRadioGroup1Click();
    void b_executaClick();
    // "&OK": adds the current cheque; a listed one is refused with its message.
    void B_OKClick();

private:
    double conta_;
    Ui_TF_Impressao_Cheque_Adiciona_Morvial* tela_;
};

} // namespace torka::treasury
