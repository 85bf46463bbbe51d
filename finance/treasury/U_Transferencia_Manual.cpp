/*
 * Runs the dialog that moves a value between the account given by SetDados and a counterpart typed
 * or searched here. Leaving a field or picking from a search resolves the code and fills its
 * labels; a change of account or direction also goes through AtualizaCambio, which compares the
 * two accounts' indices and shows or hides the rate. B_OKClick builds both sides again from the
 * same state, so SetDados has to come before it. ContaDialogo holds the counterpart's key, and
 * procuraConta_ tells whether the typed number still has to be resolved to one.
 */
#include "finance/treasury/U_Transferencia_Manual.h"
#include "finance/treasury/PesquisasTesouraria.h"

#include "ui_U_Transferencia_Manual.h"

#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Format.h"

namespace torka::treasury {

namespace {

// Returns the first column of the first row and ignores the rest. No row gives a null Variant,
// which edEmpresaExit takes as an unknown company and AtualizaCambio as a missing quotation.
Variant primeiro(const QString& sql, const std::vector<std::pair<QString, Variant>>& params)
{
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(sql);
    for (const auto& [nome, valor] : params)
        q.ParamByName(nome).SetValue(valor);
    q.Open();
    return q.IsEmpty() ? Variant() : q.Fields(0).Value();
}

} // namespace

TF_Transferencia_Manual::TF_Transferencia_Manual(QWidget* owner)
    : forms::TFilter(owner), tela_(new Ui_TF_Transferencia_Manual)
{
    tela_->setupUi(this);
    setObjectName(QStringLiteral("F_Transferencia_Manual"));
    ui::UiBinder(*this).Apply();
    RadioEnviarReceber = tela_->RadioEnviarReceber;
    RadioEnviarReceber->SetItems({QStringLiteral("Enviar Transferência"), QStringLiteral("Receber Transferência")});
    // Chosen before OnClick is assigned below, so AtualizaCambio cannot run while edtCambio and
    // the labels are still null.
    RadioEnviarReceber->SetItemIndex(0);
    edEmpresa = tela_->edEmpresa;
    edConta = tela_->edConta;
    edtCambio = tela_->edtCambio;
    // The quotation with its four decimals: the rate shown is the rate the transfer posts.
    edtCambio->SetDisplayFormat(QStringLiteral(",0.00##"));
    edHistorico = tela_->edHistorico;
    edDocumento = tela_->edDocumento;
    edComplemento = tela_->edComplemento;
    edComplemento->SetMaxLength(40);
    edValor = tela_->edValor;
    edValor->SetDisplayFormat(QStringLiteral(",0.00"));
    for (ui::Edit* e : {edEmpresa, edConta, edHistorico})
        e->SetNumbersOnly(true);
    L_NomeEmpresa = tela_->L_NomeEmpresa;
    L_NomeConta = tela_->L_NomeConta;
    L_Indice = tela_->L_Indice;
    L_Banco = tela_->L_Banco;
    L_Agencia = tela_->L_Agencia;
    L_DescricaoHistorico = tela_->L_DescricaoHistorico;
    B_OK->setToolTip(QStringLiteral("Realiza transferência"));
    B_Cancela->setToolTip(QStringLiteral("Cancela operação"));

    edEmpresa->OnExit = [this](QObject*) { edEmpresaExit(); };
    edConta->OnExit = [this](QObject*) { edContaExit(); };
    edHistorico->OnExit = [this](QObject*) { edHistoricoExit(); };
    // textEdited fires for typing but not for setText, so a number written by MostraContaDialogo
    // does not ask for another look-up. A new company also makes the account number need one.
    ui::ConnectHandler(edEmpresa, &QLineEdit::textEdited, this, [this] { procuraConta_ = true; });
    ui::ConnectHandler(edConta, &QLineEdit::textEdited, this, [this] { procuraConta_ = true; });
    RadioEnviarReceber->OnClick = [this](QObject*) { AtualizaCambio(); };
    tela_->b_Empresa->OnClick = [this](QObject*) { b_EmpresaClick(); };
    tela_->b_conta->OnClick = [this](QObject*) { b_contaClick(); };
    tela_->b_historico->OnClick = [this](QObject*) { b_historicoClick(); };
    const std::pair<ui::Edit*, ui::SpeedButton*> pesquisas[] = {
        {edEmpresa, tela_->b_Empresa}, {edConta, tela_->b_conta}, {edHistorico, tela_->b_historico}};
    for (const auto& [edit, botao] : pesquisas) {
        // The handler outlives the local array, so it keeps its own copy of the pointer.
        ui::SpeedButton* b = botao;
        edit->OnKeyDown = [b](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && b->isEnabled())
                b->Click();
        };
    }
    B_OK->OnClick = [this](QObject*) { B_OKClick(); };
}

// Frees only the Ui structure; the widgets are children of the form and Qt deletes them.
TF_Transferencia_Manual::~TF_Transferencia_Manual() { delete tela_; }

// Anything but item 1 counts as sending, so a group with no item chosen sends too.
bool TF_Transferencia_Manual::Enviar() const { return RadioEnviarReceber->ItemIndex() != 1; }

void TF_Transferencia_Manual::SetDados(const QString& numeroConta, double conta, double empresa, DateTime dia)
{
    dia_ = dia;
    tela_->L_DataCambio->setText(QStringLiteral("Câmbio de ") + FormatDateTime(QStringLiteral("dd/mm/yyyy"), dia));
    numeroLista_ = numeroConta;
    contaLista_ = conta;
    empresaLista_ = empresa;
    // What edConta holds counts as resolved until the user edits it, so just leaving the field
    // starts no search.
    procuraConta_ = false;
    AtualizaCambio();
}

LadoTransferencia TF_Transferencia_Manual::LadoLista() const
{
    return {empresaLista_, numeroLista_.toDouble(), contaLista_,
            IndiceDaConta(QStringLiteral("Data_Base"), numeroLista_, empresaLista_, contaLista_)};
}

// Company and number come from the edits, but the key comes from ContaDialogo; they describe the
// same account only once edContaExit or the search has dealt with the typed number.
LadoTransferencia TF_Transferencia_Manual::LadoDialogo() const
{
    const double empresa = edEmpresa->text().toDouble();
    return {empresa, edConta->text().toDouble(), ContaDialogo,
            IndiceDaConta(QStringLiteral("Data_Base"), edConta->text(), empresa, ContaDialogo)};
}

// isVisibleTo ignores whether the form itself is on screen; isVisible would answer false before
// the form is shown.
bool TF_Transferencia_Manual::CambioVisivel() const { return edtCambio->isVisibleTo(this); }

void TF_Transferencia_Manual::AtualizaCambio()
{
    const LadoTransferencia origem = Enviar() ? LadoLista() : LadoDialogo();
    const LadoTransferencia destino = Enviar() ? LadoDialogo() : LadoLista();
    // Both indices must be known and must differ as Variants and as numbers, so two Variants that
    // hold the same number in different forms count as one currency.
    const bool mostra = !origem.Indice.isNull() && !destino.Indice.isNull() && origem.Indice != destino.Indice
                        && origem.Indice.AsFloat() != destino.Indice.AsFloat();
    for (QWidget* w : std::initializer_list<QWidget*>{L_Indice, tela_->L_DataCambio, edtCambio})
        w->setVisible(mostra);
    if (!mostra) {
        L_Indice->clear();
        edtCambio->SetValue(0.0);
        return;
    }
    // The rate belongs to the destination: with index 1 on the list's account and 2 on the
    // counterpart, sending shows index 2 and receiving shows index 1.
    L_Indice->setText(primeiro(QStringLiteral("SELECT DESCRICAO FROM TORKA_FIN.INDICE WHERE CODIGO_INDICE = :INDICE"),
                               {{QStringLiteral("INDICE"), destino.Indice}}).AsString());
    const Variant cotacao = primeiro(QStringLiteral("SELECT TORKA_FIN.VALOR_INDICE(:INDICE, :DIA) FROM DUAL"),
                                     {{QStringLiteral("INDICE"), destino.Indice}, {QStringLiteral("DIA"), Variant(dia_)}});
    // A day without a quotation starts at 1.0. Each refresh replaces the rate, so a correction
    // typed by the user is lost when the direction or the account changes afterwards.
    edtCambio->SetValue(cotacao.isNull() ? 1.0 : cotacao.AsFloat());
}

// An empty code is accepted and leaves the name as "-"; a code that is unknown or not permitted
// brings the focus back and aborts.
void TF_Transferencia_Manual::edEmpresaExit()
{
    L_NomeEmpresa->setText(QStringLiteral("-"));
    if (edEmpresa->text().trimmed().isEmpty())
        return;
    // Only the companies the user may work in are offered as counterpart.
    const Variant nome = primeiro(QStringLiteral("SELECT RAZAO_SOCIAL FROM TORKA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :EMPRESA "
                                                 "AND CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM TORKA.EMPRESAS_PERMITIDAS)"),
                                  {{QStringLiteral("EMPRESA"), Variant(edEmpresa->text().toDouble())}});
    if (nome.isNull()) {
        ui::MessageDlg(QStringLiteral("Código Empresa Inexistente! "), ui::MsgDlgType::Error, ui::mbOK);
        edEmpresa->setFocus();
        throw EAbort();
    }
    L_NomeEmpresa->setText(nome.AsString());
}

void TF_Transferencia_Manual::edContaExit()
{
    if (!procuraConta_)
        return;
    // Dropped before the query because the message box and focus changes below can make the field
    // lose focus again, which would repeat the search.
    procuraConta_ = false;
    // Forgets the former counterpart first, so a number that is not found leaves 0, meaning none
    // chosen.
    ContaDialogo = 0;
    for (ui::Label* l : {L_NomeConta, L_Banco, L_Agencia})
        l->setText(QStringLiteral("-"));
    const QString numero = edConta->text().trimmed();
    if (numero.isEmpty()) {
        AtualizaCambio();
        return;
    }
    db::Query q(QStringLiteral("Data_Base"));
    // The inner join means that an account without its agency row is not found here, while a
    // missing bank row does not exclude it. Only the key is used from the result;
    // MostraContaDialogo reads the texts again.
    q.SQL().SetText(QStringLiteral(
        "SELECT C.SEQUENCIAL_CONTA_CORRENTE, C.NOME_CONTA, B.CODIGO_BANCO || ' - ' || B.NOME BANCO, "
        "A.CODIGO_AGENCIA || ' - ' || A.NOME AGENCIA, C.ATIVA FROM TORKA_FIN.CONTA_CORRENTE C "
        "JOIN TORKA_FIN.AGENCIA A ON A.CODIGO_BANCO = C.CODIGO_BANCO AND A.CODIGO_AGENCIA = C.CODIGO_AGENCIA "
        "LEFT JOIN TORKA_FIN.BANCO B ON B.CODIGO_BANCO = C.CODIGO_BANCO "
        "WHERE C.NUMERO_CONTA = :NUMERO AND C.CODIGO_EMPRESA = :EMPRESA"));
    q.ParamByName(QStringLiteral("NUMERO")).SetAsString(numero);
    q.ParamByName(QStringLiteral("EMPRESA")).SetAsFloat(edEmpresa->text().toDouble());
    q.Open();
    if (q.IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Conta não encontrada! Por favor, verifique!"), ui::MsgDlgType::Error, ui::mbOK);
        edConta->setFocus();
        throw EAbort();
    }
    if (q.RecordCount() > 1) {
        // The number is in several agencies of the company: the user picks one of them.
        b_contaClick(numero);
        return;
    }
    MostraContaDialogo(q.Fields(0).AsFloat());
}

// Makes the key the counterpart and fills number and labels from it, so a typed number and a
// search result end in the same state. The exchange row is refreshed last, because LadoDialogo
// reads edConta and ContaDialogo.
void TF_Transferencia_Manual::MostraContaDialogo(double conta)
{
    ContaDialogo = conta;
    for (ui::Label* l : {L_NomeConta, L_Banco, L_Agencia})
        l->setText(QStringLiteral("-"));
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral(
        "SELECT C.NUMERO_CONTA, C.NOME_CONTA, B.CODIGO_BANCO || ' - ' || B.NOME BANCO, "
        "A.CODIGO_AGENCIA || ' - ' || A.NOME AGENCIA, C.ATIVA FROM TORKA_FIN.CONTA_CORRENTE C "
        "LEFT JOIN TORKA_FIN.AGENCIA A ON A.CODIGO_BANCO = C.CODIGO_BANCO AND A.CODIGO_AGENCIA = C.CODIGO_AGENCIA "
        "LEFT JOIN TORKA_FIN.BANCO B ON B.CODIGO_BANCO = C.CODIGO_BANCO WHERE C.SEQUENCIAL_CONTA_CORRENTE = :CONTA"));
    q.ParamByName(QStringLiteral("CONTA")).SetAsFloat(conta);
    q.Open();
    if (!q.IsEmpty() && q.Fields(4).AsString() == QLatin1String("S")) {
        edConta->setText(q.Fields(0).AsString());
        L_NomeConta->setText(q.Fields(1).AsString());
        L_Banco->setText(q.Fields(2).AsString());
        L_Agencia->setText(q.Fields(3).AsString());
    }
    AtualizaCambio();
}

void TF_Transferencia_Manual::b_EmpresaClick()
{
    const Variant codigo = PesquisaEmpresaPermitida(this);
    if (codigo.isNull())
        return;
    edEmpresa->setText(codigo.AsString());
    // setText does not raise the flag, so it is set by hand: the account number has to be looked
    // up again within the new company.
    procuraConta_ = true;
    edEmpresaExit();
}

void TF_Transferencia_Manual::b_contaClick(const QString& numeroRepetido)
{
    edConta->setFocus();
    const Variant chave = PesquisaContaCorrente(this, edEmpresa->text().toDouble(), numeroRepetido);
    // The search settles the account. With the flag still up, leaving the field would look up a
    // repeated number again and reopen the search.
    procuraConta_ = false;
    // Closing the search without a choice also discards the account chosen earlier.
    if (chave.isNull()) {
        edConta->clear();
        ContaDialogo = 0;
        for (ui::Label* l : {L_NomeConta, L_Banco, L_Agencia})
            l->setText(QStringLiteral("-"));
        AtualizaCambio();
        return;
    }
    MostraContaDialogo(chave.AsFloat());
}

void TF_Transferencia_Manual::b_historicoClick()
{
    const Variant codigo = PesquisaHistoricoTransferencia(this);
    if (codigo.isNull())
        return;
    edHistorico->setText(codigo.AsString());
    edHistoricoExit();
}

// An empty, unknown or non-transfer code finds no row and empties the label, which B_OKClick uses
// as its test.
void TF_Transferencia_Manual::edHistoricoExit()
{
    L_DescricaoHistorico->setText(
        primeiro(QStringLiteral("SELECT DESCRICAO FROM TORKA_FIN.HISTORICO_BANCARIO "
                                "WHERE CODIGO_HISTORICO_BANCARIO = :HISTORICO AND TRANSFERENCIA = 1"),
                 {{QStringLiteral("HISTORICO"), Variant(edHistorico->text().toDouble())}})
            .AsString());
}

// Checks the value, then the history, then asks; nothing is recorded until all three pass.
void TF_Transferencia_Manual::B_OKClick()
{
    const double valor = edValor->Value().AsFloat();
    // Written as a negation so that NaN is refused along with zero and negative values.
    if (!(valor > 0)) {
        ui::MessageDlg(QStringLiteral("Informe o valor correto / válido para a transferência!"), ui::MsgDlgType::Information, ui::mbOK);
        edValor->setFocus();
        return;
    }
    // A history that is not a transfer one would leave two movements no list treats as a transfer.
    edHistoricoExit();
    if (L_DescricaoHistorico->text().isEmpty()) {
        ui::MessageDlg(QStringLiteral("Informe um histórico de transferência!"), ui::MsgDlgType::Information, ui::mbOK);
        edHistorico->setFocus();
        return;
    }
    if (ui::MessageDlg(QStringLiteral("Deseja executar essa Transferência Bancária?"), ui::MsgDlgType::Confirmation, ui::mbYesNo)
        != ui::mrYes) {
        // Answering no leaves the dialog as cancelled instead of going back to the fields. A form
        // that was not opened modally has to be closed explicitly.
        SetModalResult(ui::mrCancel);
        if (!IsModal())
            Close();
        return;
    }
    // A hidden exchange row passes rate 0, whatever the edit holds.
    const DadosTransferencia dados =
        MontaTransferencia(LadoLista(), LadoDialogo(), Enviar(), dia_, edHistorico->text().toDouble(), valor,
                           edComplemento->text(), edDocumento->text(), CambioVisivel() ? edtCambio->Value().AsFloat() : 0);
    // If this throws, the success message and mrOk are not reached and the dialog is not closed
    // here.
    ExecutaTransferencia(QStringLiteral("Data_Base"), dados);
    ui::MessageDlg(QStringLiteral("Transferência Bancária Concluída!"), ui::MsgDlgType::Information, ui::mbOK);
    SetModalResult(ui::mrOk);
    if (!IsModal())
        Close();
}

} // namespace torka::treasury

#include "moc_U_Transferencia_Manual.cpp"
