#include "core/forms/C_Form.h"
#include "ui_C_Form.h"

#include "core/forms/FormularioAtual.h"
#include "core/forms/TeclaEnter.h"
#include "platform/ui/Application.h"
#include "platform/ui/UiBinder.h"

namespace torka::forms {

TF_Single_Form::TF_Single_Form(QWidget* owner) : TF_Global_Form(owner) {
    setObjectName(QStringLiteral("F_Single_Form"));
    Ui_TF_Single_Form arquivo;
    arquivo.setupUi(this);
    ui::UiBinder(*this).Apply();
    B_Sair = arquivo.B_Sair;
    B_Sair->OnClick = [this](QObject* sender) { B_SairClick(sender); };
    PopupMenu3 = Add<ui::PopupMenu>(QStringLiteral("PopupMenu3"), nullptr, this);
    Sair1 = PopupMenu3->Add(QStringLiteral("Sair1"), QStringLiteral("&Salir"), QKeySequence(Qt::Key_Escape));
    Sair1->OnClick = [this](QObject* sender) { Sair1Click(sender); };
    PopupMenu3->AttachTo(this);
    KeyPreview = true;
    OnCreate = [this](QObject* sender) { FormCreate(sender); };
    OnShow = [this](QObject* sender) { FormShow(sender); };
    OnDestroy = [this](QObject* sender) { FormDestroy(sender); };
    OnKeyPress = [this](QObject* sender, QChar& key) { FormKeyPress(sender, key); };
}

void TF_Single_Form::FormCreate(QObject*) {
    ui::Application::Instance().ProcessMessages();
    RegistraCriacao();
}

void TF_Single_Form::FormShow(QObject*) { RegistraFormularioAtual(*this); }

void TF_Single_Form::FormDestroy(QObject*) { LimpaFormularioAtual(*this); }

void TF_Single_Form::FormKeyPress(QObject*, QChar& key) { TeclaEnter(*this, key, RegraEnter::SingleForm); }

void TF_Single_Form::Sair1Click(QObject*) { B_Sair->Click(); }

} // namespace torka::forms

#include "moc_C_Form.cpp"
