#include "core/forms/C_Global_Form5.h"
#include "ui_C_Global_Form5.h"

#include "platform/ui/UiBinder.h"

namespace torka::forms {

TF_Global_Form5::TF_Global_Form5(QWidget* owner, int buttonWidth, int buttonHeight)
    : TF_Global_Form(owner, buttonWidth, buttonHeight) {
    setObjectName(QStringLiteral("F_Global_Form5"));
    Ui_TF_Global_Form5 arquivo;
    arquivo.setupUi(this);
    ui::UiBinder(*this).Apply();
    Panel_Separator_1 = arquivo.Panel_Separator_1;
    Panel_Separator_1->resize(1, ToolBar1->ButtonHeight);
}

} // namespace torka::forms

#include "moc_C_Global_Form5.cpp"
