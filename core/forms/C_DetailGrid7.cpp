#include "core/forms/C_DetailGrid7.h"
#include "ui_C_DetailGrid7.h"

#include "platform/ui/UiBinder.h"

namespace torka::forms {

TCF_DetailGrid7::TCF_DetailGrid7(QWidget* owner) : TCF_Global_Form7(owner) {
    setObjectName(QStringLiteral("CF_DetailGrid7"));
    SetCaption(QStringLiteral("CF_DetailGrid7"));
    Ui_TCF_DetailGrid7 arquivo;
    arquivo.setupUi(this);
    ui::UiBinder(*this).Apply();
    B_Novo = arquivo.B_Novo;
    B_Novo->OnClick = [this](QObject* sender) { B_NovoClick(sender); };
    B_Grava = arquivo.B_Grava;
    Template_Separator2 = arquivo.Template_Separator2;
    B_Sair = arquivo.B_Sair;
    B_Sair->OnClick = [this](QObject* sender) { B_SairClick(sender); };

    Detail_PopupMenu = Add<ui::PopupMenu>(QStringLiteral("Detail_PopupMenu"), nullptr, this);
    Novo1 = Detail_PopupMenu->Add(QStringLiteral("Novo1"), QStringLiteral("&Novo"), QKeySequence(Qt::Key_Insert));
    Novo1->OnClick = [this](QObject* sender) { B_Novo2Click(sender); };
    Grava1 = Detail_PopupMenu->Add(QStringLiteral("Grava1"), QStringLiteral("&Grava"), QKeySequence(Qt::CTRL | Qt::Key_S));
    Grava1->OnClick = [this](QObject* sender) { B_Grava2Click(sender); };
    N1 = Detail_PopupMenu->Add(QStringLiteral("N1"), QStringLiteral("-"));
    Sair1 = Detail_PopupMenu->Add(QStringLiteral("Sair1"), QStringLiteral("&Sair"), QKeySequence(Qt::CTRL | Qt::Key_F4));
    Detail_PopupMenu->AttachTo(this);

    Child_PopupMenu = Add<ui::PopupMenu>(QStringLiteral("Child_PopupMenu"), nullptr, this);
    Adiciona1 = Child_PopupMenu->Add(QStringLiteral("Adiciona1"), QStringLiteral("&Adiciona"), QKeySequence(Qt::CTRL | Qt::Key_Insert));
    Modifica1 = Child_PopupMenu->Add(QStringLiteral("Modifica1"), QStringLiteral("&Modifica"), QKeySequence(Qt::CTRL | Qt::Key_Return));
    Exclui1 = Child_PopupMenu->Add(QStringLiteral("Exclui1"), QStringLiteral("&Exclui"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
}

void TCF_DetailGrid7::B_NovoClick(QObject* sender) {
    if (OnShow) OnShow(sender);
}

void TCF_DetailGrid7::B_Novo2Click(QObject*) { B_Novo->Click(); }

void TCF_DetailGrid7::B_Grava2Click(QObject*) { B_Grava->Click(); }

} // namespace torka::forms

#include "moc_C_DetailGrid7.cpp"
