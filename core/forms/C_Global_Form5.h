// TF_Global_Form5: the newer bare parent: the tool-bar frame with the white separator panel
// Panel_Separator_1 (1 wide) at the start of ToolBar1; B_SairClick closes the form once.
// The buttons and panels are those of C_Global_Form5.ui, placed in the frame's ToolBar1.
#pragma once

#include "core/forms/C_Global_Form.h"

namespace torka::forms {

class TF_Global_Form5 : public TF_Global_Form {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget* owner = nullptr, int buttonWidth = 70, int buttonHeight = 26);
    ui::Panel* Panel_Separator_1;
};

} // namespace torka::forms
