#include "finance/receivables/receipts/screens/U_Recebimento_Titulo_Banco.h"

#include "ui_U_Recebimento_Titulo_Banco.h"

#include "core/U_TORKA.h"
#include "finance/receivables/receipts/Liquidacao.h"
#include "finance/receivables/receipts/RecebimentoBanco.h"
#include "finance/receivables/receipts/screens/PesquisasRecebimento.h"
#include "finance/receivables/receipts/screens/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Format.h"

namespace torka::receivables::receipts {

namespace {

const char* const kSqlTitulos = R"SQL(SELECT W.*, S.CODIGO_ESPECIE, T.NUMERO_TITULO, T.CODIGO_EMPRESA,
       NVL(W.ACRESCIMO1, 0) + NVL(W.ACRESCIMO2, 0) ACRESCIMOS, NVL(W.DESCONTO1, 0) + NVL(W.DESCONTO2, 0) DESCONTOS
  FROM WORK_RECEBIMENTO W, TORKA_FIN.TITULO_RECEBER T, TORKA_FIN.ESPECIE_TITULO S
 WHERE T.SEQUENCIAL_TITULO_RECEBER = W.SEQUENCIAL_TITULO_RECEBER
   AND T.SEQUENCIAL_ESPECIE_TITULO = S.SEQUENCIAL_ESPECIE_TITULO(+)
 ORDER BY W.SEQUENCIAL_TITULO_RECEBER)SQL";

void somenteLeitura(ui::Edit* e, bool somente)
{
    e->setReadOnly(somente);
    QPalette p = e->palette();
    p.setColor(QPalette::Base, somente ? e->palette().color(QPalette::Button) : Qt::white);
    e->setPalette(p);
}

} // namespace

TF_Recebimento_Titulo_Banco::TF_Recebimento_Titulo_Banco(int tipoBaixa, int empresaLocal, const QDate& dataBase,
                                                         QWidget* owner)
    : forms::TFilter(owner), tela_(new Ui_TF_Recebimento_Titulo_Banco), tipoBaixa_(tipoBaixa), empresaLocal_(empresaLocal)
{
    tela_->setupUi(this);
    setObjectName(QStringLiteral("F_Recebimento_Titulo_Banco"));
    DS_Recebimento_Titulo.SetDataSet(&Q_Recebimento_Titulo);
    ui::UiBinder(*this).DataSource(QStringLiteral("DS_Recebimento_Titulo"), &DS_Recebimento_Titulo).Apply();
    Edit3 = tela_->Edit3;
    Edit5 = tela_->Edit5;
    Label14 = tela_->Label14;
    Edit6 = tela_->Edit6;
    Edit7 = tela_->Edit7;
    DateEdit1 = tela_->DateEdit1;
    Label9 = tela_->Label9;
    Label12 = tela_->Label12;
    Label13 = tela_->Label13;
    DBGrid1 = tela_->DBGrid1;
    b_exclui = tela_->b_exclui;
    b_modifica = tela_->b_modifica;
    Edit5->SetNumbersOnly(true);

    Q_Recebimento_Titulo.SQL().SetText(QString::fromUtf8(kSqlTitulos));
    Q_Recebimento_Titulo.AfterOpen = [](db::Dataset& d) {
        for (const char* f : {"VALOR_BRUTO", "VALOR_LIQUIDO", "ACRESCIMOS", "DESCONTOS"})
            if (db::Field* campo = d.FindField(QString::fromLatin1(f)))
                campo->SetDisplayFormat(QStringLiteral("##,###,##0.00"));
    };
    reabreTitulos();

    // The opener's proposals: the base date, the document, the company's receipt history.
    DateEdit1->SetDate(Variant(DateTime::fromQDate(dataBase)));
    const int quantos = Q_Recebimento_Titulo.RecordCount();
    Edit7->setText(quantos == 1 ? Q_Recebimento_Titulo.FieldByName(QStringLiteral("NUMERO_TITULO")).AsString()
                                : QStringLiteral("DIVERSOS"));
    // The company's receipt history and currency.
    {
        Comando c(QStringLiteral("SELECT E.CODIGO_HISTORICO_RECEBIMENTO CODIGO_HISTORICO, I.CODIGO_INDICE, I.DESCRICAO "
                                 "FROM TORKA_FIN.INDICE I, TORKA_FIS.EMPRESA E WHERE I.CODIGO_INDICE = E.CODIGO_INDICE "
                                 "AND E.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
        db::Query& q = c.numero(QStringLiteral("CODIGO_EMPRESA"), empresaLocal).abre();
        const Variant historico = q.IsEmpty() ? Variant() : q.FieldValues(QStringLiteral("CODIGO_HISTORICO"));
        Edit5->setText(historico.isNull() ? QString() : historico.AsString());
        Label14->setText(q.IsEmpty() ? QString() : q.FieldValues(QStringLiteral("DESCRICAO")).AsString());
    }
    // The movement key taken first is the proposed document.
    chaveAntecipada_ = ChaveAntecipada();
    if (chaveAntecipada_)
        Edit7->setText(QString::number(*chaveAntecipada_, 'f', 0));
    // The write-off type's account and history, and whether they may be changed.
    const PadroesBanco padroes = LePadroesBanco(tipoBaixa_);
    Edit3->setText(padroes.conta);
    somenteLeitura(Edit3, !padroes.alteraConta);
    tela_->b_conta->setEnabled(padroes.alteraConta);
    // The type's history replaces the company's, also when the type has none.
    Edit5->setText(padroes.historico);
    somenteLeitura(Edit5, !padroes.alteraHistorico);
    tela_->b_historico->setEnabled(padroes.alteraHistorico);
    Edit3Exit(false);
    Edit5Exit(false);

    Edit3->OnExit = [this](QObject*) { Edit3Exit(true); };
    Edit5->OnExit = [this](QObject*) { Edit5Exit(true); };
    b_exclui->OnClick = [this](QObject*) { b_excluiClick(); };
    b_modifica->OnClick = [this](QObject*) { b_modificaClick(); };
    DBGrid1->OnDblClick = [this](QObject*) { b_modificaClick(); };
    B_OK->OnClick = [this](QObject*) { B_OKClick(); };
    const auto busca = [this](ui::Edit* campo, PesquisaRecebimento qual, std::function<void()> saida) {
        campo->setFocus();
        const Variant escolhido = Pesquisa(this, qual, tipoBaixa_);
        if (escolhido.isNull())
            return;
        campo->setText(escolhido.AsString());
        if (saida)
            saida();
    };
    tela_->b_conta->OnClick = [=, this](QObject*) { busca(Edit3, PesquisaRecebimento::Conta, [this] { Edit3Exit(true); }); };
    tela_->b_historico->OnClick = [=, this](QObject*) {
        busca(Edit5, PesquisaRecebimento::Historico, [this] { Edit5Exit(true); });
    };
    tela_->b_especie->OnClick = [=, this](QObject*) { busca(Edit6, PesquisaRecebimento::Especie, {}); };
}

TF_Recebimento_Titulo_Banco::~TF_Recebimento_Titulo_Banco() { delete tela_; }

void TF_Recebimento_Titulo_Banco::reabreTitulos()
{
    Q_Recebimento_Titulo.Close();
    Q_Recebimento_Titulo.Open();
    Currency total;
    for (const LinhaRecebimento& l : work::Linhas())
        total += l.liquido;
    Label9->setText(FormatFloat(QStringLiteral("#,###,###,##0.00"), total.toDouble()));
}

bool TF_Recebimento_Titulo_Banco::Edit3Exit(bool mensagem)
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
    tela_->Label16->setText(conta->agencia);
    tela_->Label11->setText(conta->nomeAgencia);
    return true;
}

bool TF_Recebimento_Titulo_Banco::Edit5Exit(bool mensagem)
{
    const auto historico = LeHistorico(Edit5->text());
    if (!historico) {
        if (mensagem && Edit5->text().trimmed().isEmpty())
            ui::MessageDlg(QStringLiteral("Histórico Inexistente !"), ui::MsgDlgType::Error, ui::mbOK);
        Label13->setText(QStringLiteral("-"));
        return false;
    }
    Label13->setText(historico->descricao);
    Edit6->setText(historico->especie);
    somenteLeitura(Edit6, !historico->alteraEspecie);
    tela_->b_especie->setEnabled(historico->alteraEspecie);
    return true;
}

void TF_Recebimento_Titulo_Banco::b_excluiClick()
{
    if (Q_Recebimento_Titulo.IsEmpty())
        return;
    if (ui::MessageDlg(QStringLiteral("Deseja excluir registro?"), ui::MsgDlgType::Confirmation, ui::mbYesNo) != ui::mrYes)
        return;
    work::Exclui(Q_Recebimento_Titulo.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsFloat());
    reabreTitulos();
}

void TF_Recebimento_Titulo_Banco::b_modificaClick()
{
    if (Q_Recebimento_Titulo.IsEmpty())
        return;
    const double titulo = Q_Recebimento_Titulo.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsFloat();
    TF_Recebimento_Titulo_Banco_Detalhe editor(titulo, empresaLocal_, false, this);
    editor.ShowModal();
    reabreTitulos();
}

void TF_Recebimento_Titulo_Banco::B_OKClick()
{
    DadosRecebimentoBanco d;
    d.conta = Edit3->text();
    d.historico = Edit5->text();
    d.especie = Edit6->text();
    d.documento = Edit7->text();
    const Variant data = DateEdit1->Date();
    if (!data.isNull())
        d.data = data.AsDateTime().toQDate();
    d.chaveAntecipada = chaveAntecipada_;
    try {
        Q_Recebimento_Titulo.Close();
        Movimentos = ConfirmaRecebimentoBanco(d, tipoBaixa_, empresaLocal_);
    } catch (const ERecebimentoRecusado& e) {
        reabreTitulos();
        ui::MessageDlg(e.Message(), e.Tipo, ui::mbOK);
        return;
    }
    SetModalResult(ui::mrOk);
    if (!IsModal())
        Close();
}

} // namespace torka::receivables::receipts

#include "moc_U_Recebimento_Titulo_Banco.cpp"
