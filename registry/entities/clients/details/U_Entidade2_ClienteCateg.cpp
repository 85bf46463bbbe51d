#include "registry/entities/clients/details/U_Entidade2_ClienteCateg.h"

#include "ui_U_Entidade2_ClienteCateg.h"

#include "platform/ui/Controls.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/UiBinder.h"
#include "registry/entities/clients/details/ComercialCliente.h"
#include "registry/entities/clients/details/PesquisaCodigo.h"

namespace torka::registry {

TF_Entidade2_ClienteCateg::TF_Entidade2_ClienteCateg(QWidget* owner, CategoriasCliente& c)
    : TF_DetailGrid5(owner), categorias(c)
{
    Ui_TF_Entidade2_ClienteCateg tela;
    tela.setupUi(this);
    setObjectName(QStringLiteral("F_Entidade2_ClienteCateg"));
    SetCaption(QStringLiteral("Categorias do Cliente"));
    dbeCategoria = tela.dbeCategoria;
    tela.dbeDescricao->setReadOnly(true);
    tela.dbcbPadrao->ValueChecked = QStringLiteral("1");
    tela.dbcbPadrao->ValueUnchecked = QStringLiteral("0");
    ui::UiBinder(*this).DataSource(QStringLiteral("dsCategoria"), &categorias.lista.ds).Apply();
    dbeCategoria->OnExit = [this](QObject*) { categorias.CategoriaSaida(); };
    sbPesquisaCategoria = tela.sbPesquisaCategoria;
    LigaPesquisa(dbeCategoria, sbPesquisaCategoria, [this] {
        return PesquisaCodigo{categorias.Pesquisa(), {}, 1, PesquisaCodigo::Dialogo::Global5};
    });
}

void TF_Entidade2_ClienteCateg::Adiciona() { NovoRegistro(categorias.lista.q); }

void TF_Entidade2_ClienteCateg::Modifica()
{
    if (!categorias.lista.q.IsEmpty())
        AlteraRegistro(categorias.lista.q);
}

} // namespace torka::registry

#include "moc_U_Entidade2_ClienteCateg.cpp"
