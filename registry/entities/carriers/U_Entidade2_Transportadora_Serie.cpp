#include "registry/entities/carriers/U_Entidade2_Transportadora_Serie.h"

#include "ui_U_Entidade2_Transportadora_Serie.h"

#include "platform/ui/DataControls.h"
#include "platform/ui/UiBinder.h"
#include "registry/entities/carriers/FilhosTransportadora.h"

namespace torka::registry {

TF_Entidade2_Transportadora_Serie::TF_Entidade2_Transportadora_Serie(QWidget* owner, FilhosTransportadora& filhos)
    : TF_DetailGrid5(owner), filhos_(filhos)
{
    Ui_TF_Entidade2_Transportadora_Serie tela;
    tela.setupUi(this);
    setObjectName(QStringLiteral("F_Entidade2_Transportadora_Serie"));
    SetCaption(QStringLiteral("Detalhes Configuração por Empresa"));
    ui::UiBinder(*this).DataSource(QStringLiteral("dsTransportadora_Serie"), &filhos_.dsTransportadora_Serie).Apply();
    FirstTabField = tela.edtNomeEmpresa;
    tela.edtMDFE->setAlignment(Qt::AlignRight);
    tela.edtNomeEmpresa->OnExit = [this](QObject*) { filhos_.SaiEmpresaSerie(); };
    OnShow = [this](QObject* s) { aoMostrar(); (void)s; };
}

void TF_Entidade2_Transportadora_Serie::aoMostrar()
{
    forms::TF_DetailGrid5::FormShow(this);
    if (auto* foraEstado = findChild<QWidget*>(QStringLiteral("edtSerieForaEstado")))
        foraEstado->setEnabled(filhos_.PreparaSerieForaEstado());
}

} // namespace torka::registry

#include "moc_U_Entidade2_Transportadora_Serie.cpp"
