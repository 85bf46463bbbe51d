#include "registry/entities/livestock/U_Entidade2_AssessorPecuario.h"

#include "ui_U_Entidade2_AssessorPecuario.h"

#include "core/U_TORKA_Telas.h"
#include "core/forms/C_PesquisaGlobal2.h"
#include "platform/db/Field.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"
#include "registry/entities/EditoresPapel.h"
#include "registry/entities/U_Entidade2_Detalhe.h"

namespace torka::registry {

TF_Entidade2_AssessorPecuario::TF_Entidade2_AssessorPecuario(QWidget* owner, TF_Entidade2_Detalhe& entidade)
    : TF_DetailGrid2(owner), assessor(entidade.cadastro), entidade_(entidade)
{
    Ui_TF_Entidade2_AssessorPecuario tela;
    tela.setupUi(this);
    setObjectName(QStringLiteral("F_Entidade2_AssessorPecuario"));
    SetCaption(QStringLiteral("Entidade Assessor Pecuário"));
    B_Novo->setVisible(false);
    B_Novo->setFixedWidth(0);
    assessor.Abre();
    ui::UiBinder(*this)
        .DataSource(QStringLiteral("dsEntidade"), &entidade.cadastro.dsEntidade)
        .DataSource(QStringLiteral("DS_Q_AssessorPecurario"), &assessor.DS_Q_AssessorPecurario)
        .Apply();
    tela.DBEdit1->OnExit = [this](QObject*) { assessor.SaiTipoComissao(); };
    tela.DBEdit2->OnExit = [this](QObject*) { assessor.SaiTipoFechamento(); };
    pesquisa = [](const forms::PedidoPesquisa& pedido) {
        return forms::F_PesquisaGlobal2 ? forms::F_PesquisaGlobal2->Open(pedido) : Variant();
    };
    for (const auto& [edicao, botao] : {std::pair{tela.DBEdit1, tela.sbPesquisaComissao}, std::pair{tela.DBEdit2, tela.SpeedButton1}})
        edicao->OnKeyDown = [botao](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && botao->isEnabled())
                botao->Click();
        };
    tela.sbPesquisaComissao->OnClick = [this](QObject* s) { sbPesquisaComissaoClick(s); };
    tela.SpeedButton1->OnClick = [this](QObject* s) { SpeedButton1Click(s); };
    // The row is this editor's own: neither the base's creation nor its showing runs.
    OnCreate = nullptr;
    B_Grava->OnClick = [this](QObject*) { Grava(); };
    B_Sair->OnClick = [this](QObject*) { SetModalResult(ui::mrCancel); };
    OnShow = [this](QObject*) { aoMostrar(); };
    OnCloseQuery = [this](QObject*, bool& podeFechar) { aoFechar(podeFechar); };
    assessor.DS_Q_AssessorPecurario.OnDataChange = [this](db::DataSource&, db::Field*) { B_Grava->setEnabled(editando()); };
    F_Entidade2_AssessorPecuario = this;
}

TF_Entidade2_AssessorPecuario::~TF_Entidade2_AssessorPecuario()
{
    if (F_Entidade2_AssessorPecuario == this)
        F_Entidade2_AssessorPecuario = nullptr;
}

bool TF_Entidade2_AssessorPecuario::editando() const
{
    const db::DataSetState s = assessor.Q_AssessorPecuario.State();
    return s == db::DataSetState::Edit || s == db::DataSetState::Insert;
}

void TF_Entidade2_AssessorPecuario::aoMostrar()
{
    const bool ativa = entidade_.cadastro.qryEntidade.FieldByName(QStringLiteral("ATIVA")).AsInteger() != 0;
    HabilitaControles(this, ativa);
    B_Grava->setEnabled(false);
    B_Sair->setEnabled(true);
}

void TF_Entidade2_AssessorPecuario::escolhe(const QString& sql, const char* coluna, ui::DBEdit* edicao)
{
    edicao->setFocus();
    const Variant escolhido = pesquisa({.SQL = sql, .ResultField = 1});
    if (escolhido.isNull())
        return;
    db::Query& q = assessor.Q_AssessorPecuario;
    if (!editando())
        q.Edit();
    q.FieldByName(QLatin1String(coluna)).SetValue(escolhido);
    edicao->OnExit(edicao);
}

void TF_Entidade2_AssessorPecuario::sbPesquisaComissaoClick(QObject*)
{
    escolhe(QStringLiteral("SELECT ID_TIPO_COMISSAO \"Código\", DESCRICAO \"Descrição\" FROM TORKA_PEC.TIPO_COMISSAO"),
            "ID_TIPO_COMISSAO", findChild<ui::DBEdit*>(QStringLiteral("DBEdit1")));
}

void TF_Entidade2_AssessorPecuario::SpeedButton1Click(QObject*)
{
    escolhe(QStringLiteral("SELECT ID_TIPO_FECHAMENTO_COMISSAO \"Código\", DESCRICAO \"Descrição\" FROM "
                           "TORKA_FIN.TIPO_FECHAMENTO_COMISSAO"),
            "ID_TIPO_FECHAMENTO_COMISSAO", findChild<ui::DBEdit*>(QStringLiteral("DBEdit2")));
}

void TF_Entidade2_AssessorPecuario::Grava()
{
    ExecutaOnExit();
    if (assessor.GravaDados())
        SetModalResult(ui::mrOk);
}

void TF_Entidade2_AssessorPecuario::aoFechar(bool& podeFechar)
{
    if (!editando() || ModalResult() == ui::mrOk)
        return;
    switch (ui::MessageBox(QStringLiteral("Deseja gravar os dados?"), QStringLiteral("Mensagem"),
                           ui::MB_YESNOCANCEL | ui::MB_ICONQUESTION)) {
    case ui::mrYes:
        podeFechar = assessor.GravaDados();
        break;
    case ui::mrNo:
        assessor.Q_AssessorPecuario.Cancel();
        break;
    default:
        podeFechar = false;
    }
}

void RegistraEditorAssessor()
{
    RegistraEditorPapel(Papel::Assessor, [](TF_Entidade2_Detalhe& e) { MostraEditorPapel(F_Entidade2_AssessorPecuario, e); });
}

} // namespace torka::registry

#include "moc_U_Entidade2_AssessorPecuario.cpp"
