#include "core/forms/C_DETAIL_FORM.h"
#include "ui_C_DETAIL_FORM.h"

#include "platform/ui/UiBinder.h"

namespace torka::forms {

TDetail_Form::TDetail_Form(QWidget* owner) : TF_Global_Form(owner, 67, 26) {
    setObjectName(QStringLiteral("Detail_Form"));
    SetCaption(QStringLiteral("Detail_Form"));
    Ui_TDetail_Form arquivo;
    arquivo.setupUi(this);
    ui::UiBinder(*this).Apply();
    B_OK = arquivo.B_OK;
    B_Sair = arquivo.B_Sair;
    B_Sair->OnClick = [this](QObject* sender) { B_SairClick(sender); };
}

} // namespace torka::forms

#include "moc_C_DETAIL_FORM.cpp"
