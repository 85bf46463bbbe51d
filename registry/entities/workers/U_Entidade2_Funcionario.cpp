#include "registry/entities/workers/U_Entidade2_Funcionario.h"

#include "ui_U_Entidade2_Funcionario.h"

#include "registry/entities/EditoresPapel.h"
#include "registry/entities/U_Entidade2_Detalhe.h"
#include "registry/entities/workers/DireitosFuncionario.h"

#include "platform/db/DatabaseError.h"
#include "platform/ui/Containers.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"

#include <QGridLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace torka::registry {

namespace {

ui::MsgDlgType Tipo(TipoMensagem t)
{
    switch (t) {
    case TipoMensagem::Aviso: return ui::MsgDlgType::Warning;
    case TipoMensagem::Informacao: return ui::MsgDlgType::Information;
    default: return ui::MsgDlgType::Error;
    }
}

// The rights kept as a mode (a letter or a number of a choice) rather than a flag.
bool EhModo(const Direito& d)
{
    const QLatin1String c(d.coluna);
    return (d.padraoTexto && c != QLatin1String("MODO_EMISSAO_DOCUMENTO_EDOC")) || c == QLatin1String("MODO_ALTERACAO_COMISSAO") ||
           c == QLatin1String("APROVACAO_PEDIDO");
}

} // namespace

TF_Entidade2_Funcionario::TF_Entidade2_Funcionario(QWidget* owner, TF_Entidade2_Detalhe& entidade)
    : TF_DetailGrid2(owner), funcionario(entidade.cadastro)
{
    setObjectName(QStringLiteral("F_Entidade2_Funcionario"));
    SetCaption(QStringLiteral("Funcionário"));
    auto* conteudo = new QWidget(this);
    Ui_TF_Entidade2_Funcionario tela;
    tela.setupUi(conteudo);
    resize(conteudo->width(), conteudo->height() + 40);
    ui::SetAlign(conteudo, ui::Align::Client);
    PageControl1 = tela.PageControl1;
    tsPermissoes = tela.tsPermissoes;
    B_Novo->setVisible(false);
    // The row is this editor's own query, not a caller's: saving is the worker's save.
    B_Grava->OnClick = [this](QObject*) { Grava(); };
    B_Sair->OnClick = [this](QObject*) { SetModalResult(ui::mrCancel); };
    montaPermissoes();
    ui::UiBinder(*this).DataSource(QStringLiteral("dsFuncionario"), &funcionario.dsFuncionario).Apply();
    tsPermissoes->SetTabVisible(UsuarioAdministrador());
    funcionario.Confirma = [](const QString& pergunta) {
        return ui::MessageDlg(pergunta, ui::MsgDlgType::Confirmation, ui::mbYes | ui::mbNo) == ui::mrYes;
    };
    AbreQuery();
}

void TF_Entidade2_Funcionario::montaPermissoes()
{
    auto* grupos = new ui::PageControl(tsPermissoes);
    grupos->setObjectName(QStringLiteral("pcPermissoes"));
    (new QVBoxLayout(tsPermissoes))->addWidget(grupos);
    QString aba;
    QGridLayout* grade = nullptr;
    int linha = 0;
    for (const Direito& d : Direitos()) {
        // Rights without a control, and the payroll group, which is never shown, stay as stored.
        if (!*d.aba || QLatin1String(d.aba) == QLatin1String("Folha Pagamento"))
            continue;
        if (aba != QString::fromUtf8(d.aba)) {
            aba = QString::fromUtf8(d.aba);
            auto* rolagem = new QScrollArea;
            auto* pagina = new QWidget;
            grade = new QGridLayout(pagina);
            rolagem->setWidget(pagina);
            rolagem->setWidgetResizable(true);
            grupos->addTab(rolagem, aba);
            linha = 0;
        }
        const QString coluna = QLatin1String(d.coluna);
        if (EhModo(d)) {
            auto* rotulo = new ui::Label;
            rotulo->setText(QString::fromUtf8(d.rotulo));
            auto* modo = new ui::DBEdit;
            modo->setObjectName(coluna);
            modo->Bind(&funcionario.dsFuncionario, coluna);
            grade->addWidget(rotulo, linha, 0);
            grade->addWidget(modo, linha++, 1);
            continue;
        }
        auto* caixa = new ui::DBCheckBox;
        caixa->setObjectName(coluna);
        caixa->SetCaption(QString::fromUtf8(d.rotulo));
        const bool texto = d.padraoTexto != nullptr;
        caixa->ValueChecked = texto ? QStringLiteral("V") : QStringLiteral("1");
        caixa->ValueUnchecked = texto ? QStringLiteral("I") : QStringLiteral("0");
        caixa->Bind(&funcionario.dsFuncionario, coluna);
        grade->addWidget(caixa, linha++, 0, 1, 2);
    }
}

void TF_Entidade2_Funcionario::AbreQuery(int codigoRe, int codigoEmpresa)
{
    funcionario.AbreQuery(codigoRe, codigoEmpresa);
    if (funcionario.qryFuncionario.IsEmpty())
        funcionario.Novo();
    else
        funcionario.qryFuncionario.Edit();
}

void TF_Entidade2_Funcionario::Grava()
{
    ExecutaOnExit();
    try {
        if (const auto recusa = funcionario.Grava()) {
            if (!recusa->mensagem.isEmpty())
                ui::MessageDlg(recusa->mensagem, Tipo(recusa->tipo), ui::mbOK);
            if (auto* campo = findChild<ui::DBEdit*>(QStringLiteral("dbe") + recusa->campo))
                campo->setFocus();
            return;
        }
    } catch (const db::DatabaseError& e) {
        ui::MessageDlg(QStringLiteral("Erro durante a gravação dos dados.\r") + e.Message(), ui::MsgDlgType::Error, ui::mbOK);
        return;
    }
    SetModalResult(ui::mrOk);
}

void RegistraEditorFuncionario()
{
    RegistraEditorPapel(Papel::Funcionario, [](TF_Entidade2_Detalhe& e) { MostraEditorPapel(F_Entidade2_Funcionario, e); });
}

} // namespace torka::registry

#include "moc_U_Entidade2_Funcionario.cpp"
