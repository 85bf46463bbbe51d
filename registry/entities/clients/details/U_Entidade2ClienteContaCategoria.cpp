#include "registry/entities/clients/details/U_Entidade2ClienteContaCategoria.h"

#include "ui_U_Entidade2ClienteContaCategoria.h"

#include "platform/db/Field.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/UiBinder.h"
#include "platform/values/Exceptions.h"
#include "registry/entities/clients/details/ContasCliente.h"
#include "registry/entities/clients/details/PesquisaCodigo.h"

namespace torka::registry {

TF_Entidade2ClienteContaCategoria::TF_Entidade2ClienteContaCategoria(QWidget* owner, ContasCategoriaCliente& c)
    : TF_DetailGrid5(owner), contas(c)
{
    Ui_TF_Entidade2ClienteContaCategoria tela;
    tela.setupUi(this);
    setObjectName(QStringLiteral("F_Entidade2ClienteContaCategoria"));
    SetCaption(QStringLiteral("Conta Categoria"));
    DBEdit4 = tela.DBEdit4;
    DBEdit1 = tela.DBEdit1;
    DBEdit2 = tela.DBEdit2;
    DBEdit3 = tela.DBEdit3;
    b_pesquisaEmpresa = tela.b_pesquisaEmpresa;
    SpeedButton1 = tela.SpeedButton1;
    SpeedButton2 = tela.SpeedButton2;
    SpeedButton3 = tela.SpeedButton3;
    for (ui::DBEdit* e : {tela.dbeRazaoSocialEmpresa, tela.dbeDescCategoria, tela.dbeDescContaContabil, tela.dbeDescHistorico})
        e->setReadOnly(true);
    FirstTabField = DBEdit4;
    ui::UiBinder(*this).DataSource(QStringLiteral("DS_CategoriaSaida"), &contas.lista.ds).Apply();
    DBEdit4->OnExit = [this](QObject*) { contas.EmpresaSaida(); };
    DBEdit1->OnExit = [this](QObject*) { contas.CategoriaSaida(); };
    DBEdit2->OnExit = [this](QObject*) {
        try {
            contas.ContaSaida();
        } catch (const EAbort&) {
            DBEdit2->setFocus();
            throw;
        }
    };
    DBEdit3->OnExit = [this](QObject*) { contas.HistoricoSaida(); };
    LigaPesquisa(DBEdit4, b_pesquisaEmpresa, [] { return ContasCategoriaCliente::PesquisaEmpresa(); });
    LigaPesquisa(DBEdit1, SpeedButton1, [] { return ContasCategoriaCliente::PesquisaCategoria(); });
    LigaPesquisa(DBEdit2, SpeedButton2, [this] { return contas.PesquisaConta(); });
    LigaPesquisa(DBEdit3, SpeedButton3, [] { return ContasCategoriaCliente::PesquisaHistorico(); });
}

void TF_Entidade2ClienteContaCategoria::Adiciona() { NovoRegistro(contas.lista.q); }

void TF_Entidade2ClienteContaCategoria::Modifica()
{
    if (!contas.lista.q.IsEmpty())
        AlteraRegistro(contas.lista.q);
}

void TF_Entidade2ClienteContaCategoria::Grava()
{
    if (!contas.Grava())
        Abort();
}

} // namespace torka::registry

#include "moc_U_Entidade2ClienteContaCategoria.cpp"
