#include "registry/entities/U_PreCadastroEntidadeMotivoCancelamento.h"

#include "ui_U_PreCadastroEntidadeMotivoCancelamento.h"

#include "platform/ui/Application.h"
#include "platform/ui/Containers.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/UiBinder.h"

#include <QPlainTextEdit>

namespace torka::registry {

TF_PreCadastroEntidadeMotivoCancelamento::TF_PreCadastroEntidadeMotivoCancelamento(QWidget* owner) : TF_Single_Form(owner)
{
    Ui_TF_PreCadastroEntidadeMotivoCancelamento tela;
    tela.setupUi(this);
    setObjectName(QStringLiteral("F_PreCadastroEntidadeMotivoCancelamento"));
    SetCaption(QStringLiteral("Motivo Cancelamento Pré Cadastro de Cliente"));
    mmMotivoCancelamento = tela.mmMotivoCancelamento;
    B_Confirmar = ToolBar1->AddButton(QStringLiteral("B_Confirmar"), QStringLiteral("&Confirmar"));
    ui::UiBinder(*this).Apply();
    B_Confirmar->OnClick = [this](QObject* s) { B_ConfirmarClick(s); };
    // Letters typed in the reason are kept in capitals.
    ui::ConnectHandler(mmMotivoCancelamento, &QPlainTextEdit::textChanged, this, [this] {
        const QString texto = mmMotivoCancelamento->toPlainText();
        const QString maiusculas = texto.toUpper();
        if (texto != maiusculas) {
            QTextCursor cursor = mmMotivoCancelamento->textCursor();
            const int posicao = cursor.position();
            mmMotivoCancelamento->setPlainText(maiusculas);
            cursor.setPosition(posicao);
            mmMotivoCancelamento->setTextCursor(cursor);
        }
    });
    OnShow = [this](QObject* s) {
        FormShow(s);
        mmMotivoCancelamento->clear();
    };
}

QString TF_PreCadastroEntidadeMotivoCancelamento::Motivo() const { return mmMotivoCancelamento->Text().trimmed(); }

void TF_PreCadastroEntidadeMotivoCancelamento::B_ConfirmarClick(QObject*)
{
    const QString motivo = Motivo();
    if (motivo.isEmpty()) {
        ui::MessageDlg(QStringLiteral("ATENÇÃO! O Motivo de Cancelamento deve ser preenchido. Por favor verifique."),
                       ui::MsgDlgType::Error, ui::mbOK);
        return;
    }
    if (motivo.size() < 10) {
        ui::MessageDlg(QStringLiteral("ATENÇÃO! O Motivo de Cancelamento deve conter no mínimo 10 (dez) caracteres. Por favor "
                                      "verifique."),
                       ui::MsgDlgType::Error, ui::mbOK);
        return;
    }
    if (ui::MessageDlg(QStringLiteral("Deseja Confirmar o cancelamento do Pré Cadastro de Cliente?"),
                       ui::MsgDlgType::Confirmation, ui::mbOK | ui::mbCancel) == ui::mrOk) {
        SetModalResult(ui::mrOk);
        return;
    }
    mmMotivoCancelamento->clear();
    SetModalResult(ui::mrCancel);
}

} // namespace torka::registry

#include "moc_U_PreCadastroEntidadeMotivoCancelamento.cpp"
