#include "registry/entities/workers/U_Entidade2_Funcionario_Empresa.h"

#include "ui_U_Entidade2_Funcionario_Empresa.h"

#include "registry/entities/workers/PesquisasFuncionario.h"
#include "registry/entities/workers/VinculosFuncionario.h"

#include "core/forms/C_PesquisaGlobal5.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"

namespace torka::registry {

void LigaCodigoPesquisado(QWidget* dono, ui::Edit* campo, ui::SpeedButton* botao, ui::Label* rotulo, const QString& pesquisa,
                          const QString& nome)
{
    campo->SetNumbersOnly(true);
    campo->OnExit = [campo, rotulo, nome](QObject*) {
        const QString codigo = campo->text().trimmed();
        rotulo->setText(codigo.isEmpty() ? QString() : PrimeiroValor(nome, {{"CODIGO", Variant(codigo.toLongLong())}}).AsString());
    };
    botao->OnClick = [dono, campo, pesquisa](QObject*) {
        const Variant codigo = forms::TF_PesquisaGlobal5(dono).Open(
            {.SQL = pesquisa, .ResultField = 1, .DefaultField = 2, .DefaultOperator = 3, .Style = forms::pgWordSearch});
        if (codigo.isNull())
            return;
        campo->setText(codigo.AsString());
        campo->OnExit(campo);
    };
    campo->OnKeyDown = [botao](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3)
            botao->Click();
    };
}

TF_Entidade2_Funcionario_Empresa::TF_Entidade2_Funcionario_Empresa(QWidget* owner, VinculosFuncionario& vinculos)
    : TF_DetailGrid2(owner), vinculos_(vinculos)
{
    setObjectName(QStringLiteral("F_Entidade2_Funcionario_Empresa"));
    SetCaption(QStringLiteral("Detalhes Empresa"));
    auto* conteudo = new QWidget(this);
    Ui_TF_Entidade2_Funcionario_Empresa tela;
    tela.setupUi(conteudo);
    resize(conteudo->width(), conteudo->height() + 40);
    ui::SetAlign(conteudo, ui::Align::Client);
    edtEmpresa = tela.edtEmpresa;
    lbRazaoSocial = tela.lbRazaoSocial;
    B_Novo->setVisible(false);
    B_Grava->OnClick = [this](QObject*) { Grava(); };
    B_Sair->OnClick = [this](QObject*) { SetModalResult(ui::mrCancel); };
    LigaCodigoPesquisado(this, edtEmpresa, tela.sbPesquisaEmpresa, lbRazaoSocial,
                         QStringLiteral("SELECT CODIGO_EMPRESA \"Código\", RAZAO_SOCIAL \"Razão Social\" FROM TORKA_FIS.EMPRESA"),
                         QStringLiteral("SELECT RAZAO_SOCIAL FROM TORKA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CODIGO"));
}

void TF_Entidade2_Funcionario_Empresa::Grava()
{
    const QString codigo = edtEmpresa->text().trimmed();
    if (codigo.isEmpty() || lbRazaoSocial->text().isEmpty()) {
        ui::MessageDlg(QStringLiteral("Empresa não cadastrada!"), ui::MsgDlgType::Warning, ui::mbOK);
        edtEmpresa->setFocus();
        return;
    }
    if (const auto recusa = vinculos_.AdicionaEmpresa(codigo.toInt())) {
        ui::MessageDlg(recusa->mensagem, ui::MsgDlgType::Warning, ui::mbOK);
        return;
    }
    SetModalResult(ui::mrOk);
}

} // namespace torka::registry

#include "moc_U_Entidade2_Funcionario_Empresa.cpp"
