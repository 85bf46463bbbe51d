#include "core/reports/C_Print_Form.h"

#include "platform/ui/Application.h"
#include "platform/ui/EnterKey.h"

#include "core/reports/ComponentesDaTela.h"
#include "ui_C_Print_Form.h"

namespace torka::reports {

DireitoTela& VerificaDireito()
{
    static DireitoTela direito;
    return direito;
}

TF_Print_Form::TF_Print_Form(QWidget* owner) : ui::Form(owner), ui_(std::make_unique<Ui::TF_Print_Form>())
{
    ui_->setupUi(this);
    RegistraComponentes(*this);
    Panel_ToolBar = ui_->Panel_ToolBar;
    Panel_TopToolBar = ui_->Panel_TopToolBar;
    Bevel_Panel = ui_->Bevel_Panel;
    Bevel_Panel->Shape = ui::BevelShape::BottomLine;
    ToolBar1 = ui_->ToolBar1;
    B_Visualiza = ui_->B_Visualiza;
    B_Imprime = ui_->B_Imprime;
    ToolButton7 = ui_->ToolButton7;
    B_Sair = ui_->B_Sair;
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

TF_Print_Form::~TF_Print_Form() = default;

void TF_Print_Form::Retranslate()
{
    ui::Form::Retranslate();
    ui_->retranslateUi(this);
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

#include "moc_C_Print_Form.cpp"
