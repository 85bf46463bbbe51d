#include "registry/entities/workers/U_Entidade2_Funcionario_Subordinado.h"

#include "ui_U_Entidade2_Funcionario_Subordinado.h"

#include "registry/entities/workers/U_Entidade2_Funcionario_Empresa.h"
#include "registry/entities/workers/VinculosFuncionario.h"

#include "platform/ui/Containers.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"

namespace torka::registry {

TF_Entidade2_Funcionario_Subordinado::TF_Entidade2_Funcionario_Subordinado(QWidget* owner, VinculosFuncionario& vinculos)
    : TF_DetailGrid2(owner), vinculos_(vinculos)
{
    setObjectName(QStringLiteral("F_Entidade2_Funcionario_Subordinado"));
    SetCaption(QStringLiteral("Subordinado"));
    auto* conteudo = new QWidget(this);
    Ui_TF_Entidade2_Funcionario_Subordinado tela;
    tela.setupUi(conteudo);
    resize(conteudo->width(), conteudo->height() + 40);
    ui::SetAlign(conteudo, ui::Align::Client);
    dbeSubordinado = tela.dbeSubordinado;
    dbeSubordinado->SetMaxLength(10);
    lbNome = tela.lbNome;
    cbAprovacaoTitulo = tela.cbAprovacaoTitulo;
    B_Novo->setVisible(false);
    B_Grava->OnClick = [this](QObject*) { Grava(); };
    B_Sair->OnClick = [this](QObject*) { SetModalResult(ui::mrCancel); };
    LigaCodigoPesquisado(this, dbeSubordinado, tela.sbPesquisaSubordinado, lbNome,
                         QStringLiteral("SELECT CODIGO_FUNCIONARIO \"Código\", NOME \"Nome\" FROM TORKA_RH.FUNCIONARIO WHERE "
                                        "NVL(SITUACAO, 'A') <> 'D'"),
                         QStringLiteral("SELECT NOME FROM TORKA_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = :CODIGO"));
}

void TF_Entidade2_Funcionario_Subordinado::Grava()
{
    const QString codigo = dbeSubordinado->text().trimmed();
    if (codigo.isEmpty() || lbNome->text().isEmpty()) {
        ui::MessageDlg(QStringLiteral("Funcionário não cadastrado!"), ui::MsgDlgType::Warning, ui::mbOK);
        dbeSubordinado->setFocus();
        return;
    }
    if (const auto recusa = vinculos_.AdicionaSubordinado(codigo.toInt(), cbAprovacaoTitulo->Checked())) {
        ui::MessageDlg(recusa->mensagem, ui::MsgDlgType::Warning, ui::mbOK);
        return;
    }
    SetModalResult(ui::mrOk);
}

} // namespace torka::registry

#include "moc_U_Entidade2_Funcionario_Subordinado.cpp"
