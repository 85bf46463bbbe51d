#include "registry/entities/suppliers/U_Unidade_Medida.h"

#include "ui_U_Unidade_Medida.h"

#include "platform/ui/DBGrid.h"
#include "platform/ui/UiBinder.h"
#include "registry/entities/suppliers/U_Unidade_Medida_Detalhe.h"

namespace torka::registry {

TF_Unidade_Medida::TF_Unidade_Medida(QWidget* owner) : forms::TF_EntryGrid2(owner)
{
    Ui_TF_Unidade_Medida tela;
    tela.setupUi(this);
    setObjectName(QStringLiteral("F_Unidade_Medida"));
    SetCaption(QStringLiteral("Unidade de Medida"));
    ui::UiBinder(*this).DataSource(QStringLiteral("DataSource1"), &Cadastro.DataSource1).Apply();
    DBGrid1 = tela.DBGrid1;
    Grid = DBGrid1;
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetColumns({
        {QStringLiteral("CODIGO_UNIDADE_MEDIDA"), QStringLiteral("Sigla"), true, 80},
        {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), true, 300},
    });
    MainTable = &Cadastro.Query1;
    Detalhe = new TF_Unidade_Medida_Detalhe(Cadastro, this);
    B_Print->setEnabled(true);
    const auto comLinha = [this] { return Cadastro.Query1.Active() && !Cadastro.Query1.IsEmpty(); };
    B_Novo->OnClick = [this](QObject*) {
        if (!Cadastro.Query1.Active())
            Cadastro.Abre();
        Detalhe->NovoRegistro(Cadastro.Query1);
    };
    B_Altera->OnClick = [this, comLinha](QObject*) {
        if (comLinha())
            Detalhe->AlteraRegistro(Cadastro.Query1);
    };
    B_Exclui->OnClick = [this, comLinha](QObject*) {
        if (comLinha())
            Detalhe->ExcluiRegistro(Cadastro.Query1);
    };
    Novo1->OnClick = B_Novo->OnClick;
    Altera1->OnClick = B_Altera->OnClick;
    Exclui1->OnClick = B_Exclui->OnClick;
    DBGrid1->OnDblClick = B_Altera->OnClick;
    OnShow = [this](QObject* s) {
        FormShow(s);
        Cadastro.Abre();
    };
}

TF_Unidade_Medida::~TF_Unidade_Medida()
{
    if (F_Unidade_Medida == this)
        F_Unidade_Medida = nullptr;
}

} // namespace torka::registry

#include "moc_U_Unidade_Medida.cpp"
