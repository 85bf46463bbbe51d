#include "finance/receivables/returns/screens/U_Instrucao_Titulo_Detalhe.h"

#include "ui_U_Instrucao_Titulo_Detalhe.h"

#include "core/U_TORKA.h"
#include "platform/ui/Application.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"

#include <QShortcut>

namespace torka::receivables::returns {

namespace {

// Enabled in the window colour, disabled in the menu colour.
void habilita(ui::Edit* edit, bool sim)
{
    edit->setEnabled(sim);
    QPalette p = edit->palette();
    p.setColor(QPalette::Base, sim ? QApplication::palette().color(QPalette::Base)
                                   : QApplication::palette().color(QPalette::Button));
    edit->setPalette(p);
}

} // namespace

TF_Instrucao_Titulo_Detalhe::TF_Instrucao_Titulo_Detalhe(QWidget* owner)
    : forms::TFilter(owner), tela_(std::make_unique<Ui_TF_Instrucao_Titulo_Detalhe>())
{
    tela_->setupUi(this);
    setObjectName(QStringLiteral("F_Instrucao_Titulo_Detalhe"));
    SetCaption(QStringLiteral("Detalhes Instrução"));
    ui::UiBinder(*this).Apply();
    Edit_Data = tela_->Edit_Data;
    Edit_Complemento = tela_->Edit_Complemento;
    Memo_Observacao = tela_->Memo_Observacao;
    B_OK->OnClick = [this](QObject*) { B_OKClickDetalhe(); };
    B_Cancela->OnClick = [this](QObject*) {
        SetModalResult(ui::mrCancel);
        if (!IsModal())
            Close();
    };
    auto* ok = new QShortcut(QKeySequence(Qt::Key_Insert), this);
    ui::ConnectHandler(ok, &QShortcut::activated, this, [this] { B_OK->Click(); });
    auto* cancela = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    ui::ConnectHandler(cancela, &QShortcut::activated, this, [this] { B_Cancela->Click(); });
}

TF_Instrucao_Titulo_Detalhe::~TF_Instrucao_Titulo_Detalhe() = default;

bool TF_Instrucao_Titulo_Detalhe::Pergunta(const InstrucaoCobranca& instrucao, LinhaInstrucao& linha)
{
    tipoComplemento_ = instrucao.tipoComplemento.trimmed().toUpper();
    digitavel_ = instrucao.complemento == 1 && tipoComplemento_ != QLatin1String("V");
    Edit_Data->SetDate(Variant(DateTime::fromQDate(DataServidor().toQDate())));
    habilita(Edit_Data, false);
    Edit_Complemento->setInputMask(tipoComplemento_ == QLatin1String("D") && digitavel_ ? QStringLiteral("00/00/9999;_")
                                                                                        : QString());
    Edit_Complemento->setText(digitavel_ ? QString() : ComplementoNaTela(linha));
    habilita(Edit_Complemento, digitavel_);
    Memo_Observacao->SetText(linha.observacao);
    SetModalResult(ui::mrNone);
    if (digitavel_)
        Edit_Complemento->setFocus();
    if (ShowModal() != ui::mrOk)
        return false;
    linha.data = Edit_Data->Date().isNull() ? DataServidor().toQDate() : Edit_Data->Date().AsDateTime().toQDate();
    if (digitavel_)
        linha.complemento = Edit_Complemento->text().trimmed();
    linha.observacao = Memo_Observacao->Text().left(1024);
    return true;
}

void TF_Instrucao_Titulo_Detalhe::B_OKClickDetalhe()
{
    if (digitavel_) {
        const QString recusa = ConfereComplemento(tipoComplemento_, Edit_Complemento->text().trimmed());
        if (!recusa.isEmpty()) {
            ui::MessageDlg(recusa, ui::MsgDlgType::Warning, ui::mbOK);
            Edit_Complemento->setFocus();
            return;
        }
    }
    SetModalResult(ui::mrOk);
    if (!IsModal())
        Close();
}

} // namespace torka::receivables::returns

#include "moc_U_Instrucao_Titulo_Detalhe.cpp"
