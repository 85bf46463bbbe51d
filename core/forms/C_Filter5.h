// TFilter5: the newer parameter dialog base: SpeedButton2 ("&OK") and SpeedButton1 ("&Cancela")
// first take the focus away from every control, so the focused editor hands what is being typed
// to its field (an editor that refuses its value keeps the focus and the dialog stays), then end
// the modal loop with OK or Cancel. Enter moves the focus except in grids (TeclaEnter.h).
#pragma once

#include "core/forms/ToolBarFrame.h"

namespace torka::forms {

class TFilter5 : public ui::Form {
    Q_OBJECT
public:
    explicit TFilter5(QWidget* owner = nullptr);

    void SpeedButton2Click(QObject* sender);
    void SpeedButton1Click(QObject* sender);
    void FormKeyPress(QObject* sender, QChar& key);

    ui::Panel* Panel_ToolBar;
    ui::Bevel* Bevel_Panel;
    ui::Panel* Panel_TopToolBar;
    ui::ToolBar* ToolBar1;
    ui::SpeedButton* SpeedButton2;
    ui::SpeedButton* SpeedButton1;

protected:
    // Takes the focus from every control; raises EAbort when the focused one keeps it.
    void TiraFoco();
};

} // namespace torka::forms
