#include "registry/postal/U_CEP.h"

#include "ui_U_CEP.h"

#include "platform/db/Field.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"

namespace torka::registry::postal {

namespace {

struct ColunaCep {
    const char* campo;
    const char* titulo;
    int tamanho;
    int largura;
};
constexpr ColunaCep kColunas[] = {
    {"Cep", "CEP", 20, 80}, {"Endereco", "Endereco", 100, 260}, {"Bairro", "Bairro", 100, 160},
    {"Municipio", "Municipio", 100, 180}, {"Uf", "UF", 20, 40},
};

} // namespace

TF_CEP::TF_CEP(QWidget* owner, std::shared_ptr<integrations::soap::ComponenteSoap> componente)
    : ui::Form(owner), Servico(std::move(componente))
{
    Ui_TF_CEP tela;
    tela.setupUi(this);
    setObjectName(QStringLiteral("F_CEP"));
    SetCaption(QStringLiteral("Pesquisa CEP"));
    ToolBar1 = tela.ToolBar1;
    B_OK = ToolBar1->AddButton(QStringLiteral("B_OK"), QStringLiteral("&OK"));
    B_Cancela = ToolBar1->AddButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"));
    B_Localizar = ToolBar1->AddButton(QStringLiteral("B_Localizar"), QStringLiteral("&Localizar"));
    edtUF = tela.edtUF;
    edtMunicipio = tela.edtMunicipio;
    edtEndereco = tela.edtEndereco;
    edtBairro = tela.edtBairro;
    for (ui::Edit* e : {edtUF, edtMunicipio, edtEndereco, edtBairro})
        e->SetCharCase(ui::CharCase::Upper);
    seLimite = tela.seLimite;
    seLimite->SetValue(30);
    DBGrid1 = tela.DBGrid1;
    std::vector<ui::GridColumn> colunas;
    for (const ColunaCep& c : kColunas) {
        cdsCep.AddField(QLatin1String(c.campo), db::FieldType::String, c.tamanho);
        colunas.push_back({QLatin1String(c.campo), QString::fromUtf8(c.titulo), true, c.largura});
    }
    cdsCep.Open();
    ui::UiBinder(*this).DataSource(QStringLiteral("dsCep"), &dsCep).Apply();
    DBGrid1->SetColumns(std::move(colunas));
    DBGrid1->SetReadOnly(true);

    PopupMenu1 = new ui::PopupMenu(this);
    PopupMenu1->Add(QStringLiteral("Localizar1"), QStringLiteral("&Localizar"), QKeySequence(Qt::Key_F3))->OnClick =
        [this](QObject*) { B_Localizar->Click(); };
    PopupMenu1->Add(QStringLiteral("OK1"), QStringLiteral("OK"), QKeySequence(Qt::Key_Return))->OnClick =
        [this](QObject*) { B_OK->Click(); };
    PopupMenu1->Add(QStringLiteral("Cancela1"), QStringLiteral("Cancela"), QKeySequence(Qt::Key_Escape))->OnClick =
        [this](QObject*) { B_Cancela->Click(); };
    PopupMenu1->AttachTo(DBGrid1);

    B_OK->OnClick = [this](QObject*) { SetModalResult(ui::mrOk); };
    B_Cancela->OnClick = [this](QObject*) { SetModalResult(ui::mrCancel); };
    B_Localizar->OnClick = [this](QObject*) { B_LocalizarClick(); };
    DBGrid1->OnDblClick = [this](QObject*) { B_OK->Click(); };
}

TF_CEP::~TF_CEP()
{
    if (F_CEP == this)
        F_CEP = nullptr;
}

int TF_CEP::Pesquisa()
{
    if (ShowModal() != ui::mrOk)
        return CepPesquisaCancelada;
    return Consulta(cdsCep.IsEmpty() ? QString() : cdsCep.FieldByName(QStringLiteral("Cep")).AsString());
}

void TF_CEP::B_LocalizarClick()
{
    // The service is asked first: a failure leaves the grid as it was.
    const std::vector<TDadosCEP> linhas = Servico.PesquisaEndereco(edtEndereco->Text(), edtBairro->Text(), edtMunicipio->Text(),
                                                                   edtUF->Text(), seLimite->Value());
    cdsCep.EmptyDataSet();
    for (const TDadosCEP& d : linhas) {
        cdsCep.Append();
        cdsCep.FieldByName(QStringLiteral("Cep")).SetAsString(d.CEP);
        cdsCep.FieldByName(QStringLiteral("Endereco")).SetAsString(d.Endereco);
        cdsCep.FieldByName(QStringLiteral("Bairro")).SetAsString(d.Bairro);
        cdsCep.FieldByName(QStringLiteral("Municipio")).SetAsString(d.Municipio);
        cdsCep.FieldByName(QStringLiteral("Uf")).SetAsString(d.UF);
        cdsCep.Post();
    }
    cdsCep.First();
    DBGrid1->setFocus();
}

} // namespace torka::registry::postal

#include "moc_U_CEP.cpp"
