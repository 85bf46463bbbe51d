#include "core/forms/C_DETAIL_FORM.h"

namespace torka::forms {

TDetail_Form::TDetail_Form(QWidget* owner) : TF_Global_Form(owner, 67, 26) {
    setObjectName(QStringLiteral("Detail_Form"));
    SetCaption(QStringLiteral("Detail_Form"));
    B_OK = ToolBar1->AddButton(QStringLiteral("B_OK"), QStringLiteral("&OK"), QStringLiteral("Grava e insere um novo registro"));
    B_Sair = ToolBar1->AddButton(QStringLiteral("B_Sair"), QStringLiteral("&Cancela"), QStringLiteral("Fechar a tela"));
    B_Sair->OnClick = [this](QObject* sender) { B_SairClick(sender); };
}

} // namespace torka::forms

#include "moc_C_DETAIL_FORM.cpp"
