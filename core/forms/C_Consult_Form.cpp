#include "core/forms/C_Consult_Form.h"

#include "platform/ui/Dialogs.h"

namespace torka::forms {

TF_Consult_Form::TF_Consult_Form(QWidget* owner) : TF_Single_Form(owner) {
    setObjectName(QStringLiteral("F_Consult_Form"));
    SetCaption(QStringLiteral("F_Consult_Form"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    ToolButton1 = ToolBar1->AddDivider(QStringLiteral("ToolButton1"));
    b_legenda = ToolBar1->AddButton(QStringLiteral("b_legenda"), QStringLiteral("&Legenda"));
    b_legenda->setVisible(false);
    b_grafico = ToolBar1->AddButton(QStringLiteral("b_grafico"), QStringLiteral("&Gráfico"), QStringLiteral("Exibe gráfico"));
    b_grafico->setVisible(false);
    b_detalhe = ToolBar1->AddButton(QStringLiteral("b_detalhe"), QStringLiteral("&Detalhes"), QStringLiteral("Exibe detalhes"));
    b_imprime = ToolBar1->AddButton(QStringLiteral("b_imprime"), QStringLiteral("&Imprime"), QStringLiteral("Imprime os dados"));
    ToolBar1->Arrange();
    PrintDialog1 = Add<ui::PrintDialog>(QStringLiteral("PrintDialog1"), nullptr);
}

} // namespace torka::forms

#include "moc_C_Consult_Form.cpp"
