/*
 * Builds the dialog for one company's series settings over the carrier editor's list. A company
 * code, typed or searched, goes through SaiEmpresaSerie when its edit is left. Each time the form
 * is shown, the out-of-state series edit is enabled or disabled anew.
 */
#include "registry/entities/carriers/U_Entidade2_Transportadora_Serie.h"

#include "ui_U_Entidade2_Transportadora_Serie.h"

#include "core/forms/C_PesquisaGlobal5.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/UiBinder.h"
#include "registry/entities/carriers/ApoioTransportadora.h"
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
    // Set before the search button can be used, because the search calls this handler directly
    // after storing its choice.
    tela.edtNomeEmpresa->OnExit = [this](QObject*) { filhos_.SaiEmpresaSerie(); };
    // The company search: the chosen code as a number, then the code's exit.
    tela.SpeedButton3->OnClick = [this, edit = tela.edtNomeEmpresa](QObject*) {
        edit->setFocus();
        const Variant codigo = forms::TF_PesquisaGlobal5(this).Open(
            {.SQL = QStringLiteral("SELECT CODIGO_EMPRESA \"Código Empresa\", RAZAO_SOCIAL \"Razão Social\" FROM TORKA_FIS.EMPRESA"),
             .ResultField = 1,
             .DefaultField = 2,
             .DefaultOperator = 1,
             .Style = forms::pgWordSearch});
        // Closing the search without a choice leaves the row as it was, with only the focus moved
        // to the code.
        if (codigo.isNull())
            return;
        transportadoras::DefineEditando(filhos_.qryTransportadora_Serie, "CODIGO_EMPRESA", Variant(codigo.AsInteger()));
        edit->OnExit(edit);
    };
    // Takes the place of the form's show handler, so aoMostrar has to call the base's FormShow
    // itself.
    OnShow = [this](QObject* s) { aoMostrar(); (void)s; };
}

void TF_Entidade2_Transportadora_Serie::aoMostrar()
{
    // The base's show work comes first; PreparaSerieForaEstado then decides whether the edit is
    // open, and runs only if the form has that edit.
    forms::TF_DetailGrid5::FormShow(this);
    if (auto* foraEstado = findChild<QWidget*>(QStringLiteral("edtSerieForaEstado")))
        foraEstado->setEnabled(filhos_.PreparaSerieForaEstado());
}

} // namespace torka::registry

#include "moc_U_Entidade2_Transportadora_Serie.cpp"
