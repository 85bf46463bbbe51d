#include "finance/boletos/complementary/U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.h"
#include "ui_U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.h"

#include "core/U_TORKA.h"
#include "core/U_TORKA_Negocio.h"
#include "finance/boletos/generation/U_EdocImpressaoBoleto.h"
#include "finance/boletos/registration/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Containers.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/NumEdit.h"
#include "platform/ui/UiBinder.h"
#include "platform/values/Format.h"

namespace torka::boletos::complementar {

namespace {

const QString kGravar = QStringLiteral("&Gravar");
const QString kDesfazer = QStringLiteral("&Desfazer");

bool temBoletoArmazenado(double titulo)
{
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("SELECT 1 FROM TORKA_FIN.TITULO_RECEBER_BOLETO "
                                   "WHERE SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber"));
    q.ParamByName(QStringLiteral("sequencial_titulo_receber")).SetAsFloat(titulo);
    q.Open();
    return !q.Eof();
}

} // namespace

TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar(QWidget* owner)
    : reports::TF_Consult_Form5(owner),
      ui_(std::make_unique<Ui::TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar>())
{
    ui_->setupUi(this);
    txtCliente = ui_->txtCliente;
    edtTitulo = ui_->edtTitulo;
    edtContaContabil = ui_->edtContaContabil;
    txtDescricaoContaContabil = ui_->txtDescricaoContaContabil;
    edtEspecieCobranca = ui_->edtEspecieCobranca;
    txtDescricaoEspecieCobranca = ui_->txtDescricaoEspecieCobranca;
    edtBanco = ui_->edtBanco;
    txtDescricaoBanco = ui_->txtDescricaoBanco;
    edtContaCorrente = ui_->edtContaCorrente;
    txtDescricaoContaCorrente = ui_->txtDescricaoContaCorrente;
    edtDataVencimento = ui_->edtDataVencimento;
    cxRadioGroupValor = ui_->cxRadioGroupValor;
    txtValor = ui_->txtValor;
    ui::UiBinder(*this).Apply();
    cxRadioGroupValor->Values = {QStringLiteral("VA"), QStringLiteral("VT")};
    cxRadioGroupValor->SetItemIndex(1);   // "Atualizado"
    for (ui::NumEdit* e : {edtContaContabil, edtEspecieCobranca, edtBanco})
        e->SetDecimals(0);

    B_Gravar = ToolBar1->AddButton(QStringLiteral("B_Gravar"), kGravar, QStringLiteral("Gravar boleto complementar"), 65);
    ToolBar1->Arrange();
    B_Localiza->setVisible(false);
    B_Gravar->OnClick = [this](QObject* s) { B_GravarClick(s); };
    b_imprime->OnClick = [this](QObject* s) { b_imprimeClick(s); };
    cxRadioGroupValor->OnClick = [this](QObject* s) { cxRadioGroupValorClick(s); };
    OnShow = [this](QObject*) { FormShow(); };
}

TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::~TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar() = default;

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::FormShow()
{
    txtCliente->setText(Origem.Cliente);
    edtContaContabil->SetValue(Origem.CodigoEmpenho);
    txtDescricaoContaContabil->setText(Origem.DescricaoEmpenho);
    edtEspecieCobranca->SetValue(Origem.EspecieCobranca);
    txtDescricaoEspecieCobranca->setText(Origem.DescricaoEspecieCobranca);
    edtBanco->SetValue(Origem.Banco);
    txtDescricaoBanco->setText(Origem.NomeBanco);
    edtContaCorrente->setText(Origem.NumeroConta);
    txtDescricaoContaCorrente->setText(Origem.NomeConta);
    v_sequencial_conta_corrente = Origem.ContaCorrente;
    cxRadioGroupValorClick(nullptr);
    edtDataVencimento->SetDate(Variant(VencimentoProposto(Origem.Vencimento, DataServidor())));
    v_numero_titulo = ProporNumeroTitulo(Origem.Titulo);
    edtTitulo->setText(v_numero_titulo);
    mostraGerado(false);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::mostraGerado(bool gerado)
{
    B_Gravar->SetCaption(gerado ? kDesfazer : kGravar);
    b_detalhe->setEnabled(gerado);
    b_imprime->setEnabled(gerado);
    B_Gravar->setEnabled(true);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::cxRadioGroupValorClick(QObject*)
{
    const bool atualizado = cxRadioGroupValor->ItemIndex() == 1;
    txtValor->setText(FormatFloat(QStringLiteral("###,###,##0.00"), atualizado ? Origem.ValorAtualizado : Origem.ValorAberto));
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::B_GravarClick(QObject*)
{
    if (B_Gravar->Caption() == kGravar) {
        DadosComplementar d;
        d.Origem = Origem.Titulo.Sequencial;
        d.NumeroTitulo = edtTitulo->text();
        d.ContaContabil = edtContaContabil->Value();
        d.EspecieCobranca = edtEspecieCobranca->Value();
        d.Banco = edtBanco->Value();
        d.NumeroConta = edtContaCorrente->text().trimmed();
        d.ContaCorrente = v_sequencial_conta_corrente;
        const Variant vencimento = edtDataVencimento->Date();
        d.Vencimento = vencimento.isNull() ? DateTime() : vencimento.AsDateTime();
        d.OrigemProcesso = v_origem_processo;
        d.ValorAtualizado = cxRadioGroupValor->ItemIndex() == 1;
        gerado_ = GeraTituloComplementar(d);
        if (gerado_ != 0)
            mostraGerado(true);
        return;
    }
    if (DesfazTituloComplementar(Origem.Titulo.Sequencial)) {
        gerado_ = 0;
        mostraGerado(false);
    }
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::b_imprimeClick(QObject*)
{
    if (gerado_ == 0)
        return;
    if (temBoletoArmazenado(gerado_)) {
        geracao::TF_eDocImpressaoBoleto front;
        front.Empresa = Origem.Titulo.Empresa;
        front.ImprimeBoletoGerado(gerado_, true);
        return;
    }
    db::Query t(QStringLiteral("Data_Base"));
    t.SQL().SetText(QStringLiteral(
        "SELECT NVL(t.SEQ_CONTA_CORRESPONDENTE, t.SEQUENCIAL_CONTA_CORRENTE) CONTA, t.ID_ESPECIE_COBRANCA, c.NUMERO_CONTA "
        "FROM TORKA_FIN.TITULO_RECEBER t LEFT JOIN TORKA_FIN.CONTA_CORRENTE c "
        "ON c.SEQUENCIAL_CONTA_CORRENTE = NVL(t.SEQ_CONTA_CORRESPONDENTE, t.SEQUENCIAL_CONTA_CORRENTE) "
        "WHERE t.SEQUENCIAL_TITULO_RECEBER = :titulo"));
    t.ParamByName(QStringLiteral("titulo")).SetAsFloat(gerado_);
    t.Open();
    if (t.Eof())
        return;
    if (!VerificaHomologacaoBoleto(t.FieldByName(QStringLiteral("NUMERO_CONTA")).AsString(), true,
                                   t.FieldByName(QStringLiteral("CONTA")).AsFloat(),
                                   t.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA")).AsFloat()))
        return;
    auto* dialogo = new plugboleto::TF_Titulo_Receber_Novo_Detalhe_Boleto(this);
    dialogo->setSequencialTitulo(gerado_);
    dialogo->ShowModal();
    dialogo->Free();
}

} // namespace torka::boletos::complementar
