/*
 * Builds the policy dialog over the carrier editor's insurance list and watches over the insurer
 * code. Typing, the search button and F3 all end in the same exit handler of the code edit, so a
 * code picked from the search passes the same check as a typed one. The row itself stays in
 * FilhosTransportadora.
 */
#include "registry/entities/carriers/U_Entidade2_Transportadora_Seguro.h"

#include "ui_U_Entidade2_Transportadora_Seguro.h"

#include "core/forms/C_PesquisaGlobal5.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"
#include "registry/entities/carriers/ApoioTransportadora.h"
#include "registry/entities/carriers/FilhosTransportadora.h"

namespace torka::registry {

TF_Entidade2_Transportadora_Seguro::TF_Entidade2_Transportadora_Seguro(QWidget* owner, FilhosTransportadora& filhos)
    : TF_DetailGrid5(owner), filhos_(filhos)
{
    Ui_TF_Entidade2_Transportadora_Seguro tela;
    tela.setupUi(this);
    setObjectName(QStringLiteral("F_Entidade2_Transportadora_Seguro"));
    SetCaption(QStringLiteral("Detalhes Transportadora Seguro"));
    // The name must match the data source that the form's controls refer to, and Apply comes last,
    // once the source is known.
    ui::UiBinder(*this).DataSource(QStringLiteral("dsTransportadora_Seguro"), &filhos_.dsTransportadora_Seguro).Apply();
    FirstTabField = tela.edtSeguradora;
    // An unknown insurer is refused: its message, and the focus stays on the code.
    tela.edtSeguradora->OnExit = [this, edit = tela.edtSeguradora](QObject*) {
        // An empty result means that the code was accepted; otherwise the refusal carries the text
        // to show.
        if (const std::optional<registry::Recusa> r = filhos_.SaiSeguradora()) {
            ui::MessageDlg(r->mensagem, ui::MsgDlgType::Warning, ui::mbOK);
            // Comes after the message, since the box takes the focus while it is open.
            edit->setFocus();
        }
    };
    // The insurer search (also F3 in the code): the chosen code, then the code's exit.
    tela.btnSeguradora->OnClick = [this, edit = tela.edtSeguradora](QObject*) {
        // Fields count from 1: the code in column 1 is the result, while the search starts on the
        // name in column 2.
        const Variant id = forms::TF_PesquisaGlobal5(this).Open({.SQL = QStringLiteral("SELECT S.ID_SEGURADORA \"Código\", S.NOME "
                                                                                 "\"Nome\" FROM TORKA_FIS.SEGURADORA S"),
                                                           .ResultField = 1,
                                                           .DefaultField = 2,
                                                           .DefaultOperator = 3,
                                                           .Style = forms::pgWordSearch});
        if (id.isNull())
            return;
        transportadoras::DefineEditando(filhos_.qryTransportadora_Seguro, "ID_SEGURADORA", id);
        edit->OnExit(edit);
    };
    tela.edtSeguradora->OnKeyDown = [botao = tela.btnSeguradora](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3)
            botao->Click();
    };
}

} // namespace torka::registry

#include "moc_U_Entidade2_Transportadora_Seguro.cpp"
