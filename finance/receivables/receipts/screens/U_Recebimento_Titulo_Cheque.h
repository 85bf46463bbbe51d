// TF_Recebimento_Titulo_Cheque ("Detalhes Recebimento"): the receipt of the settlement's
// titles by post-dated cheques: the titles with their net total, the cheques entered for
// them (one only when several titles are received together) with their total, and the
// account the cheques go to. "&OK" has RecebimentoCheque write cheques, receipts and links
// as one unit when the totals match; "&Cancela" leaves nothing written.
#pragma once

#include "core/forms/C_Filter.h"
#include "finance/receivables/receipts/RecebimentoCheque.h"
#include "platform/db/DataSource.h"
#include "platform/db/MemoryDataset.h"
#include "platform/db/Query.h"

#include <memory>

namespace torka::ui {
class Edit;
class Label;
class DBGrid;
class SpeedButton;
}

class Ui_TF_Recebimento_Titulo_Cheque;

namespace torka::receivables::receipts {

class TF_Recebimento_Titulo_Cheque : public forms::TFilter {
    Q_OBJECT
public:
    TF_Recebimento_Titulo_Cheque(int tipoBaixa, int empresaLocal, const QDate& dataBase, QWidget* owner = nullptr);
    ~TF_Recebimento_Titulo_Cheque() override;

    ui::Edit* Edit3 = nullptr;
    ui::Label* Label12 = nullptr;
    ui::Label* DBText1 = nullptr;       // titles' total
    ui::Label* lbTotalCheque = nullptr;
    ui::SpeedButton* SpeedButton1 = nullptr;  // Adiciona
    ui::SpeedButton* SpeedButton2 = nullptr;  // Modifica
    ui::SpeedButton* SpeedButton3 = nullptr;  // Exclui
    ui::DBGrid* DBGrid1 = nullptr;
    ui::DBGrid* DBGrid2 = nullptr;

    db::Query Q_Recebimento_Titulo;
    db::DataSource DS_Recebimento_Titulo;
    db::MemoryDataset Q_Cheque_Pre;  // what the grid shows of the cheques held
    db::DataSource DS_Cheque_Pre;

    RecebimentoCheque& Recebimento() { return *recebimento_; }
    std::vector<double> Recebimentos;  // the cheque receipts of the last confirmation

    bool Edit3Exit(bool mensagem);
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void B_OKClick();

private:
    void mostraCheques();
    void editaCheque(std::optional<size_t> indice);

    Ui_TF_Recebimento_Titulo_Cheque* tela_;
    int tipoBaixa_, empresaLocal_;
    QDate dataBase_;
    std::unique_ptr<RecebimentoCheque> recebimento_;
};

} // namespace torka::receivables::receipts
