#include "finance/treasury/U_Impressao_Cheque_Adiciona_Morvial.h"

#include "ui_U_Impressao_Cheque_Adiciona_Morvial.h"

#include "finance/treasury/ImpressaoCheque.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"

namespace torka::treasury {

TF_Impressao_Cheque_Adiciona_Morvial::TF_Impressao_Cheque_Adiciona_Morvial(QWidget* owner, double conta)
    : forms::TF_Single_Form(owner), conta_(conta), tela_(new Ui_TF_Impressao_Cheque_Adiciona_Morvial)
{
    tela_->setupUi(this);
    setObjectName(QStringLiteral("F_Impressao_Cheque_Adiciona_Morvial"));
    SetCaption(QStringLiteral("Adicionar Cheques"));
    ui::UiBinder(*this).DataSource(QStringLiteral("DS_Cheques"), &DS_Cheques).Apply();
    AdrockRadioGroup1 = tela_->AdrockRadioGroup1;
    AdrockRadioGroup1->SetItems({QStringLiteral("Não Impressos"), QStringLiteral("Impressos")});
    AdrockRadioGroup1->SetItemIndex(0);
    AdrockDateTimeEdit1 = tela_->AdrockDateTimeEdit1;
    AdrockDateTimeEdit2 = tela_->AdrockDateTimeEdit2;
    b_executa = tela_->b_executa;
    DBGrid1 = tela_->DBGrid1;
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetColumns({
        {QStringLiteral("DOCUMENTO"), QStringLiteral("Nº"), true, 80},
        {QStringLiteral("NOMINAL"), QStringLiteral("Nominal"), true, 320},
        {QStringLiteral("VALOR"), QStringLiteral("Valor"), true, 110},
    });
    B_Sair->setText(QStringLiteral("&OK"));
    B_Sair->OnClick = [this](QObject*) { B_OKClick(); };
    b_cancela = ToolBar1->AddButton(QStringLiteral("b_cancela"), QStringLiteral("&Cancela"), QStringLiteral("Fecha"), 80);
    b_cancela->OnClick = [this](QObject*) { Close(); };
    AdrockRadioGroup1->OnClick = [this](QObject*) { AdrockRadioGroup1Click(); };
    b_executa->OnClick = [this](QObject*) { b_executaClick(); };
    DBGrid1->OnDblClick = [this](QObject*) { B_OKClick(); };
    Q_Cheques.AfterOpen = [](db::Dataset& d) {
        d.FieldByName(QStringLiteral("VALOR")).SetDisplayFormat(QStringLiteral("###,###,##0.00"));
    };
    AdrockRadioGroup1Click();
}

TF_Impressao_Cheque_Adiciona_Morvial::~TF_Impressao_Cheque_Adiciona_Morvial()
{
    Q_Cheques.Close();
    delete tela_;
}

void TF_Impressao_Cheque_Adiciona_Morvial::AdrockRadioGroup1Click()
{
    const bool impressos = AdrockRadioGroup1->ItemIndex() == 1;
    if (!impressos) {
        AdrockDateTimeEdit1->SetDate(Variant());
        AdrockDateTimeEdit2->SetDate(Variant());
    }
    AdrockDateTimeEdit1->setEnabled(impressos);
    AdrockDateTimeEdit2->setEnabled(impressos);
}

void TF_Impressao_Cheque_Adiciona_Morvial::b_executaClick()
{
    Q_Cheques.Close();
    if (AdrockRadioGroup1->ItemIndex() == 1) {
        const DateTime de = AdrockDateTimeEdit1->IsEmpty() ? DateTime() : AdrockDateTimeEdit1->Date().AsDateTime();
        const DateTime ate = AdrockDateTimeEdit2->IsEmpty() ? DateTime() : AdrockDateTimeEdit2->Date().AsDateTime();
        try {
            TrabalhoCheque::ConferePeriodo(de, ate);
        } catch (const EChequeRecusado& e) {
            ui::MessageDlg(e.Message(), ui::MsgDlgType::Error, ui::mbOK);
            AdrockDateTimeEdit1->setFocus();
            return;
        }
        Q_Cheques.SQL().SetText(QString::fromUtf8(TrabalhoCheque::SqlImpressos));
        Q_Cheques.ParamByName(QStringLiteral("DE")).SetValue(Variant(de.datePart()));
        Q_Cheques.ParamByName(QStringLiteral("ATE")).SetValue(Variant(ate.datePart()));
    } else {
        Q_Cheques.SQL().SetText(QString::fromUtf8(TrabalhoCheque::SqlNaoImpressos));
    }
    Q_Cheques.ParamByName(QStringLiteral("CONTA")).SetValue(Variant(conta_));
    Q_Cheques.Open();
}

void TF_Impressao_Cheque_Adiciona_Morvial::B_OKClick()
{
    if (!Q_Cheques.Active() || Q_Cheques.IsEmpty())
        return;
    try {
        TrabalhoCheque::Adiciona(Q_Cheques.FieldByName(QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO")).AsFloat());
    } catch (const EChequeRecusado& e) {
        ui::MessageDlg(e.Message(), ui::MsgDlgType::Error, ui::mbOK);
        return;
    }
    b_executaClick();
    if (AoAdicionar)
        AoAdicionar();
}

} // namespace torka::treasury

#include "moc_U_Impressao_Cheque_Adiciona_Morvial.cpp"
