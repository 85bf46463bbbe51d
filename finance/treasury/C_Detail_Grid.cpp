#include "finance/treasury/C_Detail_Grid.h"

#include "ui_C_Detail_Grid.h"

#include "core/forms/ToolBarFrame.h"
#include "platform/db/Dataset.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/UiBinder.h"

namespace torka::treasury {

TF_Detail_Grid::TF_Detail_Grid(QWidget* owner) : ui::Form(owner)
{
    resize(420, 240);
    const forms::ToolBarFrame frame = forms::CriaToolBarFrame(*this, 67, 26);
    Panel_ToolBar = frame.Panel_ToolBar;
    Bevel_Panel = frame.Bevel_Panel;
    Panel_TopToolBar = frame.Panel_TopToolBar;
    ToolBar1 = frame.ToolBar1;
    // The buttons come from the form's file, which puts them into the frame's tool bar.
    Ui_TF_Detail_Grid tela;
    tela.setupUi(this);
    setObjectName(QStringLiteral("F_Detail_Grid"));
    SetCaption(QStringLiteral("Inserir o nome"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    ui::UiBinder(*this).Apply();
    B_OK = tela.B_OK;
    B_Cancela = tela.B_Cancela;

    KeyPreview = true;
    B_OK->OnClick = [this](QObject* s) { B_OKClick(s); };
    B_Cancela->OnClick = [this](QObject* s) { B_CancelaClick(s); };
    OnActivate = [this](QObject* s) { FormActivate(s); };
    OnClose = [this](QObject* s, ui::CloseAction& a) { FormClose(s, a); };
    OnKeyPress = [this](QObject* s, QChar& k) { FormKeyPress(s, k); };
}

void TF_Detail_Grid::NovoRegistro(db::Dataset& CurrentTable) { Executa(u'N', CurrentTable); }
void TF_Detail_Grid::AlteraRegistro(db::Dataset& CurrentTable) { Executa(u'A', CurrentTable); }
void TF_Detail_Grid::ConsultaRegistro(db::Dataset& CurrentTable) { Executa(u'C', CurrentTable); }

void TF_Detail_Grid::Executa(QChar operacao, db::Dataset& tabela)
{
    operation = operacao;
    MainTable = &tabela;
    press_ok = false;
    ShowModal();
}

void TF_Detail_Grid::FocaPrimeiroCampo()
{
    if (FirstTabField && FirstTabField->isEnabled())
        FirstTabField->setFocus();
}

void TF_Detail_Grid::FormActivate(QObject*)
{
    press_ok = false;
    if (!MainTable) {
        ui::MessageDlg(QStringLiteral("Procedimento inválido de ativação do formulário."), ui::MsgDlgType::Error,
                       ui::mbOK);
        Close();
        return;
    }
    if (operation == u'A') {
        MainTable->Edit();
        FocaPrimeiroCampo();
    } else if (operation == u'N') {
        MainTable->Append();
        FocaPrimeiroCampo();
    } else if (operation == u'C') {
        // The dialog's own controls, in tab order; OK stays to close it.
        for (ObjectField = nextInFocusChain(); ObjectField && ObjectField != this;
             ObjectField = ObjectField->nextInFocusChain())
            if (ObjectField->parentWidget() == this && ObjectField->focusPolicy() != Qt::NoFocus)
                ObjectField->setEnabled(false);
        ObjectField = nullptr;
        B_OK->setEnabled(true);
    }
}

void TF_Detail_Grid::B_OKClick(QObject*)
{
    press_ok = true;
    if (operation == u'A') {
        MainTable->Post();
        MainTable->RefreshRecord();
        Close();
    } else if (operation == u'N') {
        MainTable->Post();
        MainTable->RefreshRecord();
        MainTable->Append();
        FocaPrimeiroCampo();
    } else if (operation == u'C') {
        Close();
    }
}

void TF_Detail_Grid::CancelaPendente()
{
    if (MainTable && (MainTable->State() == db::DataSetState::Edit || MainTable->State() == db::DataSetState::Insert))
        MainTable->Cancel();
}

void TF_Detail_Grid::B_CancelaClick(QObject*)
{
    CancelaPendente();
    Close();
}

// Whatever closes the dialog, what is still being typed is cancelled: after OK in "A" the
// record is already posted, and after OK in "N" only the next, empty record is pending.
void TF_Detail_Grid::FormClose(QObject*, ui::CloseAction&)
{
    CancelaPendente();
}

void TF_Detail_Grid::FormKeyPress(QObject*, QChar& Key)
{
    if (Key == QChar(13) && ui::HandleEnterKey(*this, ui::MemoKeepsEnter))
        Key = QChar(0);
}

} // namespace torka::treasury

#include "moc_C_Detail_Grid.cpp"
