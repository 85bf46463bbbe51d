#include "core/reports/C_Print_Form.h"

#include "platform/ui/Application.h"
#include "platform/ui/EnterKey.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace torka::reports {

DireitoTela& VerificaDireito()
{
    static DireitoTela direito;
    return direito;
}

TF_Print_Form::TF_Print_Form(QWidget* owner) : ui::Form(owner)
{
    setObjectName(QStringLiteral("F_Print_Form"));
    resize(467, 199);
    auto* layout = new QVBoxLayout(this);
    Panel_ToolBar = Add<QFrame>(QStringLiteral("Panel_ToolBar"), this);
    Panel_ToolBar->setFixedHeight(37);
    Panel_ToolBar->setStyleSheet(QStringLiteral("background: white"));
    auto* bar = new QHBoxLayout(Panel_ToolBar);
    B_Visualiza = Add<ui::SpeedButton>(QStringLiteral("B_Visualiza"), Panel_ToolBar);
    B_Imprime = Add<ui::SpeedButton>(QStringLiteral("B_Imprime"), Panel_ToolBar);
    B_Sair = Add<ui::SpeedButton>(QStringLiteral("B_Sair"), Panel_ToolBar);
    for (ui::SpeedButton* b : {B_Visualiza, B_Imprime, B_Sair}) {
        b->setFixedWidth(80);
        bar->addWidget(b);
    }
    bar->addStretch();
    layout->addWidget(Panel_ToolBar);
    layout->addStretch();
    PrintDialog1 = Add<ui::PrintDialog>(QStringLiteral("PrintDialog1"), nullptr);
    PopupMenu1 = Add<ui::PopupMenu>(QStringLiteral("PopupMenu1"), nullptr);
    PopupMenu1->Add(QStringLiteral("Visualiza1"), QStringLiteral("&Visualiza"), QKeySequence(Qt::CTRL | Qt::Key_L));
    PopupMenu1->Add(QStringLiteral("Imprime1"), QStringLiteral("&Imprime"), QKeySequence(Qt::CTRL | Qt::Key_P));
    PopupMenu1->Add(QStringLiteral("N1"), QStringLiteral("-"));
    PopupMenu1->Add(QStringLiteral("Sair1"), QStringLiteral("&Sair"), QKeySequence(Qt::Key_Escape));
    PopupMenu1->AttachTo(this);

    B_Visualiza->OnClick = [this](QObject* s) { B_VisualizaClick(s); };
    B_Imprime->OnClick = [this](QObject* s) { B_ImprimeClick(s); };
    B_Sair->OnClick = [this](QObject* s) { B_SairClick(s); };
    KeyPreview = true;
    OnCreate = [this](QObject*) { FormCreate(); };
    OnShow = [this](QObject*) { FormShow(); };
    OnKeyPress = [this](QObject*, QChar& key) { FormKeyPress(key); };
}

void TF_Print_Form::Retranslate()
{
    ui::Form::Retranslate();
    SetCaption(QStringLiteral("Relatorio"));
    B_Visualiza->SetCaption(QStringLiteral("&Visualiza"));
    B_Visualiza->SetHint(QStringLiteral("Exibe o relatório no vídeo"));
    B_Imprime->SetCaption(QStringLiteral("&Imprime"));
    B_Imprime->SetHint(QStringLiteral("Imprime o relatório"));
    B_Sair->SetCaption(QStringLiteral("&Sair"));
    B_Sair->SetHint(QStringLiteral("Fecha a tela"));
}

void TF_Print_Form::FormCreate()
{
    ui::Application::Instance().ProcessMessages();
    guarda_.Assume(*this, *B_Visualiza, *B_Imprime);
}

void TF_Print_Form::FormShow()
{
    const DireitoTela& direito = VerificaDireito();
    const bool pode = !direito || direito(QStringLiteral("print"), objectName());
    B_Imprime->setEnabled(pode);
    B_Visualiza->setEnabled(pode);
}

void TF_Print_Form::FormKeyPress(QChar& Key)
{
    if (Key == QChar(13) && ui::HandleEnterKey(*this))
        Key = QChar(0);
}

void TF_Print_Form::B_ConfiguraClick(QObject*)
{
    PrintDialog1->Execute();
}

void TF_Print_Form::B_SairClick(QObject*)
{
    Close();
}

} // namespace torka::reports
