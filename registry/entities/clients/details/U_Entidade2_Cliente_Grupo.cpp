#include "registry/entities/clients/details/U_Entidade2_Cliente_Grupo.h"

#include "ui_U_Entidade2_Cliente_Grupo.h"

#include "platform/db/Field.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/UiBinder.h"
#include "platform/values/Exceptions.h"
#include "registry/entities/clients/details/DetalhesCliente.h"
#include "registry/entities/clients/details/PesquisaCodigo.h"

namespace torka::registry {

TF_Entidade2_Cliente_Grupo::TF_Entidade2_Cliente_Grupo(QWidget* owner, FamiliaGrupoCliente& g)
    : TF_DetailGrid2(owner), grupos(g)
{
    Ui_TF_Entidade2_Cliente_Grupo tela;
    tela.setupUi(this);
    setObjectName(QStringLiteral("F_Entidade2_Cliente_Grupo"));
    SetCaption(QStringLiteral("Família/Grupo"));
    dbeFamilia = tela.dbeFamilia;
    dbeGrupo = tela.dbeGrupo;
    sbPesquisaFamilia = tela.sbPesquisaFamilia;
    sbPesquisaGrupo = tela.sbPesquisaGrupo;
    tela.dbeDescricaoFamilia->setReadOnly(true);
    tela.dbeDescricaoGrupo->setReadOnly(true);
    ui::UiBinder(*this).DataSource(QStringLiteral("dsGrupo"), &grupos.ds).Apply();
    dbeFamilia->OnExit = [this](QObject*) { grupos.FamiliaSaida(); };
    dbeGrupo->OnExit = [this](QObject*) { grupos.GrupoSaida(); };
    LigaPesquisa(dbeFamilia, sbPesquisaFamilia, [] {
        return PesquisaCodigo{QStringLiteral("SELECT DESCRICAO \"Familia\", CODIGO_FAMILIA \"Código\" FROM TORKA_MAT.FAMILIA "
                                             "WHERE UPPER(DESCRICAO) LIKE :WORDSEARCH ORDER BY DESCRICAO"),
                              {}, 2};
    });
    LigaPesquisa(dbeGrupo, sbPesquisaGrupo, [this]() -> std::optional<PesquisaCodigo> {
        if (!grupos.PodePesquisarGrupo()) {
            dbeFamilia->setFocus();
            return std::nullopt;
        }
        return grupos.PesquisaGrupo();
    });
    grupos.ds.OnStateChange = [this](db::DataSource&) { B_Grava->setEnabled(campos::EmEdicao(grupos.q)); };
    // The editor is shown on its own row (no first field of the base's show).
    OnShow = [this](QObject*) { B_Grava->setEnabled(campos::EmEdicao(grupos.q)); };
}

void TF_Entidade2_Cliente_Grupo::Adiciona(int cliente)
{
    grupos.PreparaDetalhe(cliente, -1, -1, false);
    NovoRegistro(grupos.q);
    grupos.q.Close();
}

void TF_Entidade2_Cliente_Grupo::Modifica(int cliente, int familia, int grupo)
{
    grupos.PreparaDetalhe(cliente, familia, grupo, false);
    if (!grupos.q.IsEmpty())
        AlteraRegistro(grupos.q);
    grupos.q.Close();
}

void TF_Entidade2_Cliente_Grupo::Grava()
{
    if (grupos.q.State() == db::DataSetState::Edit || grupos.q.State() == db::DataSetState::Insert)
        if (!grupos.Grava())
            Abort();
}

} // namespace torka::registry

#include "moc_U_Entidade2_Cliente_Grupo.cpp"
