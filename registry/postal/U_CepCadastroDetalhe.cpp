#include "registry/postal/U_CepCadastroDetalhe.h"

#include "ui_U_CepCadastroDetalhe.h"

#include "core/forms/C_PesquisaGlobal2.h"
#include "platform/db/Field.h"
#include "platform/ui/Containers.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/UiBinder.h"
#include "registry/postal/CadastroCep.h"

namespace torka::registry::postal {

TF_CepCadastroDetalhe::TF_CepCadastroDetalhe(CadastroCep& cadastro, QWidget* owner)
    : forms::TF_DetailGrid2(owner), cadastro_(cadastro)
{
    setObjectName(QStringLiteral("F_CepCadastroDetalhe"));
    SetCaption(QStringLiteral("Detalhes Cep"));
    auto* conteudo = new QWidget(this);
    Ui_TF_CepCadastroDetalhe tela;
    tela.setupUi(conteudo);
    resize(conteudo->width(), conteudo->height() + 40);
    ui::SetAlign(conteudo, ui::Align::Client);
    ui::UiBinder(*this).DataSource(QStringLiteral("DS_MainTable"), &cadastro.DS_MainTable).Apply();
    dbeCep = tela.dbeCep;
    dbeCodigoCidade = tela.dbeCodigoCidade;
    sbPesquisaCidade = tela.sbPesquisaCidade;
    tela.dbeLogradouro->SetCharCase(ui::CharCase::Upper);
    tela.dbeCidade->setReadOnly(true);
    FirstTabField = dbeCep;
    OnShow = [this](QObject* s) {
        FirstTabField = dbeCep;
        EditorDeRegistro::FormShow(s);
    };
    dbeCodigoCidade->OnExit = [this](QObject*) { cadastro_.CidadeSaida(); };
    dbeCodigoCidade->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && sbPesquisaCidade->isEnabled())
            sbPesquisaCidade->Click();
    };
    sbPesquisaCidade->OnClick = [this](QObject* s) { sbPesquisaCidadeClick(s); };
}

void TF_CepCadastroDetalhe::sbPesquisaCidadeClick(QObject*)
{
    forms::TF_PesquisaGlobal2 dialogo(this);
    const Variant escolhido = dialogo.Open(
        {.SQL = QStringLiteral("SELECT ID_CIDADE \"Código\", DESCRICAO \"Descrição\", UF \"UF\" FROM TORKA_FIN.CIDADE"),
         .ResultField = 1,
         .Style = forms::pgWordSearch});
    if (escolhido.isNull())
        return;
    db::Query& q = cadastro_.MainTable;
    if (q.State() != db::DataSetState::Edit && q.State() != db::DataSetState::Insert)
        q.Edit();
    q.FieldByName(QStringLiteral("CODIGO_CIDADE")).SetValue(escolhido);
    cadastro_.CidadeSaida();
}

} // namespace torka::registry::postal

#include "moc_U_CepCadastroDetalhe.cpp"
