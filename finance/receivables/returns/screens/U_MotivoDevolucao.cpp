#include "finance/receivables/returns/screens/U_MotivoDevolucao.h"

#include "ui_U_MotivoDevolucao.h"

#include "finance/receivables/returns/screens/U_MotivoDevolucaoDetalhe.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/UiBinder.h"

namespace torka::receivables::returns {

TF_MotivoDevolucao::TF_MotivoDevolucao(QWidget* owner) : forms::TF_EntryGrid2(owner)
{
    Ui_TF_MotivoDevolucao tela;
    tela.setupUi(this);
    setObjectName(QStringLiteral("F_MotivoDevolucao"));
    SetCaption(QStringLiteral("Motivo Devolução"));
    ui::UiBinder(*this).DataSource(QStringLiteral("DS_MainTable"), &Motivos.DS_MainTable).Apply();
    rdgAtivos = tela.rdgAtivos;
    rdgAtivos->SetItems({QStringLiteral("Ativo"), QStringLiteral("Inativo")});
    rdgAtivos->Values = {QStringLiteral("1"), QStringLiteral("0")};
    rdgAtivos->SetItemIndex(0);
    DBGrid1 = tela.DBGrid1;
    Grid = DBGrid1;
    MainTable = &Motivos.Q_MotivoDevolucao;
    B_Print->setEnabled(true);
    F_MotivoDevolucao = this;
    Detalhe = new TF_MotivoDevolucaoDetalhe(Motivos, this);

    OnShow = [this](QObject* s) { FormShow(s); };
    rdgAtivos->OnClick = [this](QObject*) { rdgAtivosClick(); };
    B_Novo->OnClick = [this](QObject*) { B_NovoClick(); };
    B_Altera->OnClick = [this](QObject*) { B_AlteraClick(); };
    B_Exclui->OnClick = [this](QObject*) { B_ExcluiClick(); };
    Novo1->OnClick = [this](QObject*) { B_NovoClick(); };
    Altera1->OnClick = [this](QObject*) { B_AlteraClick(); };
    Exclui1->OnClick = [this](QObject*) { B_ExcluiClick(); };
    DBGrid1->OnDblClick = [this](QObject*) { B_AlteraClick(); };
}

TF_MotivoDevolucao::~TF_MotivoDevolucao()
{
    if (F_MotivoDevolucao == this)
        F_MotivoDevolucao = nullptr;
}

int TF_MotivoDevolucao::AtivoEscolhido() const
{
    return rdgAtivos->ItemIndex() == 1 ? 0 : 1;
}

void TF_MotivoDevolucao::FormShow(QObject* sender)
{
    // The base opens the list; its ATIVO is the chosen item's value.
    Motivos.Q_MotivoDevolucao.Close();
    Motivos.Q_MotivoDevolucao.ParamByName(QStringLiteral("ATIVO")).SetValue(AtivoEscolhido());
    TF_EntryGrid2::FormShow(sender);
}

void TF_MotivoDevolucao::releLista()
{
    Motivos.Abre(AtivoEscolhido());
    DBGrid1->setFocus();
}

void TF_MotivoDevolucao::rdgAtivosClick()
{
    releLista();
}

void TF_MotivoDevolucao::B_NovoClick()
{
    if (!B_Novo->isEnabled())
        return;
    Detalhe->NovoRegistro(Motivos.Q_MotivoDevolucao);
    releLista();
}

void TF_MotivoDevolucao::B_AlteraClick()
{
    if (!B_Altera->isEnabled() || !Motivos.Q_MotivoDevolucao.Active() || Motivos.Q_MotivoDevolucao.IsEmpty())
        return;
    Detalhe->AlteraRegistro(Motivos.Q_MotivoDevolucao);
    releLista();
}

void TF_MotivoDevolucao::B_ExcluiClick()
{
    if (B_Exclui->isEnabled() && Motivos.Q_MotivoDevolucao.Active() && !Motivos.Q_MotivoDevolucao.IsEmpty())
        Detalhe->ExcluiRegistro(Motivos.Q_MotivoDevolucao);
}

void MostraMotivosDevolucao(QWidget* owner)
{
    auto* lista = ui::NewForm<TF_MotivoDevolucao>(owner);
    struct Libera {
        TF_MotivoDevolucao* f;
        ~Libera() { delete f; }
    } libera{lista};
    lista->ShowModal();
}

} // namespace torka::receivables::returns

#include "moc_U_MotivoDevolucao.cpp"
