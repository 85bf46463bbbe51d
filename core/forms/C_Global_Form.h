// TF_Global_Form: the bare parent of the simple forms: the tool-bar frame and B_SairClick,
// which closes the form once, for the exit button its heirs add. Caption "<Inserir um Título>"
// and size in C_Global_Form.ui.
#pragma once

#include "core/forms/ToolBarFrame.h"

namespace torka::forms {

class TF_Global_Form : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Global_Form(QWidget* owner = nullptr, int buttonWidth = 70, int buttonHeight = 26);

    // Closes the form; a second click while it closes does nothing.
    void B_SairClick(QObject* sender);

    ui::Panel* Panel_ToolBar;
    ui::Bevel* Bevel_Panel;
    ui::Panel* Panel_TopToolBar;
    ui::ToolBar* ToolBar1;

private:
    bool closing_ = false;
};

} // namespace torka::forms
