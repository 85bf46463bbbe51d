#include "registry/entities/clients/details/U_Entidade2_Cliente_CND.h"

#include "ui_U_Entidade2_Cliente_CND.h"

#include "platform/ui/UiBinder.h"
#include "registry/entities/clients/details/ContatosCliente.h"

namespace torka::registry {

TF_Entidade2_Cliente_CND::TF_Entidade2_Cliente_CND(QWidget* owner, CndsCliente& c) : TF_DetailGrid2(owner), cnds(c)
{
    Ui_TF_Entidade2_Cliente_CND tela;
    tela.setupUi(this);
    setObjectName(QStringLiteral("F_Entidade2_Cliente_CND"));
    SetCaption(QStringLiteral("Certidão de Negatividade de Débitos"));
    ui::UiBinder(*this).DataSource(QStringLiteral("dsCND"), &cnds.lista.ds).Apply();
}

void TF_Entidade2_Cliente_CND::Adiciona() { NovoRegistro(cnds.lista.q); }

void TF_Entidade2_Cliente_CND::Modifica()
{
    if (!cnds.lista.q.IsEmpty())
        AlteraRegistro(cnds.lista.q);
}

void TF_Entidade2_Cliente_CND::Exclui()
{
    if (!cnds.lista.q.IsEmpty())
        ExcluiRegistro(cnds.lista.q);
}

} // namespace torka::registry

#include "moc_U_Entidade2_Cliente_CND.cpp"
