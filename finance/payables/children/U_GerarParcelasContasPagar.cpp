#include "finance/payables/children/U_GerarParcelasContasPagar.h"

#include "core/forms/C_PesquisaGlobal2.h"
#include "finance/payables/children/ConsultaSql.h"
#include "finance/payables/titles/TituloPagarDataset.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Format.h"
#include "ui_U_GerarParcelasContasPagar.h"

namespace torka::payables {

TF_GerarParcelasContasPagar::TF_GerarParcelasContasPagar(QWidget* owner, TituloPagarDataset& titulos)
    : TF_Single_Form(owner), tela(std::make_unique<Ui::TF_GerarParcelasContasPagar>()), titulos_(titulos)
{
    tela->setupUi(this);
    setObjectName(QStringLiteral("F_GerarParcelasContasPagar"));
    SetCaption(QStringLiteral("Gerar Parcelas Contas Pagar"));
    ui::UiBinder(*this).Apply();
    B_OK = tela->B_OK;
    tela->AdrockRadioGroup1->SetItemIndex(2);
    tela->cxRadioGroup1->SetItemIndex(0);
    for (ui::Edit* e : {tela->Edit1, tela->Edit2, tela->edtDiaFixo, tela->EditEmpresaLocal})
        e->SetNumbersOnly(true);
    tela->AdrockRadioGroup1->OnClick = [this](QObject*) { AdrockRadioGroup1Click(); };
    tela->cxRadioGroup1->OnClick = [this](QObject*) { cxRadioGroup1Click(); };
    tela->EditEmpresaLocal->OnExit = [this](QObject*) { EditEmpresaLocalExit(); };
    ExecutaPesquisa = [this](const forms::PedidoPesquisa& pedido) {
        forms::TF_PesquisaGlobal2 dialogo(this);
        return dialogo.Open(pedido);
    };
    tela->B_Local->OnClick = [this](QObject*) { B_LocalClick(); };
    tela->EditEmpresaLocal->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3)
            tela->B_Local->Click();
    };
    tela->Edit1->OnExit = [this](QObject*) { Edit1Exit(); };
    B_OK->OnClick = [this](QObject*) { B_OKClick(); };
    auto baseShow = OnShow;
    OnShow = [this, baseShow](QObject* s) {
        if (baseShow) baseShow(s);
        FormShowParcelas(s);
    };
}

TF_GerarParcelasContasPagar::~TF_GerarParcelasContasPagar() = default;

void TF_GerarParcelasContasPagar::FormShowParcelas(QObject*)
{
    bool ok = false;
    const int n = tela->Edit1->Text().trimmed().toInt(&ok);
    if (ok)
        tela->Edit1->SetText(FormatFloat(QStringLiteral("####"), n));
    v_new_sequencial = 0;
    tela->cxRadioGroup1->SetItemIndex(0);
    tela->Panel2->setVisible(false);
    // The day field starts on the start date's day, which is the day "Dia Fixo" then keeps.
    const Variant inicio = tela->cxDateEdit1->Date();
    if (tela->edtDiaFixo->Text().trimmed().isEmpty() && !inicio.isNull())
        tela->edtDiaFixo->SetText(QString::number(inicio.AsDateTime().toQDate().day()));
    AdrockRadioGroup1Click();
}

void TF_GerarParcelasContasPagar::AdrockRadioGroup1Click()
{
    const int modo = tela->AdrockRadioGroup1->ItemIndex();
    if (modo == 0)
        tela->cxDateEdit1->SetDate(titulos_.Q_TituloPagar.FieldValues(QStringLiteral("DATA_VENCIMENTO_ORIGINAL")));
    tela->Edit2->setVisible(modo == 2);
    tela->Label3->setVisible(modo == 2);
    tela->edtDiaFixo->setVisible(modo == 1);
    tela->Label9->setVisible(modo == 1);
}

void TF_GerarParcelasContasPagar::cxRadioGroup1Click()
{
    const bool previsao = tela->cxRadioGroup1->ItemIndex() == 1;
    const bool jaVisivel = tela->Panel2->isVisibleTo(this);
    tela->Panel2->setVisible(previsao);
    if (!previsao || jaVisivel)
        return;
    const db::Query& t = titulos_.Q_TituloPagar;
    tela->EditEmpresaLocal->SetText(t.FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL")).AsString());
    tela->Label10->setText(t.FieldByName(QStringLiteral("RAZAO_SOCIAL_LOCAL")).AsString());
    tela->cxDateEdit2->SetDate(t.FieldValues(QStringLiteral("DATA_EMISSAO")));
}

void TF_GerarParcelasContasPagar::B_LocalClick()
{
    tela->EditEmpresaLocal->setFocus();
    const Variant escolhido = ExecutaPesquisa(
        {.SQL = QStringLiteral("select /*PRG#6123*/ codigo_empresa \"Código Empresa\", razao_social \"Razão Social\" from "
                               "torka_fis.empresa where codigo_empresa in (select * from torka.empresas_permitidas)"),
         .ResultField = 1, .DefaultField = 2, .DefaultOperator = 1, .Style = forms::pgWordSearch});
    if (escolhido.isNull())
        return;
    tela->EditEmpresaLocal->SetText(escolhido.AsString());
    EditEmpresaLocalExit();
}

void TF_GerarParcelasContasPagar::EditEmpresaLocalExit()
{
    const QString codigo = tela->EditEmpresaLocal->Text().trimmed();
    if (codigo.isEmpty())
        return;
    tela->Label10->setText(ValorSql(QStringLiteral("SELECT RAZAO_SOCIAL FROM TORKA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E"),
                                    {{"E", StrToInt(codigo)}})
                               .AsString());
}

void TF_GerarParcelasContasPagar::Edit1Exit()
{
    if (tela->Edit1->Text().trimmed().isEmpty()) {
        ui::MessageDlg(QStringLiteral("Digite a quantidade de parcelas !"), ui::MsgDlgType::Error, ui::mbOK);
        tela->Edit1->setFocus();
        Abort();
    }
    tela->Label4->setVisible(true);
}

void TF_GerarParcelasContasPagar::B_OKClick()
{
    if (tela->Edit1->Text().trimmed().isEmpty()) {
        ui::MessageDlg(QStringLiteral("Digite a quantidade de parcelas !"), ui::MsgDlgType::Error, ui::mbOK);
        tela->Edit1->setFocus();
        return;
    }
    const int quantidade = StrToInt(tela->Edit1->Text().trimmed());
    if (ui::MessageDlg(QStringLiteral("Confirma a criação das parcelas?"), ui::MsgDlgType::Confirmation, ui::mbYesNo) != ui::mrYes) {
        tela->Edit1->setFocus();
        return;
    }
    if (GravaTitulo)
        GravaTitulo();
    const db::Query& t = titulos_.Q_TituloPagar;
    PedidoParcelas pedido;
    pedido.titulo = t.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).AsFloat();
    pedido.quantidade = quantidade;
    pedido.prazo = static_cast<PrazoParcelas>(tela->AdrockRadioGroup1->ItemIndex());
    const Variant inicio = tela->cxDateEdit1->Date();
    pedido.inicio = inicio.isNull() ? QDate() : inicio.AsDateTime().toQDate();
    pedido.dias = tela->Edit2->Text().trimmed().isEmpty() ? 0 : StrToInt(tela->Edit2->Text().trimmed());
    pedido.diaFixo = tela->edtDiaFixo->Text().trimmed().isEmpty() ? 0 : StrToInt(tela->edtDiaFixo->Text().trimmed());
    pedido.previsao = tela->cxRadioGroup1->ItemIndex() == 1;
    if (pedido.previsao) {
        const QString local = tela->EditEmpresaLocal->Text().trimmed();
        if (!local.isEmpty())
            pedido.empresaLocal = StrToInt(local);
        const Variant emissao = tela->cxDateEdit2->Date();
        if (!emissao.isNull())
            pedido.emissao = emissao.AsDateTime().toQDate();
    }
    pedido.verificaRateio = VerificaRateio;
    titulosDaUltimaGeracao.clear();
    std::vector<ParcelaGerada> geradas;
    try {
        geradas = GeraParcelas(pedido);
    } catch (...) {
        v_new_sequencial = 0;
        throw;
    }
    titulosDaUltimaGeracao.push_back(pedido.titulo);
    for (const ParcelaGerada& p : geradas)
        titulosDaUltimaGeracao.push_back(p.chave);
    if (!geradas.empty()) {
        v_new_sequencial = geradas.back().chave;
        v_numero_titulo = geradas.back().numero;
        tela->Label7->setText(FormatFloat(QStringLiteral("##,###,##0.00"), geradas.back().valor));
    }
    ui::MessageDlg(QStringLiteral("Parcelas geradas com sucesso !"), ui::MsgDlgType::Information, ui::mbOK);
    tela->Edit1->setFocus();
}

} // namespace torka::payables

#include "moc_U_GerarParcelasContasPagar.cpp"
