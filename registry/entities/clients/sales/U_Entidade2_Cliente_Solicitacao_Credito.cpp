/*
 * Edits one credit-limit request held in the client's Q_Limite. FormShow decides from the state of
 * that query what may be changed: a request being inserted opens its amount and situation, an
 * existing one does not. A situation code, typed or picked, goes through dbeCodigoSituacaoExit,
 * which fills in the description and the key. The amount can also pass through the simulator and
 * back. The handlers write to the query's fields and leave posting to the base editor.
 */
#include "registry/entities/clients/sales/U_Entidade2_Cliente_Solicitacao_Credito.h"

#include "ui_U_Entidade2_Cliente_Solicitacao_Credito.h"

#include "core/U_TORKA.h"
#include "core/U_TORKA_Negocio.h"
#include "core/forms/C_PesquisaGlobal2.h"
#include "platform/db/Field.h"
#include "platform/ui/Containers.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/UiBinder.h"
#include "registry/entities/clients/CreditoCliente.h"
#include "registry/entities/clients/sales/EnderecoLocalEntrega.h"
#include "registry/entities/clients/sales/U_Simulador_Credito.h"

namespace torka::registry::sales {

// dsLimite is built from the parameter because it is declared before credito_ and is therefore
// initialised first. The credito object must outlive the form.
TF_Entidade2_Cliente_Solicitacao_Credito::TF_Entidade2_Cliente_Solicitacao_Credito(QWidget* owner, CreditoCliente& credito)
    : forms::TF_DetailGrid2(owner), dsLimite(&credito.Q_Limite), credito_(credito)
{
    setObjectName(QStringLiteral("F_Entidade2_Cliente_Solicitacao_Credito"));
    SetCaption(QStringLiteral("Solicitação de Crédito"));
    auto* conteudo = new QWidget(this);
    Ui_TF_Entidade2_Cliente_Solicitacao_Credito tela;
    tela.setupUi(conteudo);
    resize(conteudo->width(), conteudo->height() + 40);
    ui::SetAlign(conteudo, ui::Align::Client);
    ui::UiBinder(*this).DataSource(QStringLiteral("dsLimite"), &dsLimite).Apply();
    dbeValor = tela.dbeValor;
    dbeCodigoSituacao = tela.dbeCodigoSituacao;
    dbeDescricaoSituacao = tela.dbeDescricaoSituacao;
    dbeDescricaoSituacao->setReadOnly(true);
    sbPesquisaSituacao = tela.sbPesquisaSituacao;
    sbSimulador = tela.sbSimulador;
    FirstTabField = tela.dbmObservacao;
    // sbSimuladorClick reads the result as soon as this returns, so a replacement must also return
    // only when the simulator is finished.
    MostraSimulador = [](TF_Simulador_Credito& s) { s.ShowModal(); };
    OnShow = [this](QObject* s) { FormShow(s); };
    dbeCodigoSituacao->OnExit = [this](QObject* s) { dbeCodigoSituacaoExit(s); };
    // For an existing request FormShow disables the button, and F3 then does nothing.
    dbeCodigoSituacao->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && sbPesquisaSituacao->isEnabled())
            sbPesquisaSituacao->Click();
    };
    sbPesquisaSituacao->OnClick = [this](QObject* s) { sbPesquisaSituacaoClick(s); };
    sbSimulador->OnClick = [this](QObject* s) { sbSimuladorClick(s); };
}

void TF_Entidade2_Cliente_Solicitacao_Credito::FormShow(QObject* sender)
{
    EditorDeRegistro::FormShow(sender);
    // Only the insert state counts as new; an existing request opened for editing does not.
    const bool nova = credito_.Q_Limite.State() == db::DataSetState::Insert;
    for (QWidget* w : {static_cast<QWidget*>(dbeValor), static_cast<QWidget*>(dbeCodigoSituacao),
                       static_cast<QWidget*>(sbPesquisaSituacao)})
        w->setEnabled(nova);
    if (nova)
        dbeCodigoSituacao->setFocus();
    sbSimulador->setVisible(RetornaRamoAtividade(RetornaEmpresa().AsFloat()) == u"AGRI");
}

void TF_Entidade2_Cliente_Solicitacao_Credito::dbeCodigoSituacaoExit(QObject*)
{
    db::Query& q = credito_.Q_Limite;
    // Leaving the field while merely browsing must write nothing to the record.
    if (!EmEdicao(q))
        return;
    const QString codigo = q.FieldByName(QStringLiteral("CODIGO_SITUACAO")).AsString().trimmed();
    // Cleared before the code is looked at, so a blank code leaves no description of an earlier
    // situation. The blank branch clears the key as well.
    q.FieldByName(QStringLiteral("DESCRICAO")).Clear();
    if (codigo.isEmpty()) {
        q.FieldByName(QStringLiteral("SEQUENCIAL_SITUACAO_CLIENTE")).Clear();
        return;
    }
    const auto situacao = RetornaRegistro(QStringLiteral("TORKA_FIN.SITUACAO_CLIENTE"),
                                          QStringLiteral("DESCRICAO, SEQUENCIAL_SITUACAO_CLIENTE"), QStringLiteral("CODIGO_SITUACAO"),
                                          {}, Variant(codigo));
    // An unknown code gives no record, so description and key both become null while the code
    // stays as typed.
    q.FieldByName(QStringLiteral("DESCRICAO")).SetValue(situacao ? situacao->ParamByName(QStringLiteral("DESCRICAO")).Value() : Variant());
    q.FieldByName(QStringLiteral("SEQUENCIAL_SITUACAO_CLIENTE"))
        .SetValue(situacao ? situacao->ParamByName(QStringLiteral("SEQUENCIAL_SITUACAO_CLIENTE")).Value() : Variant());
}

void TF_Entidade2_Cliente_Solicitacao_Credito::sbPesquisaSituacaoClick(QObject*)
{
    forms::TF_PesquisaGlobal2 dialogo(this);
    const Variant escolhido = dialogo.Open(
        {.SQL = QStringLiteral("SELECT CODIGO_SITUACAO \"Código\", DESCRICAO \"Descrição\" FROM TORKA_FIN.SITUACAO_CLIENTE"),
         .ResultField = 1,
         .Style = forms::pgWordSearch});
    if (escolhido.isNull())
        return;
    // Reached only after a choice, so a cancelled search does not start an edit.
    if (!EmEdicao(credito_.Q_Limite))
        credito_.Q_Limite.Edit();
    credito_.Q_Limite.FieldByName(QStringLiteral("CODIGO_SITUACAO")).SetValue(escolhido);
    // The exit handler reads the code from the record, so it runs after the code is written.
    // Setting the field by program does not leave the control, hence the direct call.
    dbeCodigoSituacaoExit(dbeCodigoSituacao);
}

void TF_Entidade2_Cliente_Solicitacao_Credito::sbSimuladorClick(QObject*)
{
    // The value being typed is taken first.
    if (QWidget* foco = focusWidget())
        foco->clearFocus();
    db::Query& q = credito_.Q_Limite;
    TF_Simulador_Credito simulador(this);
    simulador.valor = q.FieldByName(QStringLiteral("VALOR_SOLICITADO")).AsFloat();
    // Settled before the simulator opens. For an existing request the amount is disabled, so the
    // simulator still converts but its OK is off and nothing is written back.
    const bool altera = EmEdicao(q) && dbeValor->isEnabled();
    simulador.B_OK->setEnabled(altera);
    MostraSimulador(simulador);
    // No check of how the simulator closed is needed, since only its OK changes valor. If 1000
    // goes in and the user cancels, 1000 is written back.
    if (altera)
        q.FieldByName(QStringLiteral("VALOR_SOLICITADO")).SetAsFloat(simulador.valor);
}

} // namespace torka::registry::sales

#include "moc_U_Entidade2_Cliente_Solicitacao_Credito.cpp"
