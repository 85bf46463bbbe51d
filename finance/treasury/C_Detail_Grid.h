// TF_Detail_Grid: the small modal dialog that edits, inserts or shows one record of a dataset
// its caller hands over. It has no transaction, rights or cached updates of its own: it only
// puts the caller's dataset in the right state and posts or cancels. Heirs place data-aware
// controls bound to that dataset and name, in FirstTabField, the control that gets the focus.
//
// "N" (NovoRegistro) posts each record on OK and starts the next one at once, until Cancel or
// the window's close; "A" (AlteraRegistro) posts and closes; "C" (ConsultaRegistro) disables the
// dialog's own controls and OK only closes. Leaving the dialog any way but OK cancels what is
// pending in the dataset, so an empty new record is never left behind.
#pragma once

#include "platform/ui/Form.h"

#include <QChar>

namespace torka::db {
class Dataset;
}
namespace torka::ui {
class Panel;
class Bevel;
class ToolBar;
class SpeedButton;
} // namespace torka::ui

namespace torka::treasury {

class TF_Detail_Grid : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Detail_Grid(QWidget* owner = nullptr);

    db::Dataset* MainTable = nullptr;  // not owned
    QWidget* ObjectField = nullptr;
    bool press_ok = false;
    QChar operation;
    QWidget* FirstTabField = nullptr;  // set by the heir at creation

    ui::Panel* Panel_ToolBar;
    ui::Bevel* Bevel_Panel;
    ui::Panel* Panel_TopToolBar;
    ui::ToolBar* ToolBar1;
    ui::SpeedButton* B_OK;
    ui::SpeedButton* B_Cancela;

    // Each sets the operation and the dataset and shows the dialog modally.
    void NovoRegistro(db::Dataset& CurrentTable);
    void AlteraRegistro(db::Dataset& CurrentTable);
    void ConsultaRegistro(db::Dataset& CurrentTable);

    void FormActivate(QObject* Sender);
    void B_OKClick(QObject* Sender);
    void B_CancelaClick(QObject* Sender);
    void FormClose(QObject* Sender, ui::CloseAction& Action);
    void FormKeyPress(QObject* Sender, QChar& Key);

private:
    void Executa(QChar operacao, db::Dataset& tabela);
    void FocaPrimeiroCampo();
    void CancelaPendente();
};

} // namespace torka::treasury
