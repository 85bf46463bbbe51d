// TFilter: the base of the small parameter dialogs: the tool-bar frame (buttons 67 x 25) with
// B_OK ("&OK") and B_Cancela ("&Cancela"). Both base handlers only close the dialog (a modal one
// with the result Cancel); an heir binds its own OK handler, which calls B_OKClick first, checks
// its input (a failed check shows a message and aborts, the dialog stays open) and then sets
// the result OK. Enter moves the focus except in memos and grids (TeclaEnter.h).
#pragma once

#include "core/forms/ToolBarFrame.h"

namespace torka::forms {

class TFilter : public ui::Form {
    Q_OBJECT
public:
    explicit TFilter(QWidget* owner = nullptr);

    void B_OKClick(QObject* sender);
    void B_CancelaClick(QObject* sender);
    void FormKeyPress(QObject* sender, QChar& key);

    ui::Panel* Panel_ToolBar;
    ui::Bevel* Bevel_Panel;
    ui::Panel* Panel_TopToolBar;
    ui::ToolBar* ToolBar1;
    ui::SpeedButton* B_OK;
    ui::SpeedButton* B_Cancela;
};

} // namespace torka::forms
