#include "registry/entities/workers/U_Entidade2_Funcionario_Referencias.h"

#include "ui_U_Entidade2_Funcionario_Referencias.h"

#include "registry/entities/workers/ReferenciasTerceiro.h"

#include "platform/db/DatabaseError.h"
#include "platform/ui/Containers.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"

namespace torka::registry {

TF_Entidade2_Funcionario_Referencias::TF_Entidade2_Funcionario_Referencias(QWidget* owner, ReferenciasTerceiro& referencias)
    : TF_DetailGrid2(owner), dsReferencias(&referencias.qryReferencias), referencias_(referencias)
{
    setObjectName(QStringLiteral("F_Entidade2_Funcionario_Referencias"));
    SetCaption(QStringLiteral("Detalhes da Referência"));
    auto* conteudo = new QWidget(this);
    Ui_TF_Entidade2_Funcionario_Referencias tela;
    tela.setupUi(conteudo);
    resize(conteudo->width(), conteudo->height() + 40);
    ui::SetAlign(conteudo, ui::Align::Client);
    tela.rgReferencia->Values = {QStringLiteral("P"), QStringLiteral("C")};
    ui::UiBinder(*this).DataSource(QStringLiteral("dsReferencias"), &dsReferencias).Apply();
    B_Novo->setVisible(false);
    B_Grava->OnClick = [this](QObject*) { Grava(); };
    B_Sair->OnClick = [this](QObject*) { SetModalResult(ui::mrCancel); };
}

void TF_Entidade2_Funcionario_Referencias::Grava()
{
    ExecutaOnExit();
    try {
        referencias_.Grava();
    } catch (const db::DatabaseError& e) {
        ui::MessageDlg(QStringLiteral("Erro durante a gravação dos dados.\r") + e.Message(), ui::MsgDlgType::Error, ui::mbOK);
        return;
    }
    SetModalResult(ui::mrOk);
}

} // namespace torka::registry

#include "moc_U_Entidade2_Funcionario_Referencias.cpp"
