#include "registry/entities/livestock/U_Entidade2_Cooperado.h"

#include "ui_U_Entidade2_Cooperado.h"

#include "core/U_TORKA.h"
#include "core/U_TORKA_Telas.h"
#include "core/forms/C_PesquisaGlobal2.h"
#include "platform/db/Field.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"
#include "registry/entities/EditoresPapel.h"
#include "registry/entities/U_Entidade2_Detalhe.h"

namespace torka::registry {

namespace {

// The bank controls the payment form shows or hides.
constexpr const char* kControlesBanco[] = {"lblBanco", "DBEdit2", "b_banco", "dbtNomeBanco", "lblAgencia", "dbeAgencia",
                                           "lblCodigoAgencia", "dbeCodigoAgencia", "lblContaCorrente", "dbeContaCorrente"};

} // namespace

TF_Entidade2_Cooperado::TF_Entidade2_Cooperado(QWidget* owner, TF_Entidade2_Detalhe& entidade)
    : TF_DetailGrid2(owner), cooperado(entidade.cadastro), entidade_(entidade)
{
    Ui_TF_Entidade2_Cooperado tela;
    tela.setupUi(this);
    setObjectName(QStringLiteral("F_Entidade2_Cooperado"));
    SetCaption(QStringLiteral("Detalhes Cooperado"));
    B_Novo->setVisible(false);
    B_Novo->setFixedWidth(0);
    AdrockDBRadioGroup1 = tela.AdrockDBRadioGroup1;
    AdrockDBRadioGroup1->Values = {QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("N")};
    tela.rgTipoPessoa->Values = {QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("F"), QStringLiteral("J")};
    tela.dbcbFornecedorNaoCooperado->ValueChecked = QStringLiteral("1");
    tela.dbcbFornecedorNaoCooperado->ValueUnchecked = QStringLiteral("0");
    DBEdit2 = tela.DBEdit2;
    DBEdit19 = tela.DBEdit19;
    cooperado.Abre();
    ui::UiBinder(*this).DataSource(QStringLiteral("DsqryCooperado"), &cooperado.DsqryCooperado).Apply();
    // The header is the entity this editor edits, whatever another screen's list stands on.
    const CabecalhoCooperado c = cooperado.Cabecalho();
    tela.edtCodigoEntidade->setText(c.codigo);
    tela.edtNomeEntidade->setText(c.nome);
    tela.edtCpf->setText(c.cpf);
    tela.edtInscricao->setText(c.inscricao);
    cooperado.Aviso = [](const registry::Recusa& r) { ui::MessageDlg(r.mensagem, TipoDialogo(r.tipo), ui::mbOK); };
    pesquisa = [](const forms::PedidoPesquisa& pedido) {
        return forms::F_PesquisaGlobal2 ? forms::F_PesquisaGlobal2->Open(pedido) : Variant();
    };
    AdrockDBRadioGroup1->OnClick = [this](QObject*) { AdrockDBRadioGroup1Click(); };
    tela.b_banco->OnClick = [this](QObject* s) { b_bancoClick(s); };
    tela.b_conta->OnClick = [this](QObject* s) { b_contaClick(s); };
    DBEdit2->OnKeyDown = [b = tela.b_banco](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && b->isEnabled())
            b->Click();
    };
    DBEdit19->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3)
            b_contaClick(this);
    };
    DBEdit2->OnExit = [this](QObject*) {
        if (!editando())
            return;
        const Variant codigo = cooperado.QryCooperado.FieldByName(QStringLiteral("CODIGO_BANCO")).Value();
        cooperado.QryCooperado.FieldByName(QStringLiteral("NOME_BANCO"))
            .SetValue(codigo.isNull() ? Variant()
                                      : RetornaCampo(QStringLiteral("TORKA_FIN.BANCO"), QStringLiteral("NOME"),
                                                     QStringLiteral("CODIGO_BANCO"), {}, codigo));
    };
    DBEdit19->OnExit = [this](QObject*) {
        if (!editando())
            return;
        const Variant conta = cooperado.QryCooperado.FieldByName(QStringLiteral("NUMERO_CONTA")).Value();
        cooperado.QryCooperado.FieldByName(QStringLiteral("DESCRICAO_CONTA_CONTABIL"))
            .SetValue(conta.isNull() ? Variant()
                                     : RetornaCampo(QStringLiteral("TORKA_FIS.CONTA_CONTABIL"), QStringLiteral("DESCRICAO"),
                                                    QStringLiteral("CONTA"), {}, conta));
    };
    // The row is this editor's own: neither the base's creation nor its showing runs.
    OnCreate = nullptr;
    B_Grava->OnClick = [this](QObject*) { Grava(); };
    B_Sair->OnClick = [this](QObject*) { SetModalResult(ui::mrCancel); };
    OnShow = [this](QObject*) { aoMostrar(); };
    OnCloseQuery = [this](QObject*, bool& podeFechar) { aoFechar(podeFechar); };
    cooperado.DsqryCooperado.OnDataChange = [this](db::DataSource&, db::Field*) { B_Grava->setEnabled(editando()); };
    F_Entidade2_Cooperado = this;
}

TF_Entidade2_Cooperado::~TF_Entidade2_Cooperado()
{
    if (F_Entidade2_Cooperado == this)
        F_Entidade2_Cooperado = nullptr;
}

bool TF_Entidade2_Cooperado::editando() const
{
    const db::DataSetState s = cooperado.QryCooperado.State();
    return s == db::DataSetState::Edit || s == db::DataSetState::Insert;
}

void TF_Entidade2_Cooperado::AdrockDBRadioGroup1Click()
{
    const bool banco = cooperado.AplicaFormaPagamento();
    for (const char* nome : kControlesBanco)
        if (auto* w = findChild<QWidget*>(QLatin1String(nome)))
            w->setVisible(banco);
}

void TF_Entidade2_Cooperado::b_bancoClick(QObject*)
{
    DBEdit2->setFocus();
    const Variant escolhido = pesquisa(forms::PedidoPesquisa{
        QStringLiteral("SELECT CODIGO_BANCO \"Código\", NOME \"Nome\" FROM TORKA_FIN.BANCO ORDER BY CODIGO_BANCO")});
    if (escolhido.isNull())
        return;
    cooperado.Edita();
    cooperado.QryCooperado.FieldByName(QStringLiteral("CODIGO_BANCO")).SetValue(escolhido);
    DBEdit2->OnExit(DBEdit2);
}

void TF_Entidade2_Cooperado::b_contaClick(QObject*)
{
    DBEdit19->setFocus();
    const Variant escolhido = pesquisa(forms::PedidoPesquisa{QStringLiteral(
        "SELECT CONTA \"Código\", DESCRICAO \"Descrição\", CLASSIFICACAO \"Classificação\" FROM TORKA_FIS.CONTA_CONTABIL WHERE "
        "TORKA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CODIGO_CONTA_CONTABIL) = 0")});
    if (escolhido.isNull())
        return;
    cooperado.Edita();
    cooperado.QryCooperado.FieldByName(QStringLiteral("NUMERO_CONTA")).SetValue(escolhido);
    DBEdit19->OnExit(DBEdit19);
}

void TF_Entidade2_Cooperado::aoMostrar()
{
    AdrockDBRadioGroup1Click();
    const bool ativa = entidade_.cadastro.qryEntidade.FieldByName(QStringLiteral("ATIVA")).AsInteger() != 0;
    HabilitaControles(this, ativa);
    B_Grava->setEnabled(false);
    B_Sair->setEnabled(true);
}

void TF_Entidade2_Cooperado::Grava()
{
    ExecutaOnExit();
    if (cooperado.GravaDados())
        SetModalResult(ui::mrOk);
}

void TF_Entidade2_Cooperado::aoFechar(bool& podeFechar)
{
    if (!editando() || ModalResult() == ui::mrOk)
        return;
    switch (ui::MessageBox(QStringLiteral("Deseja gravar os dados?"), QStringLiteral("Mensagem"),
                           ui::MB_YESNOCANCEL | ui::MB_ICONQUESTION)) {
    case ui::mrYes:
        podeFechar = cooperado.GravaDados();
        break;
    case ui::mrNo:
        cooperado.QryCooperado.Cancel();
        cooperado.QryCooperado.CancelUpdates();
        break;
    default:
        podeFechar = false;
    }
}

void RegistraEditorCooperado()
{
    RegistraEditorPapel(Papel::Cooperado, [](TF_Entidade2_Detalhe& e) { MostraEditorPapel(F_Entidade2_Cooperado, e); });
}

} // namespace torka::registry

#include "moc_U_Entidade2_Cooperado.cpp"
