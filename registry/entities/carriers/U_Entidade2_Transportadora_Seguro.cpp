#include "registry/entities/carriers/U_Entidade2_Transportadora_Seguro.h"

#include "ui_U_Entidade2_Transportadora_Seguro.h"

#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"
#include "registry/entities/carriers/FilhosTransportadora.h"

namespace torka::registry {

TF_Entidade2_Transportadora_Seguro::TF_Entidade2_Transportadora_Seguro(QWidget* owner, FilhosTransportadora& filhos)
    : TF_DetailGrid5(owner), filhos_(filhos)
{
    Ui_TF_Entidade2_Transportadora_Seguro tela;
    tela.setupUi(this);
    setObjectName(QStringLiteral("F_Entidade2_Transportadora_Seguro"));
    SetCaption(QStringLiteral("Detalhes Transportadora Seguro"));
    ui::UiBinder(*this).DataSource(QStringLiteral("dsTransportadora_Seguro"), &filhos_.dsTransportadora_Seguro).Apply();
    FirstTabField = tela.edtSeguradora;
    // An unknown insurer is refused: its message, and the focus stays on the code.
    tela.edtSeguradora->OnExit = [this, edit = tela.edtSeguradora](QObject*) {
        if (const std::optional<registry::Recusa> r = filhos_.SaiSeguradora()) {
            ui::MessageDlg(r->mensagem, ui::MsgDlgType::Warning, ui::mbOK);
            edit->setFocus();
        }
    };
}

} // namespace torka::registry

#include "moc_U_Entidade2_Transportadora_Seguro.cpp"
