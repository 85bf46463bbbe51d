/*
 * Edits one credit-limit request with the client's credit situation beside it, on a request table
 * that belongs to the caller and is only referenced here. DadosCliente opens that table, appends a
 * row with the client code and origin, has the client's data copied into it and hands it to the
 * base editor. When the form is shown, FormShow reads the row again to set the document labels and
 * mask, then opens Situacao for the row's client. The table must therefore be open and on its row
 * before the form appears.
 */
#include "registry/entities/clients/sales/U_Solicita_Alteracao_Limite_Credito_Detalhe.h"

#include "ui_U_Solicita_Alteracao_Limite_Credito_Detalhe.h"

#include "platform/db/Field.h"
#include "platform/ui/Containers.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/UiBinder.h"

namespace torka::registry::sales {

TF_Solicita_Alteracao_Limite_Credito_Detalhe::TF_Solicita_Alteracao_Limite_Credito_Detalhe(QWidget* owner,
                                                                                           SolicitacoesLimiteCredito& solicitacoes)
    : forms::TF_DetailGrid5(owner), solicitacoes_(solicitacoes)
{
    setObjectName(QStringLiteral("F_Solicita_Alteracao_Limite_Credito_Detalhe"));
    SetCaption(QStringLiteral("Detalhes Solicitação de Limite de Crédito"));
    auto* conteudo = new QWidget(this);
    // tela is a local that only holds pointers. The widgets belong to conteudo, so the pointers
    // copied from it below stay valid after the constructor returns.
    Ui_TF_Solicita_Alteracao_Limite_Credito_Detalhe tela;
    tela.setupUi(conteudo);
    resize(conteudo->width(), conteudo->height() + 40);
    ui::SetAlign(conteudo, ui::Align::Client);
    ui::UiBinder(*this)
        .DataSource(QStringLiteral("DS_MainTable"), &solicitacoes.DS_MainTable)
        .DataSource(QStringLiteral("dsSituacao"), &Situacao.dsSituacao)
        .Apply();
    dbeCodigoCliente = tela.dbeCodigoCliente;
    sbPesquisaCliente = tela.sbPesquisaCliente;
    dbeCGC = tela.dbeCGC;
    dbeValorSolicitado = tela.dbeValorSolicitado;
    dbeMotivo = tela.dbeMotivo;
    dbeMotivo->SetMaxLength(128);
    lblDocumento = tela.lblDocumento;
    lblNome = tela.lblNome;
    lblRede = tela.lblRede;
    txtInfoSituacao = tela.txtInfoSituacao;
    txtRede = {tela.txtRede0, tela.txtRede1, tela.txtRede2, tela.txtRede3, tela.txtRede4, tela.txtRede5};
    for (ui::DBEdit* e : {tela.dbeCGC, tela.dbeRazaoSocial, tela.dbeFantasia})
        e->setReadOnly(true);
    FirstTabField = dbeValorSolicitado;
    OnShow = [this](QObject* s) { FormShow(s); };
    dbeCodigoCliente->OnExit = [this](QObject* s) { dbeCodigoClienteExit(s); };
    // Closing gives the next use its controls back.
    OnClose = [this](QObject* s, ui::CloseAction& acao) {
        // The base close runs first, then the controls are enabled whatever state they were in.
        // The list is wider than what DadosCliente disables: the value, the reason and the save
        // button are enabled too.
        FormClose(s, acao);
        for (QWidget* w : {static_cast<QWidget*>(dbeCodigoCliente), static_cast<QWidget*>(sbPesquisaCliente),
                           static_cast<QWidget*>(B_Novo), static_cast<QWidget*>(dbeValorSolicitado),
                           static_cast<QWidget*>(dbeMotivo), static_cast<QWidget*>(B_Grava)})
            w->setEnabled(true);
        sbPesquisaCliente->setVisible(true);
        Novo1->setEnabled(true);
    };
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::aplicaPessoa(const QString& tipoPessoa)
{
    // A person type without labels changes nothing, so the captions and the mask of the previous
    // one stay.
    const auto rotulos = RotulosDaPessoa(tipoPessoa);
    if (!rotulos)
        return;
    lblDocumento->setText(rotulos->documento);
    lblNome->setText(rotulos->nome);
    // The mask is set on the table's field, not on the edit, so it outlives this form for as long
    // as the caller keeps the table's fields.
    solicitacoes_.MainTable.FieldByName(QStringLiteral("CGC")).SetEditMask(rotulos->mascara);
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::mostraSituacao()
{
    Situacao.Abre(solicitacoes_.MainTable.FieldByName(QStringLiteral("CODIGO_CLIENTE")).AsFloat());
    const bool pendente = solicitacoes_.MainTable.FieldByName(QStringLiteral("INFO_SITUACAO")).AsString() == u"Pendente";
    txtInfoSituacao->setStyleSheet(pendente ? QStringLiteral("color: red;") : QStringLiteral("color: navy;"));
    // Asked after Abre, so that the answer is for the client just opened. The label and its texts
    // show or hide together.
    const bool rede = Situacao.TemMatriz();
    lblRede->setVisible(rede);
    for (ui::DBText* t : txtRede)
        t->setVisible(rede);
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::FormShow(QObject* sender)
{
    FirstTabField = dbeValorSolicitado;
    EditorDeRegistro::FormShow(sender);
    aplicaPessoa(solicitacoes_.MainTable.FieldByName(QStringLiteral("TIPO_PESSOA")).AsString());
    mostraSituacao();
    ConfiguraMascaraValorSolicitado();
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::ConfiguraMascaraValorSolicitado()
{
    solicitacoes_.MainTable.FieldByName(QStringLiteral("VALOR_SOLICITADO")).SetDisplayFormat(QStringLiteral("###,###,##0.00"));
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::dbeCodigoClienteExit(QObject*)
{
    // The call fills the row and returns the person type, so the labels and the mask follow the
    // client whose data was just copied.
    aplicaPessoa(DadosClienteSolicitacao(solicitacoes_.MainTable));
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::DadosCliente(double ACodigoCliente, const QString& AOrigem)
{
    MainTable = &solicitacoes_.MainTable;
    solicitacoes_.Abre(ACodigoCliente);
    solicitacoes_.MainTable.Append();
    solicitacoes_.MainTable.FieldByName(QStringLiteral("CODIGO_CLIENTE")).SetAsFloat(ACodigoCliente);
    solicitacoes_.MainTable.FieldByName(QStringLiteral("ORIGEM")).SetAsString(AOrigem);
    // The code was set in the field, not typed, so the exit handler is called by hand to bring in
    // the client's data. It must come after CODIGO_CLIENTE is in the row.
    dbeCodigoClienteExit(dbeCodigoCliente);
    // Locks the controls that could move the request to another client or begin another one;
    // OnClose unlocks them.
    for (QWidget* w : {static_cast<QWidget*>(B_Novo), static_cast<QWidget*>(dbeCodigoCliente),
                       static_cast<QWidget*>(sbPesquisaCliente)})
        w->setEnabled(false);
    Novo1->setEnabled(false);
    AlteraRegistro(solicitacoes_.MainTable);
}

void SolicitaCreditoCliente(QWidget* owner, double codigoCliente)
{
    // Declared before the editor so that it is destroyed after it, since the editor keeps a
    // reference to it.
    SolicitacoesLimiteCredito solicitacoes;
    TF_Solicita_Alteracao_Limite_Credito_Detalhe editor(owner, solicitacoes);
    editor.DadosCliente(codigoCliente, QStringLiteral("ES"));
}

} // namespace torka::registry::sales

#include "moc_U_Solicita_Alteracao_Limite_Credito_Detalhe.cpp"
