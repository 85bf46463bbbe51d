#include "core/forms/C_Consult_Form.h"
#include "ui_C_Consult_Form.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"

namespace torka::forms {

TF_Consult_Form::TF_Consult_Form(QWidget* owner) : TF_Single_Form(owner) {
    setObjectName(QStringLiteral("F_Consult_Form"));
    SetCaption(QStringLiteral("F_Consult_Form"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    Ui_TF_Consult_Form arquivo;
    arquivo.setupUi(this);
    ui::UiBinder(*this).Apply();
    ToolButton1 = arquivo.ToolButton1;
    b_legenda = arquivo.b_legenda;
    b_grafico = arquivo.b_grafico;
    b_detalhe = arquivo.b_detalhe;
    b_imprime = arquivo.b_imprime;
    PrintDialog1 = Add<ui::PrintDialog>(QStringLiteral("PrintDialog1"), nullptr);
}

} // namespace torka::forms

#include "moc_C_Consult_Form.cpp"
