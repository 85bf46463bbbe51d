#include "registry/entities/workers/U_Entidade2_Funcionario_Dependente.h"

#include "ui_U_Entidade2_Funcionario_Dependente.h"

#include "registry/entities/workers/DependentesFuncionario.h"

#include "core/forms/C_PesquisaGlobal5.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Field.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"

namespace torka::registry {

namespace {

// A code searched in a table and described from it on exit.
struct CodigoDescrito {
    const char* edicao;
    const char* botao;
    const char* pesquisa;   // its first column is the code
    const char* descricao;  // :CODIGO the code typed
    const char* destino;
};
constexpr CodigoDescrito kCodigos[] = {
    {"DBEdit35", "btnNacionalidade",
     "SELECT CODIGO_NACIONALIDADE \"Código\", DESCRICAO \"Descrição\" FROM TORKA_RH.NACIONALIDADE",
     "SELECT DESCRICAO FROM TORKA_RH.NACIONALIDADE WHERE CODIGO_NACIONALIDADE = :CODIGO", "DESCRICAO_NACIONALIDADE"},
    {"DBEdit5", "btnEstadoCivil", "SELECT CODIGO_ESTADO_CIVIL \"Código\", DESCRICAO \"Descrição\" FROM TORKA_RH.ESTADO_CIVIL",
     "SELECT DESCRICAO FROM TORKA_RH.ESTADO_CIVIL WHERE CODIGO_ESTADO_CIVIL = :CODIGO", "DESCRICAO_ESTADO_CIVIL"},
    {"DBEdit7", "b_estado", "SELECT UF \"UF\", NOME \"Nome\" FROM TORKA_MAT.ESTADO",
     "SELECT NOME FROM TORKA_MAT.ESTADO WHERE UF = :CODIGO", "NOME_ESTADO"},
};

} // namespace

TF_Entidade2_Funcionario_Dependente::TF_Entidade2_Funcionario_Dependente(QWidget* owner, DependentesFuncionario& dependentes)
    : TF_DetailGrid2(owner), dsDependente(&dependentes.qryDependente), dependentes_(dependentes)
{
    setObjectName(QStringLiteral("F_Entidade2_Funcionario_Dependente"));
    SetCaption(QStringLiteral("Detalhes do Dependente"));
    auto* conteudo = new QWidget(this);
    Ui_TF_Entidade2_Funcionario_Dependente tela;
    tela.setupUi(conteudo);
    resize(conteudo->width(), conteudo->height() + 40);
    ui::SetAlign(conteudo, ui::Align::Client);
    ui::UiBinder(*this).DataSource(QStringLiteral("dsDependente"), &dsDependente).Apply();
    tela.cxDBRadioGroup1->Values = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                                    QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9")};
    tela.rgSexo->Values = {QStringLiteral("F"), QStringLiteral("M")};
    for (ui::DBCheckBox* caixa : {tela.cbSalarioFamilia, tela.cbImpostoRenda, tela.cbPlanoSaude}) {
        caixa->ValueChecked = QStringLiteral("1");
        caixa->ValueUnchecked = QStringLiteral("0");
    }
    tela.cxDBRadioGroup1->OnClick = [this](QObject*) { aplicaParentesco(); };
    db::Query& q = dependentes_.qryDependente;
    for (const CodigoDescrito& c : kCodigos) {
        auto* edicao = findChild<ui::DBEdit*>(QLatin1String(c.edicao));
        auto* botao = findChild<ui::SpeedButton*>(QLatin1String(c.botao));
        edicao->OnExit = [&q, &c, edicao](QObject*) {
            if (q.State() != db::DataSetState::Edit && q.State() != db::DataSetState::Insert)
                return;
            db::Query le(QStringLiteral("Data_Base"));
            le.SQL().SetText(QLatin1String(c.descricao));
            le.ParamByName(QStringLiteral("CODIGO")).SetAsString(q.FieldByName(edicao->property("dataField").toString()).AsString());
            le.Open();
            q.FieldByName(QLatin1String(c.destino)).SetValue(le.IsEmpty() ? Variant() : le.Fields(0).Value());
        };
        botao->OnClick = [this, &q, &c, edicao](QObject*) {
            edicao->setFocus();
            const Variant codigo = forms::TF_PesquisaGlobal5(this).Open(
                {.SQL = QLatin1String(c.pesquisa), .ResultField = 1, .DefaultField = 2, .DefaultOperator = 3, .Style = forms::pgWordSearch});
            if (codigo.isNull())
                return;
            if (q.State() == db::DataSetState::Browse && !q.IsEmpty())
                q.Edit();
            q.FieldByName(edicao->property("dataField").toString()).SetValue(codigo);
            edicao->OnExit(edicao);
        };
        edicao->OnKeyDown = [botao](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3)
                botao->Click();
        };
    }
    B_Grava->OnClick = [this](QObject*) { Grava(); };
    B_Novo->OnClick = [this](QObject*) {
        if (grava())
            PreparaDetalhe(0);
    };
    B_Sair->OnClick = [this](QObject*) { SetModalResult(ui::mrCancel); };
}

bool TF_Entidade2_Funcionario_Dependente::PreparaDetalhe(int dependente)
{
    if (const auto recusa = dependentes_.Prepara(dependente)) {
        if (!recusa->mensagem.isEmpty())
            ui::MessageDlg(recusa->mensagem, ui::MsgDlgType::Warning, ui::mbOK);
        return false;
    }
    aplicaParentesco();
    return true;
}

void TF_Entidade2_Funcionario_Dependente::aplicaParentesco()
{
    dependentes_.AplicaParentesco();
    const bool filho = dependentes_.qryDependente.Active() &&
                       dependentes_.qryDependente.FieldByName(QStringLiteral("GRAU_PARENTESCO")).AsString() == QLatin1String(kGrauFilho);
    for (const char* nome : {"dbdFrequenciaEscolar", "dbdUltimaVacinacao"})
        findChild<QWidget*>(QLatin1String(nome))->setEnabled(filho);
}

bool TF_Entidade2_Funcionario_Dependente::grava()
{
    ExecutaOnExit();
    const db::Query& q = dependentes_.qryDependente;
    if (q.State() != db::DataSetState::Edit && q.State() != db::DataSetState::Insert)
        return true;
    try {
        dependentes_.Grava();
    } catch (const db::DatabaseError& e) {
        ui::MessageDlg(e.Message(), ui::MsgDlgType::Error, ui::mbOK);
        return false;
    }
    return true;
}

void TF_Entidade2_Funcionario_Dependente::Grava()
{
    if (grava())
        SetModalResult(ui::mrOk);
}

} // namespace torka::registry

#include "moc_U_Entidade2_Funcionario_Dependente.cpp"
