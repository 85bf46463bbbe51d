#include "registry/entities/suppliers/U_Entidade2_FornecedorArmazemDetalhe.h"

#include "ui_U_Entidade2_FornecedorArmazemDetalhe.h"

#include "core/U_TORKA.h"
#include "core/forms/C_PesquisaGlobal2.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/UiBinder.h"
#include "registry/entities/EnderecoEntidade.h"
#include "registry/entities/suppliers/AnotacoesFornecedor.h"
#include "registry/entities/suppliers/U_Unidade_Medida.h"
#include "registry/postal/U_CEP.h"

namespace torka::registry {

TF_Entidade2_FornecedorArmazemDetalhe::TF_Entidade2_FornecedorArmazemDetalhe(QWidget* owner, AnotacoesFornecedor& anotacoes)
    : forms::TF_DetailGrid2(owner), anotacoes_(anotacoes)
{
    setObjectName(QStringLiteral("F_Entidade2_FornecedorArmazemDetalhe"));
    SetCaption(QStringLiteral("Armazém Detalhe"));
    auto* conteudo = new QWidget(this);
    Ui_TF_Entidade2_FornecedorArmazemDetalhe tela;
    tela.setupUi(conteudo);
    resize(conteudo->width(), conteudo->height() + 40);
    ui::SetAlign(conteudo, ui::Align::Client);
    ui::UiBinder(*this).DataSource(QStringLiteral("dsArmazem"), &anotacoes.dsArmazem).Apply();
    dbeCEP = tela.dbeCEP;
    dbeUnidade = tela.dbeUnidade;
    for (ui::DBEdit* e : {tela.dbeNome, tela.dbeEndereco, tela.dbeBairro, tela.dbeUnidade})
        e->SetCharCase(ui::CharCase::Upper);
    for (ui::DBEdit* e : {tela.dbeRazaoSocial, tela.dbeCidade, tela.dbeEstado})
        e->setReadOnly(true);
    anotacoes.qryArmazem.FieldByName(QStringLiteral("CAPACIDADE_ARMAZENAMENTO")).SetDisplayFormat(QStringLiteral("#,##0.000"));
    pesquisa = [](const forms::PedidoPesquisa& pedido) {
        return forms::F_PesquisaGlobal2 ? forms::F_PesquisaGlobal2->Open(pedido) : Variant();
    };
    const auto f3 = [](ui::SpeedButton* b) {
        return [b](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && b->isEnabled())
                b->Click();
        };
    };
    dbeCEP->OnExit = [this](QObject*) { anotacoes_.CepArmazemSaida(); };
    dbeCEP->OnKeyDown = f3(tela.bCEP);
    dbeUnidade->OnExit = [this](QObject*) { anotacoes_.UnidadeArmazemSaida(); };
    dbeUnidade->OnKeyDown = f3(tela.bUnidade);
    tela.bCEP->OnClick = [this](QObject* s) { bCEPClick(s); };
    tela.bUnidade->OnClick = [this](QObject* s) { bUnidadeClick(s); };
    tela.bCadRegiao->OnClick = [this](QObject* s) { bCadRegiaoClick(s); };
    tela.bCadUnidade->OnClick = [this](QObject* s) { bCadUnidadeClick(s); };
    ui::DBEdit* nome = tela.dbeNome;
    ui::DBEdit* codigo = tela.dbeCodigoFornecedor;
    ui::SpeedButton* fornecedor = tela.bFornecedor;
    OnShow = [this, nome, codigo, fornecedor](QObject* s) {
        FirstTabField = nome;
        EditorDeRegistro::FormShow(s);
        // The warehouse stays with the supplier that the supplier editor gave it.
        codigo->setEnabled(false);
        fornecedor->setEnabled(false);
        db::Query& q = anotacoes_.qryArmazem;
        if (q.State() == db::DataSetState::Edit || q.State() == db::DataSetState::Insert)
            q.FieldByName(QStringLiteral("RAZAO_SOCIAL"))
                .SetValue(RetornaCampo(QStringLiteral("TORKA_MAT.FORNECEDOR"), QStringLiteral("RAZAO_SOCIAL"),
                                       QStringLiteral("CODIGO_FORNECEDOR"), {},
                                       q.FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).Value()));
    };
}

TF_Entidade2_FornecedorArmazemDetalhe::~TF_Entidade2_FornecedorArmazemDetalhe()
{
    if (F_Entidade2_FornecedorArmazemDetalhe == this)
        F_Entidade2_FornecedorArmazemDetalhe = nullptr;
}

void TF_Entidade2_FornecedorArmazemDetalhe::escreve(const char* coluna, const Variant& valor)
{
    db::Query& q = anotacoes_.qryArmazem;
    if (q.State() != db::DataSetState::Edit && q.State() != db::DataSetState::Insert)
        q.Edit();
    q.FieldByName(QLatin1String(coluna)).SetValue(valor);
}

void TF_Entidade2_FornecedorArmazemDetalhe::bCEPClick(QObject*)
{
    dbeCEP->setFocus();
    const Variant escolhido = pesquisa({.SQL = SqlPesquisaCep(), .ResultField = 1});
    if (escolhido.isNull())
        return;
    escreve("CEP", escolhido);
    anotacoes_.CepArmazemSaida();
}

void TF_Entidade2_FornecedorArmazemDetalhe::bUnidadeClick(QObject*)
{
    dbeUnidade->setFocus();
    const Variant escolhido =
        pesquisa({.SQL = SqlPesquisaUnidadeArmazem(), .ResultField = 2, .Style = forms::pgSingle});
    if (escolhido.isNull())
        return;
    escreve("UNIDADE_MEDIDA", escolhido);
    anotacoes_.UnidadeArmazemSaida();
}

void TF_Entidade2_FornecedorArmazemDetalhe::bCadRegiaoClick(QObject*)
{
    postal::TF_CEP tela(this);
    tela.ShowModal();
}

void TF_Entidade2_FornecedorArmazemDetalhe::bCadUnidadeClick(QObject*)
{
    ui::CreateForm(F_Unidade_Medida, this);
    F_Unidade_Medida->ShowModal();
    ui::FreeAndNil(F_Unidade_Medida);
}

} // namespace torka::registry

#include "moc_U_Entidade2_FornecedorArmazemDetalhe.cpp"
