#include "core/forms/C_Global_Form.h"
#include "ui_C_Global_Form.h"

namespace torka::forms {

TF_Global_Form::TF_Global_Form(QWidget* owner, int buttonWidth, int buttonHeight) : ui::Form(owner) {
    // Name, size and caption from the form's file; the frame over them.
    Ui_TF_Global_Form arquivo;
    arquivo.setupUi(this);
    const ToolBarFrame frame = CriaToolBarFrame(*this, buttonWidth, buttonHeight);
    Panel_ToolBar = frame.Panel_ToolBar;
    Bevel_Panel = frame.Bevel_Panel;
    Panel_TopToolBar = frame.Panel_TopToolBar;
    ToolBar1 = frame.ToolBar1;
}

void TF_Global_Form::B_SairClick(QObject*) {
    if (closing_) return;
    closing_ = true;
    try {
        Close();
    } catch (...) {
        closing_ = false;
        throw;
    }
    // A form that stayed open (close query, hidden) may be closed again later.
    closing_ = false;
}

} // namespace torka::forms

#include "moc_C_Global_Form.cpp"
