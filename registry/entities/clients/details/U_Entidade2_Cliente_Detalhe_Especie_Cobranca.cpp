#include "registry/entities/clients/details/U_Entidade2_Cliente_Detalhe_Especie_Cobranca.h"

#include "ui_U_Entidade2_Cliente_Detalhe_Especie_Cobranca.h"

#include "platform/ui/Controls.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/UiBinder.h"
#include "registry/entities/clients/details/CobrancaCliente.h"
#include "registry/entities/clients/details/PesquisaCodigo.h"

namespace torka::registry {

TF_Entidade2_Cliente_Detalhe_Especie_Cobranca::TF_Entidade2_Cliente_Detalhe_Especie_Cobranca(QWidget* owner,
                                                                                             EspeciesCobrancaCliente& e)
    : TF_DetailGrid2(owner), especies(e)
{
    Ui_TF_Entidade2_Cliente_Detalhe_Especie_Cobranca tela;
    tela.setupUi(this);
    setObjectName(QStringLiteral("F_Entidade2_Cliente_Detalhe_Especie_Cobranca"));
    SetCaption(QStringLiteral("Detalhes Espécie Cobrança "));
    dbeEspecie = tela.dbeEspecie;
    sbPesquisaEspecie = tela.sbPesquisaEspecie;
    tela.dbeDescricaoEspecie->setReadOnly(true);
    tela.dbeTipoCobranca->setReadOnly(true);
    tela.dbcbPadrao->ValueChecked = QStringLiteral("1");
    tela.dbcbPadrao->ValueUnchecked = QStringLiteral("0");
    FirstTabField = dbeEspecie;
    ui::UiBinder(*this).DataSource(QStringLiteral("dsEspecie"), &especies.lista.ds).Apply();
    dbeEspecie->OnExit = [this](QObject*) { especies.EspecieSaida(); };
    LigaPesquisa(dbeEspecie, sbPesquisaEspecie, [] {
        return PesquisaCodigo{QStringLiteral("SELECT DESCRICAO \"Descrição\", ID_ESPECIE_COBRANCA \"Código\" FROM "
                                             "TORKA_FIN.ESPECIE_COBRANCA WHERE UPPER(DESCRICAO) LIKE :WORDSEARCH ORDER BY "
                                             "DESCRICAO"),
                              {}, 2};
    });
}

void TF_Entidade2_Cliente_Detalhe_Especie_Cobranca::Adiciona() { NovoRegistro(especies.lista.q); }

void TF_Entidade2_Cliente_Detalhe_Especie_Cobranca::Modifica()
{
    if (!especies.lista.q.IsEmpty())
        AlteraRegistro(especies.lista.q);
}

} // namespace torka::registry

#include "moc_U_Entidade2_Cliente_Detalhe_Especie_Cobranca.cpp"
