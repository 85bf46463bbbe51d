#include "registry/postal/U_CepCadastro.h"

#include "ui_U_CepCadastro.h"

#include "core/reports/U_Relatorio_Default.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/Report.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/UiBinder.h"
#include "registry/postal/U_CepCadastroDetalhe.h"
#include "registry/postal/U_Relatorio_Cep.h"

namespace torka::registry::postal {

TF_CepCadastro::TF_CepCadastro(QWidget* owner) : forms::TF_EntryGrid2(owner)
{
    Ui_TF_CepCadastro tela;
    tela.setupUi(this);
    setObjectName(QStringLiteral("F_CepCadastro"));
    SetCaption(QStringLiteral("Cep"));
    ui::UiBinder(*this).DataSource(QStringLiteral("DS_MainTable"), &Cadastro.DS_MainTable).Apply();
    DBGrid1 = tela.DBGrid1;
    Grid = DBGrid1;
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetColumns({
        {QStringLiteral("CEP"), QStringLiteral("Cep"), true, 90},
        {QStringLiteral("LOGRADOURO"), QStringLiteral("Logradouro"), true, 300},
        {QStringLiteral("CIDADE"), QStringLiteral("Cidade"), true, 200},
    });
    MainTable = &Cadastro.MainTable;
    Detalhe = new TF_CepCadastroDetalhe(Cadastro, this);
    B_Print->setEnabled(true);
    const auto comLinha = [this] { return Cadastro.MainTable.Active() && !Cadastro.MainTable.IsEmpty(); };
    B_Novo->OnClick = [this](QObject*) {
        if (!Cadastro.MainTable.Active())
            Cadastro.Abre();
        Detalhe->NovoRegistro(Cadastro.MainTable);
    };
    B_Altera->OnClick = [this, comLinha](QObject*) {
        if (comLinha())
            Detalhe->AlteraRegistro(Cadastro.MainTable);
    };
    B_Exclui->OnClick = [this, comLinha](QObject*) {
        if (comLinha())
            Detalhe->ExcluiRegistro(Cadastro.MainTable);
    };
    Novo1->OnClick = B_Novo->OnClick;
    Altera1->OnClick = B_Altera->OnClick;
    Exclui1->OnClick = B_Exclui->OnClick;
    DBGrid1->OnDblClick = B_Altera->OnClick;
    B_Print->OnClick = [this](QObject* s) { B_ImprimeClick(s); };
    OnShow = [this](QObject* s) {
        FormShow(s);
        Cadastro.Abre();
    };
}

TF_CepCadastro::~TF_CepCadastro() = default;

void TF_CepCadastro::B_ImprimeClick(QObject* sender)
{
    B_PrintClick(sender);
    report::DatasetPipeline dados(Cadastro.MainTable);
    reports::TF_Relatorio_Default relatorio;
    MontaRelatorioCep(relatorio, dados);
    report::ShowPreview(relatorio.QuickRep);
}

} // namespace torka::registry::postal

#include "moc_U_CepCadastro.cpp"
