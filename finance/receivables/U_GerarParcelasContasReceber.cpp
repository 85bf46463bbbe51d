#include "finance/receivables/U_GerarParcelasContasReceber.h"

#include "ui_U_GerarParcelasContasReceber.h"

#include "finance/receivables/GeradorParcelasReceber.h"
#include "finance/receivables/TituloReceberRegistro.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Format.h"

namespace torka::receivables {

TF_GerarParcelasContasReceber::TF_GerarParcelasContasReceber(QWidget* owner) : TF_Single_Form(owner)
{
    setObjectName(QStringLiteral("F_GerarParcelasContasReceber"));
    SetCaption(QStringLiteral("Gerar Parcelas Contas Receber"));
    auto* conteudo = new QWidget(this);
    Ui_TF_GerarParcelasContasReceber tela;
    tela.setupUi(conteudo);
    conteudo->move(0, 40);
    resize(conteudo->width(), conteudo->height() + 40);
    Edit1 = tela.Edit1;
    Edit2 = tela.Edit2;
    AdrockRadioGroup1 = tela.AdrockRadioGroup1;
    Label3 = tela.Label3;
    Label4 = tela.Label4;
    Label7 = tela.Label7;
    B_OK = tela.B_OK;
    AdrockRadioGroup1->SetItems({QStringLiteral("Fixo"), QStringLiteral("Projeção Dias")});
    AdrockRadioGroup1->SetItemIndex(1);
    AdrockRadioGroup1->OnClick = [this](QObject* s) { AdrockRadioGroup1Click(s); };
    Edit1->OnExit = [this](QObject* s) { Edit1Exit(s); };
    Edit1->OnChange = [this](QObject*) { mostraValorParcela(); };
    B_OK->OnClick = [this](QObject* s) { B_OKClick(s); };
}

void TF_GerarParcelasContasReceber::Prepara(double titulo, DateTime vencimentoOriginal, double valor)
{
    titulo_ = titulo;
    valor_ = valor;
    vencimento_ = vencimentoOriginal;
    v_new_sequencial = 0;
    Label3->setText(FormatDateTime(QStringLiteral("dd/mm/yyyy"), vencimentoOriginal));
    Edit1->SetText(QStringLiteral("2"));
    AdrockRadioGroup1->SetItemIndex(1);
    AdrockRadioGroup1Click(AdrockRadioGroup1);
    mostraValorParcela();
}

void TF_GerarParcelasContasReceber::mostraValorParcela()
{
    bool ok = false;
    const int n = Edit1->text().trimmed().toInt(&ok);
    const std::vector<Currency> partes = ok ? DivideValor(Currency::fromDouble(valor_), n) : std::vector<Currency>{};
    Label7->setText(partes.empty() ? QString() : FormatFloat(QStringLiteral("##,###,##0.00"), partes.front().toDouble()));
}

void TF_GerarParcelasContasReceber::AdrockRadioGroup1Click(QObject*)
{
    const bool fixo = AdrockRadioGroup1->ItemIndex() == 0;
    Label3->setVisible(fixo);
    Edit2->setVisible(!fixo);
}

void TF_GerarParcelasContasReceber::Edit1Exit(QObject*)
{
    if (Edit1->text().trimmed().isEmpty()) {
        ui::MessageDlg(QStringLiteral("Digite a quantidade de parcelas !"), ui::MsgDlgType::Error, ui::mbOK);
        Edit1->setFocus();
        return;
    }
    Label4->setVisible(true);
    mostraValorParcela();
}

void TF_GerarParcelasContasReceber::B_OKClick(QObject*)
{
    if (ui::MessageDlg(QStringLiteral("Confirma a criação das parcelas?"), ui::MsgDlgType::Information, ui::mbYesNo) != ui::mrYes)
        return;
    if (GravaTitulo)
        GravaTitulo();
    if (Edit1->text().trimmed().isEmpty()) {
        ui::MessageDlg(QStringLiteral("Digite a quantidade de parcelas !"), ui::MsgDlgType::Error, ui::mbOK);
        Edit1->setFocus();
        return;
    }
    PedidoParcelas pedido;
    pedido.titulo = titulo_;
    pedido.quantidade = StrToInt(Edit1->text().trimmed());
    pedido.intervalo = AdrockRadioGroup1->ItemIndex() == 0 ? IntervaloParcelas::Fixo : IntervaloParcelas::ProjecaoDias;
    pedido.dias = pedido.intervalo == IntervaloParcelas::ProjecaoDias ? StrToInt(Edit2->text().trimmed()) : 0;
    pedido.vencimentoBase = vencimento_;
    v_new_sequencial = 0;
    try {
        const std::vector<ParcelaGerada> geradas = GeraParcelas(pedido);
        if (!geradas.empty()) {
            v_new_sequencial = geradas.back().chave;
            v_numero_titulo = geradas.back().numero;
        }
    } catch (const ETituloRecusado& e) {
        ui::MessageDlg(e.Message(), e.Tipo, ui::mbOK);
        return;
    }
    ui::MessageDlg(QStringLiteral("Parcelas geradas com sucesso !"), ui::MsgDlgType::Warning, ui::mbOK);
    Edit1->setFocus();
}

} // namespace torka::receivables

#include "moc_U_GerarParcelasContasReceber.cpp"
