#include "core/forms/C_Global_Form5.h"

namespace torka::forms {

TF_Global_Form5::TF_Global_Form5(QWidget* owner, int buttonWidth, int buttonHeight)
    : TF_Global_Form(owner, buttonWidth, buttonHeight) {
    setObjectName(QStringLiteral("F_Global_Form5"));
    Panel_Separator_1 = Add<ui::Panel>(QStringLiteral("Panel_Separator_1"), ToolBar1);
    Panel_Separator_1->SetBevelOuter(ui::BevelCut::None);
    Panel_Separator_1->SetColor(Qt::white);
    Panel_Separator_1->resize(1, ToolBar1->ButtonHeight);
}

} // namespace torka::forms

#include "moc_C_Global_Form5.cpp"
