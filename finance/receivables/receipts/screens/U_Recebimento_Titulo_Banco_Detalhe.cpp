#include "finance/receivables/receipts/screens/U_Recebimento_Titulo_Banco_Detalhe.h"

#include "ui_U_Recebimento_Titulo_Banco_Detalhe.h"

#include "finance/receivables/receipts/Liquidacao.h"
#include "finance/receivables/receipts/Recebimento.h"
#include "finance/receivables/receipts/screens/PesquisasRecebimento.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Format.h"

#include <QPlainTextEdit>
#include <QRadioButton>

namespace torka::receivables::receipts {

namespace {

Currency valorDe(const ui::NumberEdit* e)
{
    const Variant v = e->Value();
    return v.isNull() ? Currency() : Currency::fromDouble(v.AsFloat()).roundTo(2);
}

void habilita(QWidget* w, bool sim)
{
    w->setEnabled(sim);
    QPalette p = w->palette();
    p.setColor(QPalette::Base, sim ? Qt::white : w->palette().color(QPalette::Button));
    w->setPalette(p);
}

} // namespace

TF_Recebimento_Titulo_Banco_Detalhe::TF_Recebimento_Titulo_Banco_Detalhe(double titulo, int empresa, bool dataEditavel,
                                                                         QWidget* owner)
    : forms::TFilter(owner), tela_(new Ui_TF_Recebimento_Titulo_Banco_Detalhe), empresa_(empresa)
{
    bool achou = false;
    for (const LinhaRecebimento& l : work::Linhas())
        if (l.titulo == titulo) {
            linha_ = l;
            achou = true;
        }
    if (!achou)
        throw Exception(QStringLiteral("O título %1 não está na liquidação.").arg(titulo, 0, 'f', 0));
    proposta_ = linha_;
    monta(dataEditavel);
}

TF_Recebimento_Titulo_Banco_Detalhe::TF_Recebimento_Titulo_Banco_Detalhe(const LinhaRecebimento& recebimento,
                                                                         int empresa, QWidget* owner)
    : forms::TFilter(owner), tela_(new Ui_TF_Recebimento_Titulo_Banco_Detalhe), linha_(recebimento),
      empresa_(empresa), somenteContas_(true)
{
    monta(false);
}

void TF_Recebimento_Titulo_Banco_Detalhe::monta(bool dataEditavel)
{
    tela_->setupUi(this);
    setObjectName(QStringLiteral("F_Recebimento_Titulo_Banco_Detalhe"));
    ui::UiBinder(*this).Apply();
    Radio_Bruto = tela_->Radio_Bruto;
    Radio_Liquido = tela_->Radio_Liquido;
    DBEdit1 = tela_->DBEdit1;
    DBEdit6 = tela_->DBEdit6;
    Valores[0] = tela_->DBEdit7;
    Valores[1] = tela_->DBEdit8;
    Valores[2] = tela_->DBEdit9;
    Valores[3] = tela_->DBEdit10;
    Contas[0] = tela_->DBEdit11;
    Contas[1] = tela_->DBEdit12;
    Contas[2] = tela_->DBEdit13;
    Contas[3] = tela_->DBEdit14;
    NomesConta[0] = tela_->Label22;
    NomesConta[1] = tela_->Label1;
    NomesConta[2] = tela_->Label2;
    NomesConta[3] = tela_->Label3;
    AdrockDBDateTimeEdit1 = tela_->AdrockDBDateTimeEdit1;
    DBMemo1 = tela_->DBMemo1;
    for (ui::NumberEdit* e : {DBEdit1, DBEdit6, Valores[0], Valores[1], Valores[2], Valores[3]})
        e->SetDisplayFormat(QStringLiteral(",0.00"));

    tela_->DBText1->setText(linha_.codigoEspecie);
    tela_->DBText2->setText(linha_.numeroTitulo);
    // The title's due date, value and open value, as the database holds them.
    {
        Comando c(QStringLiteral("SELECT DATA_VENCIMENTO, VALOR, TORKA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(SEQUENCIAL_TITULO_RECEBER) "
                                 "VALOR_ABERTO FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"));
        db::Query& q = c.numero(QStringLiteral("TITULO"), linha_.titulo).abre();
        if (!q.IsEmpty()) {
            const db::Field& vencimento = q.FieldByName(QStringLiteral("DATA_VENCIMENTO"));
            tela_->DBText3->setText(vencimento.IsNull() ? QString()
                                                        : FormatDateTime(QStringLiteral("dd/mm/yyyy"), vencimento.AsDateTime()));
            tela_->DBText4->setText(FormatFloat(QStringLiteral(",0.00"), q.FieldByName(QStringLiteral("VALOR")).AsFloat()));
            tela_->DBText5->setText(FormatFloat(QStringLiteral(",0.00"), q.FieldByName(QStringLiteral("VALOR_ABERTO")).AsFloat()));
        }
    }
    habilita(AdrockDBDateTimeEdit1, dataEditavel);
    // The slots the company's parameters let the user change; without parameters none.
    const auto parametros = LeParametros(empresa_);
    ui::SpeedButton* const pesquisas[4] = {tela_->b_ca1, tela_->b_ca2, tela_->b_cd1, tela_->b_cd2};
    for (int i = 0; i < 4; ++i) {
        habilita(Valores[i], !somenteContas_ && parametros && parametros->permiteValor[i]);
        habilita(Contas[i], parametros && parametros->permiteConta[i]);
        pesquisas[i]->setEnabled(parametros && parametros->permiteConta[i]);
        LigaPesquisa(pesquisas[i], Contas[i], PesquisaRecebimento::ContaContabil, [this] { return empresa_; },
                     [this] { Atualiza_Valor(); });
    }
    mostra();
    Verifica_Opcao();
    if (somenteContas_) {
        for (QWidget* w : std::initializer_list<QWidget*>{DBEdit1, DBEdit6, Radio_Bruto, Radio_Liquido, DBMemo1})
            habilita(w, false);
    }

    for (ui::NumberEdit* e : {DBEdit1, DBEdit6, Valores[0], Valores[1], Valores[2], Valores[3]})
        e->OnExit = [this](QObject*) { Atualiza_Valor(); };
    for (ui::Edit* e : Contas)
        e->OnExit = [this](QObject*) { Atualiza_Valor(); };
    ui::ConnectHandler(Radio_Bruto, &QRadioButton::toggled, this, [this] { Verifica_Opcao(); });
    B_OK->OnClick = [this](QObject*) { B_GravaClick(); };
    B_Cancela->OnClick = [this](QObject*) {
        Tag = 0;
        SetModalResult(ui::mrCancel);
        if (!IsModal())
            Close();
    };
}

TF_Recebimento_Titulo_Banco_Detalhe::~TF_Recebimento_Titulo_Banco_Detalhe() { delete tela_; }

void TF_Recebimento_Titulo_Banco_Detalhe::mostra()
{
    DBEdit1->SetValue(Variant(linha_.bruto.toDouble()));
    DBEdit6->SetValue(Variant(linha_.liquido.toDouble()));
    for (int i = 0; i < 4; ++i) {
        Valores[i]->SetValue(Variant(linha_.valores[i].toDouble()));
        const auto [codigo, nome] = CodigoDaConta(linha_.contas[i]);
        if (!Contas[i]->hasFocus())
            Contas[i]->setText(codigo);
        NomesConta[i]->setText(nome);
    }
    AdrockDBDateTimeEdit1->SetDate(Variant(linha_.data));
    if (DBMemo1->toPlainText() != linha_.observacao)
        DBMemo1->setPlainText(linha_.observacao);
}

void TF_Recebimento_Titulo_Banco_Detalhe::leTela()
{
    linha_.bruto = valorDe(DBEdit1);
    linha_.liquido = valorDe(DBEdit6);
    for (int i = 0; i < 4; ++i) {
        linha_.valores[i] = valorDe(Valores[i]);
        linha_.contas[i] = ContaPorCodigo(Contas[i]->text(), empresa_);
    }
    const Variant data = AdrockDBDateTimeEdit1->Date();
    if (!data.isNull())
        linha_.data = data.AsDateTime();
    linha_.observacao = DBMemo1->toPlainText();
}

void TF_Recebimento_Titulo_Banco_Detalhe::Atualiza_Valor()
{
    const LinhaRecebimento antes = linha_;
    leTela();
    if (!somenteContas_) {
        const bool bruto = Radio_Bruto->isChecked();
        // A part typed (or another day) takes its own share of the fine, the interest and
        // the discounts, worked by the receipts' one rule; a slot the user typed keeps the
        // user's amount.
        const bool outraParte = bruto ? linha_.bruto != antes.bruto : linha_.liquido != antes.liquido;
        if (outraParte || linha_.data.toQDate() != antes.data.toQDate()) {
            const ParteRecebida parte{bruto ? ParteRecebida::Bruto : ParteRecebida::Liquido,
                                      bruto ? linha_.bruto : linha_.liquido};
            if (auto refeita = RecalculaParte(linha_, empresa_, parte)) {
                for (int i = 0; i < 4; ++i)
                    if (linha_.valores[i] != proposta_.valores[i])
                        refeita->valores[i] = linha_.valores[i];
                proposta_ = *refeita;
                for (int i = 0; i < 4; ++i)
                    linha_.valores[i] = refeita->valores[i];
                if (bruto)
                    linha_.bruto = refeita->bruto;
            }
        }
        AtualizaValor(linha_, bruto);
    }
    mostra();
}

void TF_Recebimento_Titulo_Banco_Detalhe::Verifica_Opcao()
{
    if (somenteContas_)
        return;
    const bool bruto = Radio_Bruto->isChecked();
    habilita(DBEdit1, bruto);
    habilita(DBEdit6, !bruto);
}

bool TF_Recebimento_Titulo_Banco_Detalhe::B_GravaClick()
{
    Atualiza_Valor();
    const QString falta = FaltaConta(linha_);
    if (!falta.isEmpty()) {
        ui::MessageDlg(falta, ui::MsgDlgType::Error, ui::mbOK);
        return false;
    }
    if (!somenteContas_)
        work::Altera(linha_);
    Tag = 1;
    SetModalResult(ui::mrOk);
    if (!IsModal())
        Close();
    return true;
}

} // namespace torka::receivables::receipts

#include "moc_U_Recebimento_Titulo_Banco_Detalhe.cpp"
