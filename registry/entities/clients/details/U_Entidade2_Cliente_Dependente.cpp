#include "registry/entities/clients/details/U_Entidade2_Cliente_Dependente.h"

#include "ui_U_Entidade2_Cliente_Dependente.h"

#include "core/U_TORKA.h"
#include "platform/db/Field.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/UiBinder.h"
#include "registry/entities/clients/DependentesCliente.h"
#include "registry/entities/clients/details/DetalhesCliente.h"
#include "registry/entities/clients/details/Dialogos.h"

namespace torka::registry {

TF_Entidade2_Cliente_Dependente::TF_Entidade2_Cliente_Dependente(QWidget* owner, DependentesCliente& d)
    : TF_DetailGrid2(owner), dependentes(d), dsDependentes(&d.Q_Dependentes)
{
    Ui_TF_Entidade2_Cliente_Dependente tela;
    tela.setupUi(this);
    setObjectName(QStringLiteral("F_Entidade2_Cliente_Dependente"));
    SetCaption(QStringLiteral("Detalhe Dependentes"));
    dbeCPF = tela.dbeCPF;
    tela.dbrgSexo->Values = {QStringLiteral("M"), QStringLiteral("F")};
    tela.dbrgSituacao->Values = {QStringLiteral("0"), QStringLiteral("1")};
    tela.dbrgGrauParentesco->Values = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                                       QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8")};
    FirstTabField = tela.dbeNome;
    ui::UiBinder(*this).DataSource(QStringLiteral("dsDependentes"), &dsDependentes).Apply();
    dbeCPF->OnExit = [this](QObject* s) { dbeCPFExit(s); };
    // "&Sair" on a row being changed saves it and closes, as "&Grava" does.
    B_Sair->OnClick = [this](QObject* s) {
        if (dependentes.Q_Dependentes.State() == db::DataSetState::Edit)
            B_GravaClick(s);
        else
            B_SairClick(s);
    };
}

void TF_Entidade2_Cliente_Dependente::dbeCPFExit(QObject*)
{
    dbeCPF->UpdateRecord();
    const auto recusa = VerificaCpfDependente(dependentes.Q_Dependentes.FieldByName(QStringLiteral("CPF")).AsString(),
                                              RetornaConfiguracao(QStringLiteral("VALIDAR_CNPJ_CPF")).AsInteger() == 1);
    if (!recusa)
        return;
    dbeCPF->setFocus();
    RecusaEAborta(*recusa);
}

void TF_Entidade2_Cliente_Dependente::Adiciona() { NovoRegistro(dependentes.Q_Dependentes); }

void TF_Entidade2_Cliente_Dependente::Modifica()
{
    if (!dependentes.Q_Dependentes.IsEmpty())
        AlteraRegistro(dependentes.Q_Dependentes);
}

void TF_Entidade2_Cliente_Dependente::Exclui()
{
    if (!dependentes.Q_Dependentes.IsEmpty())
        ExcluiRegistro(dependentes.Q_Dependentes);
}

} // namespace torka::registry

#include "moc_U_Entidade2_Cliente_Dependente.cpp"
