// TF_Single_Form: a single screen with the exit button B_Sair ("&Sair", hint "Cerra la
// pantalla") and the pop-up menu PopupMenu3 whose Sair1 ("&Salir", Esc) clicks it; key preview
// on, Enter moves the focus (TeclaEnter.h).
// The buttons and panels are those of C_Form.ui, placed in the frame's ToolBar1.
#pragma once

#include "core/forms/C_Global_Form.h"

namespace torka::forms {

class TF_Single_Form : public TF_Global_Form {
    Q_OBJECT
public:
    explicit TF_Single_Form(QWidget* owner = nullptr);

    // Handlers bound by the base; heirs call them as inherited steps.
    void FormCreate(QObject* sender);   // lets pending window messages run, marks a form created
    void FormShow(QObject* sender);     // records the form as the current one
    void FormDestroy(QObject* sender);  // clears it
    void FormKeyPress(QObject* sender, QChar& key);
    void Sair1Click(QObject* sender);   // clicks B_Sair

    ui::SpeedButton* B_Sair;
    ui::PopupMenu* PopupMenu3;
    ui::MenuItem* Sair1;
};

} // namespace torka::forms
