// TDetail_Form: the small OK/Cancel detail dialog: the tool-bar frame (buttons 67 wide) with
// B_OK ("&OK", no handler: the heir binds it) and B_Sair ("&Cancela", hint "Fechar a tela"),
// which closes the dialog. Caption "Detail_Form".
// The buttons and panels are those of C_DETAIL_FORM.ui, placed in the frame's ToolBar1.
#pragma once

#include "core/forms/C_Global_Form.h"

namespace torka::forms {

class TDetail_Form : public TF_Global_Form {
    Q_OBJECT
public:
    explicit TDetail_Form(QWidget* owner = nullptr);

    ui::SpeedButton* B_OK;
    ui::SpeedButton* B_Sair;
};

} // namespace torka::forms
