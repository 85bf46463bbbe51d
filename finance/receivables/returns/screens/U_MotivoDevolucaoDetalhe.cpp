#include "finance/receivables/returns/screens/U_MotivoDevolucaoDetalhe.h"

#include "ui_U_MotivoDevolucaoDetalhe.h"

#include "platform/ui/Containers.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataNavigator.h"
#include "platform/ui/UiBinder.h"

namespace torka::receivables::returns {

TF_MotivoDevolucaoDetalhe::TF_MotivoDevolucaoDetalhe(MotivosDevolucao& motivos, QWidget* owner)
    : forms::TF_DetailGrid2(owner), DS_SetorOcorrencia(&motivos.qrySetorOcorrenciaDevolucao), motivos_(motivos)
{
    setObjectName(QStringLiteral("F_MotivoDevolucaoDetalhe"));
    SetCaption(QStringLiteral("Motivo Devolução Detalhe"));
    auto* conteudo = new QWidget(this);
    Ui_TF_MotivoDevolucaoDetalhe tela;
    tela.setupUi(conteudo);
    resize(conteudo->width(), conteudo->height() + 40);
    ui::SetAlign(conteudo, ui::Align::Client);
    ui::UiBinder(*this).DataSource(QStringLiteral("DS_MainTable"), &motivos.DS_MainTable).Apply();
    DBText1 = tela.DBText1;
    DBEdit1 = tela.DBEdit1;
    cmbSetorOcorrenciaDevolucao = tela.cmbSetorOcorrenciaDevolucao;
    cmbSetorOcorrenciaDevolucao->SetList(&DS_SetorOcorrencia, QStringLiteral("ID_SETOR_OCORRENCIA_DEVOLUCAO"),
                                         QStringLiteral("DESCRICAO"));
    ckbQuebraPeso = tela.ckbQuebraPeso;
    ckbConfirmar = tela.ckbConfirmar;
    ckbAtivo = tela.ckbAtivo;
    for (ui::DBCheckBox* c : {ckbQuebraPeso, ckbConfirmar, ckbAtivo}) {
        c->ValueChecked = QStringLiteral("1");
        c->ValueUnchecked = QStringLiteral("0");
    }
    FirstTabField = DBEdit1;
    OnShow = [this](QObject* s) { FormShow(s); };
    OnClose = [this](QObject* s, ui::CloseAction& acao) {
        FormClose(s, acao);
        motivos_.qrySetorOcorrenciaDevolucao.Close();
    };
}

void TF_MotivoDevolucaoDetalhe::FormShow(QObject* sender)
{
    FirstTabField = DBEdit1;
    EditorDeRegistro::FormShow(sender);
    // A weight break, once saved, cannot be switched off here.
    ckbQuebraPeso->SetReadOnly(motivos_.QuebraPesoTravado());
    motivos_.qrySetorOcorrenciaDevolucao.Close();
    motivos_.qrySetorOcorrenciaDevolucao.Open();
}

} // namespace torka::receivables::returns

#include "moc_U_MotivoDevolucaoDetalhe.cpp"
