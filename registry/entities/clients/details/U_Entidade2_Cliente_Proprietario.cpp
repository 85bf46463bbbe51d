#include "registry/entities/clients/details/U_Entidade2_Cliente_Proprietario.h"

#include "ui_U_Entidade2_Cliente_Proprietario.h"

#include "platform/db/Field.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/UiBinder.h"
#include "registry/entities/clients/ProprietariosCliente.h"

namespace torka::registry {

TF_Entidade2_Cliente_Proprietario::TF_Entidade2_Cliente_Proprietario(QWidget* owner, ProprietariosCliente& p)
    : TF_DetailGrid2(owner), proprietarios(p)
{
    Ui_TF_Entidade2_Cliente_Proprietario tela;
    tela.setupUi(this);
    setObjectName(QStringLiteral("F_Entidade2_Cliente_Proprietario"));
    SetCaption(QStringLiteral("Cliente Proprietário"));
    dbeCPF = tela.dbeCPF;
    dbePercentual = tela.dbePercentual;
    dbeCPF->SetMaxLength(14);
    dbeCPF->SetNumbersOnly(true);
    FirstTabField = tela.dbeNome;
    ui::UiBinder(*this).DataSource(QStringLiteral("dsProprietario"), &proprietarios.DS_Entidade2_Proprietario).Apply();
    dbePercentual->OnExit = [this](QObject*) {
        percentual = proprietarios.Q_Entidade2_Proprietario.FieldByName(QStringLiteral("PERCENTUAL")).AsFloat();
    };
}

void TF_Entidade2_Cliente_Proprietario::Adiciona()
{
    proprietarios.old_percentual = 0;
    percentual = 0;
    NovoRegistro(proprietarios.Q_Entidade2_Proprietario);
    proprietarios.old_percentual = 0;
}

void TF_Entidade2_Cliente_Proprietario::Modifica()
{
    db::Query& q = proprietarios.Q_Entidade2_Proprietario;
    if (q.IsEmpty())
        return;
    proprietarios.old_percentual = q.FieldByName(QStringLiteral("PERCENTUAL")).AsFloat();
    percentual = proprietarios.old_percentual;
    AlteraRegistro(q);
    proprietarios.old_percentual = 0;
}

void TF_Entidade2_Cliente_Proprietario::Exclui()
{
    if (!proprietarios.Q_Entidade2_Proprietario.IsEmpty())
        ExcluiRegistro(proprietarios.Q_Entidade2_Proprietario);
}

} // namespace torka::registry

#include "moc_U_Entidade2_Cliente_Proprietario.cpp"
