#include "registry/entities/suppliers/U_Unidade_Medida_Detalhe.h"

#include "ui_U_Unidade_Medida_Detalhe.h"

#include "core/forms/C_PesquisaGlobal5.h"
#include "platform/db/Field.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/UiBinder.h"
#include "registry/entities/suppliers/CadastroUnidadeMedida.h"

namespace torka::registry {

TF_Unidade_Medida_Detalhe::TF_Unidade_Medida_Detalhe(CadastroUnidadeMedida& cadastro, QWidget* owner)
    : forms::TF_DetailGrid2(owner), cadastro_(cadastro)
{
    setObjectName(QStringLiteral("F_Unidade_Medida_Detalhe"));
    SetCaption(QStringLiteral("Detalhe de Unidade de Medida"));
    auto* conteudo = new QWidget(this);
    Ui_TF_Unidade_Medida_Detalhe tela;
    tela.setupUi(conteudo);
    resize(conteudo->width(), conteudo->height() + 40);
    ui::SetAlign(conteudo, ui::Align::Client);
    ui::UiBinder(*this).DataSource(QStringLiteral("DataSource1"), &cadastro.DataSource1).Apply();
    DBEdit2 = tela.DBEdit2;
    DBUnidMedCte = tela.DBUnidMedCte;
    b_unidadeCTE = tela.b_unidadeCTE;
    DBEdit2->SetCharCase(ui::CharCase::Upper);
    tela.dbeDescricaoUnidadeCte->setReadOnly(true);
    tela.rgFator->Values = {QStringLiteral("I"), QStringLiteral("D")};
    pesquisa = [this](const forms::PedidoPesquisa& pedido) {
        forms::TF_PesquisaGlobal5 dialogo(this);
        return dialogo.Open(pedido);
    };
    OnShow = [this](QObject* s) {
        FirstTabField = DBEdit2;
        EditorDeRegistro::FormShow(s);
    };
    DBUnidMedCte->OnExit = [this](QObject*) { cadastro_.UnidadeCteSaida(); };
    DBUnidMedCte->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && b_unidadeCTE->isEnabled())
            b_unidadeCTE->Click();
    };
    b_unidadeCTE->OnClick = [this](QObject* s) { b_unidadeCTEClick(s); };
    F_Unidade_Medida_Detalhe = this;
}

void TF_Unidade_Medida_Detalhe::b_unidadeCTEClick(QObject*)
{
    const Variant escolhido = pesquisa({.SQL = CadastroUnidadeMedida::SqlPesquisaUnidadeCte(), .ResultField = 1});
    if (escolhido.isNull())
        return;
    db::Query& q = cadastro_.Query1;
    if (q.State() != db::DataSetState::Edit && q.State() != db::DataSetState::Insert)
        q.Edit();
    q.FieldByName(QStringLiteral("UNIDADE_MEDIDA_CTE")).SetValue(escolhido);
    DBUnidMedCte->setFocus();
    cadastro_.UnidadeCteSaida();
}

} // namespace torka::registry

#include "moc_U_Unidade_Medida_Detalhe.cpp"
