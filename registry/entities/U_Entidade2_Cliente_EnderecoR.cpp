#include "registry/entities/U_Entidade2_Cliente_EnderecoR.h"

#include "ui_U_Entidade2_Cliente_EnderecoR.h"

#include "platform/ui/Containers.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/UiBinder.h"
#include "registry/entities/U_Entidade2_Detalhe.h"

namespace torka::registry {

TF_Entidade2_Cliente_EnderecoR::TF_Entidade2_Cliente_EnderecoR(QWidget* owner, db::DataSource* clientes)
    : TF_Single_Form(owner)
{
    Ui_TF_Entidade2_Cliente_EnderecoR tela;
    tela.setupUi(this);
    setObjectName(QStringLiteral("F_Entidade2_Cliente_EnderecoR"));
    SetCaption(QStringLiteral("Entidade - Clientes com mesmo endereço"));
    B_Confirmar = ToolBar1->AddButton(QStringLiteral("B_Confirmar"), QStringLiteral("&Confirmar"));
    B_Cancelar = ToolBar1->AddButton(QStringLiteral("B_Cancelar"), QStringLiteral("&Cancelar"));
    ui::UiBinder(*this).DataSource(QStringLiteral("dsLocalizaEnderecoClientes"), clientes).Apply();
    DBGrid1 = tela.DBGrid1;
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetColumns({
        {QStringLiteral("CODIGO_CLIENTE"), QStringLiteral("Código"), true, 60},
        {QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Razão Social"), true, 220},
        {QStringLiteral("CNPJ"), QStringLiteral("CNPJ"), true, 120},
        {QStringLiteral("CEP"), QStringLiteral("CEP"), true, 70},
        {QStringLiteral("ENDERECO"), QStringLiteral("Endereço"), true, 200},
        {QStringLiteral("NUMERO"), QStringLiteral("Número"), true, 60},
        {QStringLiteral("BAIRRO"), QStringLiteral("Bairro"), true, 120},
        {QStringLiteral("DATA_CADASTRO"), QStringLiteral("Data Cadastro"), true, 90},
    });
    B_Confirmar->OnClick = [this](QObject* s) { B_ConfirmarClick(s); };
    B_Cancelar->OnClick = [this](QObject* s) { B_CancelarClick(s); };
}

void TF_Entidade2_Cliente_EnderecoR::B_ConfirmarClick(QObject*)
{
    if (F_Entidade2_Detalhe)
        F_Entidade2_Detalhe->cadastraEnderecoCliente = true;
    Close();
}

void TF_Entidade2_Cliente_EnderecoR::B_CancelarClick(QObject*)
{
    if (F_Entidade2_Detalhe)
        F_Entidade2_Detalhe->cadastraEnderecoCliente = false;
    Close();
}

} // namespace torka::registry

#include "moc_U_Entidade2_Cliente_EnderecoR.cpp"
