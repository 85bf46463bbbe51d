#include "edoc/frame/auxiliares/U_eDocValidaNumeroNota.h"

#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"
#include "ui_U_eDocValidaNumeroNota.h"

#include <QLineEdit>

namespace torka::edoc {

TF_eDocValidaNumeroNota::TF_eDocValidaNumeroNota(QWidget* owner)
    : TFilter5(owner), tela(std::make_unique<Ui::TF_eDocValidaNumeroNota>())
{
    tela->setupUi(this);
    setObjectName(QStringLiteral("F_eDocValidaNumeroNota"));
    SetCaption(QStringLiteral("Formulário de Confirmação"));
    Edit1 = tela->Edit1;
    SpeedButton2->OnClick = [this](QObject*) { btnOKClick(); };
}

TF_eDocValidaNumeroNota::~TF_eDocValidaNumeroNota() = default;

void TF_eDocValidaNumeroNota::btnOKClick()
{
    const QString texto = Edit1->text().trimmed();
    if (texto.isEmpty()) {
        ui::MessageDlg(QStringLiteral("É necessário informar o número da Nota!"), ui::MsgDlgType::Error, ui::mbOK);
        Edit1->setFocus();
        return;
    }
    bool ok = false;
    const double numero = texto.toDouble(&ok);
    if (!ok)
        throw Exception(QStringLiteral("'%1' não é um valor numérico válido").arg(texto));
    if (numero != v_numero_nota) {
        ui::MessageDlg(QStringLiteral("O Número de Documento informado (") + texto +
                           QStringLiteral(") não corresponde com a Sequencia correta de Numeração das Notas (") +
                           QString::number(v_numero_nota, 'f', 0) + QStringLiteral("). Por favor, verifique!"),
                       ui::MsgDlgType::Error, ui::mbOK);
        return;
    }
    SetModalResult(ui::mrOk);
    if (!IsModal())
        Close();
}

} // namespace torka::edoc

#include "moc_U_eDocValidaNumeroNota.cpp"
