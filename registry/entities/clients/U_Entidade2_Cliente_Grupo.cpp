#include "registry/entities/clients/U_Entidade2_Cliente_Grupo.h"

#include "ui_U_Entidade2_Cliente_Grupo.h"

#include "core/forms/C_PesquisaGlobal2.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"

namespace torka::registry {

TF_Entidade2_Cliente_Grupo::TF_Entidade2_Cliente_Grupo(QWidget* owner, CadastroEntidade& entidade)
    : TF_Single_Form(owner), grupo(entidade)
{
    Ui_TF_Entidade2_Cliente_Grupo tela;
    tela.setupUi(this);
    setObjectName(QStringLiteral("F_Entidade2_Cliente_Grupo"));
    SetCaption(QStringLiteral("Família/Grupo do Cliente"));
    B_Grava = ToolBar1->AddButton(QStringLiteral("B_Grava"), QStringLiteral("&Grava"));
    dbeFamilia = tela.dbeFamilia;
    dbeGrupo = tela.dbeGrupo;
    tela.dbeDescricaoFamilia->setReadOnly(true);
    tela.dbeDescricaoGrupo->setReadOnly(true);
    ui::UiBinder(*this).DataSource(QStringLiteral("dsGrupoCliente"), &grupo.ds).Apply();
    pesquisa = [](const forms::PedidoPesquisa& pedido) {
        return forms::F_PesquisaGlobal2 ? forms::F_PesquisaGlobal2->Open(pedido) : Variant();
    };
    B_Grava->OnClick = [this](QObject* s) { B_GravaClick(s); };
    tela.sbFamilia->OnClick = [this](QObject* s) { sbFamiliaClick(s); };
    tela.sbGrupo->OnClick = [this](QObject* s) { sbGrupoClick(s); };
    dbeFamilia->OnExit = [this](QObject*) { grupo.FamiliaSaida(); };
    dbeGrupo->OnExit = [this](QObject*) { grupo.GrupoSaida(); };
    const auto f3 = [](ui::SpeedButton* b) {
        return [b](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3)
                b->Click();
        };
    };
    dbeFamilia->OnKeyDown = f3(tela.sbFamilia);
    dbeGrupo->OnKeyDown = f3(tela.sbGrupo);
    OnCloseQuery = [this](QObject*, bool& podeFechar) {
        if (!emEdicao())
            return;
        switch (ui::MessageBox(QStringLiteral("Deseja gravar os dados?"), QStringLiteral("Mensagem"),
                               ui::MB_YESNOCANCEL | ui::MB_ICONQUESTION)) {
        case ui::mrYes: podeFechar = grupo.Grava(); break;
        case ui::mrNo:
            grupo.q.Cancel();
            grupo.q.CancelUpdates();
            break;
        default: podeFechar = false;
        }
    };
}

bool TF_Entidade2_Cliente_Grupo::emEdicao() const
{
    return grupo.q.State() == db::DataSetState::Edit || grupo.q.State() == db::DataSetState::Insert;
}

void TF_Entidade2_Cliente_Grupo::PreparaDetalhe(int CCliente, int CFamilia, bool Insere, int CGrupo)
{
    grupo.PreparaDetalhe(CCliente, CFamilia, CGrupo, Insere);
}

void TF_Entidade2_Cliente_Grupo::B_GravaClick(QObject*)
{
    if (grupo.Grava())
        Close();
}

void TF_Entidade2_Cliente_Grupo::sbFamiliaClick(QObject*)
{
    const Variant escolhido = pesquisa(forms::PedidoPesquisa{QStringLiteral(
        "SELECT DESCRICAO \"Família\", CODIGO_FAMILIA \"Código\" FROM TORKA_MAT.FAMILIA ORDER BY DESCRICAO"), 2});
    if (escolhido.isNull())
        return;
    if (!emEdicao())
        grupo.q.Edit();
    grupo.q.FieldByName(QStringLiteral("CODIGO_FAMILIA")).SetValue(escolhido);
    grupo.FamiliaSaida();
}

void TF_Entidade2_Cliente_Grupo::sbGrupoClick(QObject*)
{
    if (!grupo.PodePesquisarGrupo())
        return;
    const Variant escolhido = pesquisa(forms::PedidoPesquisa{grupo.PesquisaGrupo(), 2});
    if (escolhido.isNull())
        return;
    if (!emEdicao())
        grupo.q.Edit();
    grupo.q.FieldByName(QStringLiteral("CODIGO_GRUPO")).SetValue(escolhido);
    grupo.GrupoSaida();
}

} // namespace torka::registry

#include "moc_U_Entidade2_Cliente_Grupo.cpp"
