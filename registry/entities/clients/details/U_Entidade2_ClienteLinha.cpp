#include "registry/entities/clients/details/U_Entidade2_ClienteLinha.h"

#include "ui_U_Entidade2_ClienteLinha.h"

#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/UiBinder.h"
#include "platform/values/Exceptions.h"
#include "registry/entities/clients/details/ComercialCliente.h"
#include "registry/entities/clients/details/PesquisaCodigo.h"

namespace torka::registry {

TF_Entidade2_ClienteLinha::TF_Entidade2_ClienteLinha(QWidget* owner, LinhasCliente& l) : TF_DetailGrid5(owner), linhas(l)
{
    Ui_TF_Entidade2_ClienteLinha tela;
    tela.setupUi(this);
    setObjectName(QStringLiteral("F_Entidade2_ClienteLinha"));
    SetCaption(QStringLiteral("Preferências por Linha de Produto"));
    dbCodigoLinha = tela.dbCodigoLinha;
    dbLimiteProducao = tela.dbLimiteProducao;
    psqLinha = tela.psqLinha;
    b_addRestricao = tela.b_addRestricao;
    b_ExcluiRestricao = tela.b_ExcluiRestricao;
    DBGridRestricao = tela.DBGridRestricao;
    tela.dbDescricaoLinha->setReadOnly(true);
    FirstTabField = dbCodigoLinha;
    ui::UiBinder(*this).DataSource(QStringLiteral("DS_Cliente_Linha"), &linhas.lista.ds).Apply();
    DBGridRestricao->SetDataSource(&linhas.restricoes.ds);
    DBGridRestricao->SetColumns({ui::GridColumn::Of("CODIGO_SIF", "SIF não Permitido (Lista Negra)", 200)});
    const auto saida = [this](QObject*) {
        try {
            linhas.LinhaSaida();
        } catch (const EAbort&) {
            dbCodigoLinha->setFocus();
            throw;
        }
    };
    dbCodigoLinha->OnExit = saida;
    dbLimiteProducao->OnExit = saida;
    LigaPesquisa(dbCodigoLinha, psqLinha, [this] {
        return PesquisaCodigo{linhas.Pesquisa(), {}, 1, PesquisaCodigo::Dialogo::Global5};
    });
    b_addRestricao->OnClick = [this](QObject*) {
        executa(&LinhasCliente::AdicionaRestricao);
        DBGridRestricao->setFocus();
    };
    b_ExcluiRestricao->OnClick = [this](QObject*) { executa(&LinhasCliente::ExcluiRestricao); };
    OnShow = [this](QObject* s) { FormShow(s); };
}

void TF_Entidade2_ClienteLinha::executa(void (LinhasCliente::*acao)())
{
    try {
        (linhas.*acao)();
    } catch (const EAbort&) {
    } catch (const Exception&) {
        ui::Application::Instance().HandleException(this);
    }
}

void TF_Entidade2_ClienteLinha::FormShow(QObject* sender)
{
    EditorDeRegistro::FormShow(sender);
    linhas.AbreRestricoes();
}

void TF_Entidade2_ClienteLinha::Adiciona() { NovoRegistro(linhas.lista.q); }

void TF_Entidade2_ClienteLinha::Modifica()
{
    if (!linhas.lista.q.IsEmpty())
        AlteraRegistro(linhas.lista.q);
}

} // namespace torka::registry

#include "moc_U_Entidade2_ClienteLinha.cpp"
