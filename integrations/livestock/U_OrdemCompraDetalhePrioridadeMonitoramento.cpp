#include "integrations/livestock/U_OrdemCompraDetalhePrioridadeMonitoramento.h"
#include "ui_U_OrdemCompraDetalhePrioridadeMonitoramento.h"

#include "core/U_TORKA_Telas.h"
#include "platform/ui/Containers.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataNavigator.h"
#include "platform/ui/UiBinder.h"

namespace torka::integrations {

TF_OrdemCompraDetalhePrioridadeMonitoramento* F_OrdemCompraDetalhePrioridadeMonitoramento = nullptr;

TF_OrdemCompraDetalhePrioridadeMonitoramento::TF_OrdemCompraDetalhePrioridadeMonitoramento(QWidget* owner)
    : TF_Single_Form5(owner), tela_(std::make_unique<Ui::TF_OrdemCompraDetalhePrioridadeMonitoramento>())
{
    tela_->setupUi(this);
    setObjectName(QStringLiteral("F_OrdemCompraDetalhePrioridadeMonitoramento"));
    SetCaption(QStringLiteral("Prioridade Solicitação Monitoramento"));
    ui::UiBinder(*this).DataSource(QStringLiteral("DS_Propriedade"), &DS_Propriedade).Apply();
    btnSolicitar = tela_->btnSolicitar;
    pnlPropriedade = tela_->pnlPropriedade;
    cmbPropriedade = tela_->cmbPropriedade;
    rdgPrioridade = tela_->rdgPrioridade;
    rdgPrioridade->Values = {QStringLiteral("0"), QStringLiteral("1")};
    rdgPrioridade->SetItemIndex(0);
    edtObservacao = tela_->edtObservacao;
    B_Sair->setText(QStringLiteral("&Cancelar"));
    B_Sair->setProperty("tag", 2);
    Q_Propriedade.Name = QStringLiteral("Q_Propriedade");
    Q_Propriedade.SQL().SetText(QStringLiteral(
        " SELECT A.id_propriedade_rural , A.descricao \"Descrição\", A.cep \"Cep\",\n"
        " A.endereco || ' ' || A.numero \"Endereço\", A.telefone \"Telefone\"\n"
        " FROM torka_pec.propriedade_rural A\n"
        " WHERE A.id_propriedade_rural IN (SELECT numero FROM torka.clausula_in WHERE chave = 26)"));
    vNovaSolicitacao = false;
    btnSolicitar->OnClick = [this](QObject*) { btnSolicitarClick(); };
    OnShow = [this](QObject* s) { FormShowPrioridade(s); };
}

TF_OrdemCompraDetalhePrioridadeMonitoramento::~TF_OrdemCompraDetalhePrioridadeMonitoramento() = default;

void TF_OrdemCompraDetalhePrioridadeMonitoramento::FormShowPrioridade(QObject* sender)
{
    FormShow(sender);
    vConfirmaSolicitacao = false;
    OrdenaToolBar(ToolBar1);
    edtObservacao->clear();
    Q_Propriedade.Close();
    Q_Propriedade.Open();
    if (!Q_Propriedade.IsEmpty())
        cmbPropriedade->SetKeyValue(Q_Propriedade.FieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL")).Value());
    pnlPropriedade->setVisible(Q_Propriedade.RecordCount() > 1);
}

void TF_OrdemCompraDetalhePrioridadeMonitoramento::btnSolicitarClick()
{
    vConfirmaSolicitacao = true;
    Close();
}

QString TF_OrdemCompraDetalhePrioridadeMonitoramento::Prioridade() const
{
    const int i = rdgPrioridade->ItemIndex();
    return i >= 0 && i < rdgPrioridade->Values.size() ? rdgPrioridade->Values[i] : QStringLiteral("0");
}

} // namespace torka::integrations

#include "moc_U_OrdemCompraDetalhePrioridadeMonitoramento.cpp"
