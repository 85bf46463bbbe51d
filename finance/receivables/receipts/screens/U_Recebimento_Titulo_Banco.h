// TF_Recebimento_Titulo_Banco ("Recebimento Título"): the receipt of the settlement's
// titles through a current account. It proposes the write-off type's account and bank
// history, the company's receipt history and the document ("DIVERSOS" for several
// titles, or the movement key taken first when documents are sequential), shows the
// titles with their net total, and on "&OK" has RecebimentoBanco write the movements
// and receipts as one unit; a refusal shows its message and the dialog stays open.
#pragma once

#include "core/forms/C_Filter.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

#include <QDate>
#include <optional>

namespace torka::ui {
class Edit;
class DateEdit;
class Label;
class DBGrid;
class SpeedButton;
}

class Ui_TF_Recebimento_Titulo_Banco;

namespace torka::receivables::receipts {

class TF_Recebimento_Titulo_Banco : public forms::TFilter {
    Q_OBJECT
public:
    // The settlement's write-off type, its "&Local" company and the base date.
    TF_Recebimento_Titulo_Banco(int tipoBaixa, int empresaLocal, const QDate& dataBase, QWidget* owner = nullptr);
    ~TF_Recebimento_Titulo_Banco() override;

    ui::Edit* Edit3 = nullptr;  // account
    ui::Edit* Edit5 = nullptr;  // bank history
    ui::Edit* Edit6 = nullptr;  // movement species
    ui::Edit* Edit7 = nullptr;  // document
    ui::DateEdit* DateEdit1 = nullptr;
    ui::Label* Label9 = nullptr;   // total
    ui::Label* Label14 = nullptr;  // the company's currency
    ui::Label* Label12 = nullptr;  // account name
    ui::Label* Label13 = nullptr;  // history description
    ui::DBGrid* DBGrid1 = nullptr;
    ui::SpeedButton* b_exclui = nullptr;
    ui::SpeedButton* b_modifica = nullptr;

    db::Query Q_Recebimento_Titulo;
    db::DataSource DS_Recebimento_Titulo;

    // The movement keys written by the last confirmation.
    std::vector<double> Movimentos;

    // Returns false after showing the message when the field refuses its value.
    bool Edit3Exit(bool mensagem);
    bool Edit5Exit(bool mensagem);
    void b_excluiClick();
    void b_modificaClick();
    void B_OKClick();

private:
    void reabreTitulos();

    Ui_TF_Recebimento_Titulo_Banco* tela_;
    int tipoBaixa_;
    int empresaLocal_;
    std::optional<double> chaveAntecipada_;
};

} // namespace torka::receivables::receipts
