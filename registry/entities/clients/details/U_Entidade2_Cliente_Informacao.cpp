#include "registry/entities/clients/details/U_Entidade2_Cliente_Informacao.h"

#include "ui_U_Entidade2_Cliente_Informacao.h"

#include "platform/db/Field.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/UiBinder.h"
#include "registry/entities/clients/details/DetalhesCliente.h"

namespace torka::registry {

TF_Entidade2_Cliente_Informacao::TF_Entidade2_Cliente_Informacao(QWidget* owner, InformacoesCliente& i)
    : TF_DetailGrid2(owner), informacoes(i)
{
    Ui_TF_Entidade2_Cliente_Informacao tela;
    tela.setupUi(this);
    setObjectName(QStringLiteral("F_Entidade2_Cliente_Informacao"));
    SetCaption(QStringLiteral("Cliente Informações"));
    dbeFornecedor = tela.dbeFornecedor;
    dbeTipoInformacao = tela.dbeTipoInformacao;
    dbeValor = tela.dbeValor;
    sbPesquisaFornecedor = tela.sbPesquisaFornecedor;
    sbPesquisaTipo = tela.sbPesquisaTipo;
    sbPesquisaValor = tela.sbPesquisaValor;
    for (ui::DBEdit* e : {tela.dbeRazaoSocial, tela.dbeDescricaoTipo, tela.dbeDescricaoValor})
        e->setReadOnly(true);
    ui::UiBinder(*this).DataSource(QStringLiteral("dsInformacao"), &informacoes.lista.ds).Apply();
    db::Query& q = informacoes.lista.q;
    dbeFornecedor->OnExit = [&q](QObject*) {
        campos::DescricaoDoCodigo(q, "RAZAO_SOCIAL", "TORKA_MAT.FORNECEDOR", "RAZAO_SOCIAL", "CODIGO_FORNECEDOR",
                                  "CODIGO_FORNECEDOR");
    };
    dbeTipoInformacao->OnExit = [&q](QObject*) {
        campos::DescricaoDoCodigo(q, "DESCRICAO", "TORKA_FIN.TIPO_INFORMACAO", "DESCRICAO", "ID_TIPO_INFORMACAO",
                                  "ID_TIPO_INFORMACAO");
    };
    dbeValor->OnExit = [this](QObject*) { informacoes.ValorSaida(); };
    LigaPesquisa(dbeFornecedor, sbPesquisaFornecedor, [] { return InformacoesCliente::PesquisaFornecedor(); });
    LigaPesquisa(dbeTipoInformacao, sbPesquisaTipo, [] { return InformacoesCliente::PesquisaTipo(); });
    LigaPesquisa(dbeValor, sbPesquisaValor, [this] { return informacoes.PesquisaValor(); });
    OnShow = [this](QObject* s) { FormShow(s); };
}

void TF_Entidade2_Cliente_Informacao::FormShow(QObject* sender)
{
    const bool chaves = informacoes.ChavesEditaveis();
    for (QWidget* w : std::initializer_list<QWidget*>{dbeFornecedor, dbeTipoInformacao, sbPesquisaFornecedor, sbPesquisaTipo})
        w->setEnabled(chaves);
    FirstTabField = chaves ? static_cast<QWidget*>(dbeFornecedor) : static_cast<QWidget*>(dbeValor);
    EditorDeRegistro::FormShow(sender);
}

void TF_Entidade2_Cliente_Informacao::Adiciona() { NovoRegistro(informacoes.lista.q); }

void TF_Entidade2_Cliente_Informacao::Modifica()
{
    if (!informacoes.lista.q.IsEmpty())
        AlteraRegistro(informacoes.lista.q);
}

void TF_Entidade2_Cliente_Informacao::Grava() { informacoes.Grava(); }

} // namespace torka::registry

#include "moc_U_Entidade2_Cliente_Informacao.cpp"
