#include "finance/receivables/receipts/screens/U_Recebimento_Titulo_Cheque.h"

#include "ui_U_Recebimento_Titulo_Cheque.h"

#include "finance/receivables/receipts/RecebimentoBanco.h"
#include "finance/receivables/receipts/screens/U_Recebimento_Titulo_Cheque_Detalhe.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"
#include "platform/values/Format.h"

namespace torka::receivables::receipts {

namespace {

const char* const kSqlTitulosCheque = R"SQL(SELECT W.*, S.CODIGO_ESPECIE, T.NUMERO_TITULO,
       NVL(W.ACRESCIMO1, 0) + NVL(W.ACRESCIMO2, 0) ACRESCIMOS, NVL(W.DESCONTO1, 0) + NVL(W.DESCONTO2, 0) DESCONTOS
  FROM WORK_RECEBIMENTO W, TORKA_FIN.TITULO_RECEBER T, TORKA_FIN.ESPECIE_TITULO S
 WHERE T.SEQUENCIAL_TITULO_RECEBER = W.SEQUENCIAL_TITULO_RECEBER
   AND T.SEQUENCIAL_ESPECIE_TITULO = S.SEQUENCIAL_ESPECIE_TITULO(+)
 ORDER BY W.SEQUENCIAL_TITULO_RECEBER)SQL";

} // namespace

TF_Recebimento_Titulo_Cheque::TF_Recebimento_Titulo_Cheque(int tipoBaixa, int empresaLocal, const QDate& dataBase,
                                                           QWidget* owner)
    : forms::TFilter(owner), tela_(new Ui_TF_Recebimento_Titulo_Cheque), tipoBaixa_(tipoBaixa),
      empresaLocal_(empresaLocal), dataBase_(dataBase),
      recebimento_(std::make_unique<RecebimentoCheque>(tipoBaixa, empresaLocal, dataBase))
{
    tela_->setupUi(this);
    setObjectName(QStringLiteral("F_Recebimento_Titulo_Cheque"));
    DS_Recebimento_Titulo.SetDataSet(&Q_Recebimento_Titulo);
    DS_Cheque_Pre.SetDataSet(&Q_Cheque_Pre);
    ui::UiBinder(*this)
        .DataSource(QStringLiteral("DS_Recebimento_Titulo"), &DS_Recebimento_Titulo)
        .DataSource(QStringLiteral("DS_Cheque_Pre"), &DS_Cheque_Pre)
        .Apply();
    Edit3 = tela_->Edit3;
    Label12 = tela_->Label12;
    DBText1 = tela_->DBText1;
    lbTotalCheque = tela_->lbTotalCheque;
    SpeedButton1 = tela_->SpeedButton1;
    SpeedButton2 = tela_->SpeedButton2;
    SpeedButton3 = tela_->SpeedButton3;
    DBGrid1 = tela_->DBGrid1;
    DBGrid2 = tela_->DBGrid2;

    Q_Recebimento_Titulo.SQL().SetText(QString::fromUtf8(kSqlTitulosCheque));
    Q_Recebimento_Titulo.Open();
    Q_Cheque_Pre.AddField(QStringLiteral("CODIGO_BANCO"), db::FieldType::Integer);
    Q_Cheque_Pre.AddField(QStringLiteral("CODIGO_AGENCIA"), db::FieldType::String, 10);
    Q_Cheque_Pre.AddField(QStringLiteral("NUMERO_CONTA"), db::FieldType::String, 20);
    Q_Cheque_Pre.AddField(QStringLiteral("NUMERO_CHEQUE"), db::FieldType::String, 10);
    Q_Cheque_Pre.AddField(QStringLiteral("VALOR"), db::FieldType::Float);
    Q_Cheque_Pre.Open();
    DBText1->setText(FormatCurr(QStringLiteral(",0.00"), recebimento_->TotalTitulos()));
    const PadroesBanco padroes = LePadroesBanco(tipoBaixa_);
    Edit3->setText(padroes.conta);
    Edit3->setReadOnly(!padroes.alteraConta);
    tela_->b_conta->setEnabled(padroes.alteraConta);
    Edit3Exit(false);
    mostraCheques();

    Edit3->OnExit = [this](QObject*) { Edit3Exit(true); };
    SpeedButton1->OnClick = [this](QObject*) { SpeedButton1Click(); };
    SpeedButton2->OnClick = [this](QObject*) { SpeedButton2Click(); };
    SpeedButton3->OnClick = [this](QObject*) { SpeedButton3Click(); };
    DBGrid2->OnDblClick = [this](QObject*) { SpeedButton2Click(); };
    B_OK->OnClick = [this](QObject*) { B_OKClick(); };
}

TF_Recebimento_Titulo_Cheque::~TF_Recebimento_Titulo_Cheque() { delete tela_; }

bool TF_Recebimento_Titulo_Cheque::Edit3Exit(bool mensagem)
{
    const auto conta = ValidaConta(Edit3->text(), tipoBaixa_, empresaLocal_);
    if (!conta) {
        if (mensagem)
            ui::MessageDlg(QStringLiteral("Número de Conta Corrente Inválido !"), ui::MsgDlgType::Error, ui::mbOK);
        Label12->setText(QStringLiteral("-"));
        return false;
    }
    Label12->setText(conta->nome);
    tela_->Label6->setText(QString::number(conta->banco));
    tela_->Label22->setText(conta->nomeBanco);
    return true;
}

void TF_Recebimento_Titulo_Cheque::mostraCheques()
{
    Q_Cheque_Pre.EmptyDataSet();
    for (const ChequeRecebido& c : recebimento_->Cheques()) {
        Q_Cheque_Pre.Append();
        Q_Cheque_Pre.FieldByName(QStringLiteral("CODIGO_BANCO")).SetValue(c.banco);
        Q_Cheque_Pre.FieldByName(QStringLiteral("CODIGO_AGENCIA")).SetValue(Variant(c.agencia));
        Q_Cheque_Pre.FieldByName(QStringLiteral("NUMERO_CONTA")).SetValue(Variant(c.conta));
        Q_Cheque_Pre.FieldByName(QStringLiteral("NUMERO_CHEQUE")).SetValue(Variant(c.numero));
        Q_Cheque_Pre.FieldByName(QStringLiteral("VALOR")).SetValue(Variant(c.valor.toDouble()));
        Q_Cheque_Pre.Post();
    }
    Q_Cheque_Pre.First();
    lbTotalCheque->setText(FormatCurr(QStringLiteral(",0.00"), recebimento_->TotalCheques()));
    SpeedButton1->setEnabled(recebimento_->PodeAdicionar());
}

void TF_Recebimento_Titulo_Cheque::editaCheque(std::optional<size_t> indice)
{
    const ChequeRecebido base = indice ? recebimento_->Cheques().at(*indice) : recebimento_->NovoCheque();
    TF_Recebimento_Titulo_Cheque_Detalhe detalhe(base, this);
    if (detalhe.ShowModal() != ui::mrOk)
        return;
    try {
        if (indice)
            recebimento_->Altera(*indice, detalhe.Cheque());
        else
            recebimento_->Adiciona(detalhe.Cheque(), QDate::currentDate());
    } catch (const ERecebimentoRecusado& e) {
        ui::MessageDlg(e.Message(), e.Tipo, ui::mbOK);
    }
    mostraCheques();
}

void TF_Recebimento_Titulo_Cheque::SpeedButton1Click()
{
    if (recebimento_->PodeAdicionar())
        editaCheque(std::nullopt);
}

void TF_Recebimento_Titulo_Cheque::SpeedButton2Click()
{
    if (!Q_Cheque_Pre.IsEmpty())
        editaCheque(static_cast<size_t>(Q_Cheque_Pre.RecNo() - 1));
}

void TF_Recebimento_Titulo_Cheque::SpeedButton3Click()
{
    if (Q_Cheque_Pre.IsEmpty())
        return;
    if (ui::MessageDlg(QStringLiteral("Deseja excluir registro?"), ui::MsgDlgType::Confirmation, ui::mbYesNo) != ui::mrYes)
        return;
    recebimento_->Exclui(static_cast<size_t>(Q_Cheque_Pre.RecNo() - 1));
    mostraCheques();
}

void TF_Recebimento_Titulo_Cheque::B_OKClick()
{
    try {
        Q_Recebimento_Titulo.Close();
        Recebimentos = recebimento_->Confirma(Edit3->text());
    } catch (const ERecebimentoRecusado& e) {
        Q_Recebimento_Titulo.Open();
        ui::MessageDlg(e.Message(), e.Tipo, ui::mbOK);
        return;
    }
    SetModalResult(ui::mrOk);
    if (!IsModal())
        Close();
}

} // namespace torka::receivables::receipts

#include "moc_U_Recebimento_Titulo_Cheque.cpp"
