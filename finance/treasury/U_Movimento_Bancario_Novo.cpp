/*
 * Lists the movements of one current account on one day with the account's balances. A typed
 * number goes through Edit2Exit and a search through EscolheConta; a changed account or day ends
 * in b_executaClick, which reopens the balance and then the movement query. The chosen account is
 * kept in conta_, 0 meaning none, and the buttons for new movements and transfers depend on it,
 * while those for change and delete follow the current row. Editing goes through Detalhe, which
 * works on this list's own movement query and checks the row before it posts. A free function also
 * builds the list without showing it, to present a single movement.
 */
#include "finance/treasury/U_Movimento_Bancario_Novo.h"

#include "ui_U_Movimento_Bancario_Novo.h"

#include "core/U_TORKA.h"
#include "core/U_TORKA_Telas.h"
#include "finance/treasury/MovimentoBancario.h"
#include "finance/treasury/PesquisasTesouraria.h"
#include "finance/treasury/U_Movimento_Bancario_Detalhe_Novo.h"
#include "finance/treasury/U_Transferencia_Manual.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataNavigator.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"
#include "platform/db/DatabaseError.h"
#include "platform/values/Exceptions.h"

namespace torka::treasury {

namespace {

// Only companies for which the database's permission function returns 1 reach the combo. Company 7
// reads "(07) " followed by its name, yet the order is by name, not by code.
const char* const kSqlEmpresas = R"SQL(/* PRG #6123 */
SELECT E.CODIGO_EMPRESA, '(' || LPAD(E.CODIGO_EMPRESA, 2, '0') || ') ' || E.RAZAO_SOCIAL NOME_EMPRESA
  FROM TORKA_FIS.EMPRESA E
 WHERE TORKA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1
 ORDER BY E.RAZAO_SOCIAL)SQL";

const QString kDinheiro = QStringLiteral("###,###,###,##0.00");

} // namespace

// The order here matters: setupUi creates the widgets before their pointers are copied, and the
// queries have their SQL, parameters and handlers before the editor receives them. The balance,
// company and permission queries are opened only when the form is shown.
TF_Movimento_Bancario_Novo::TF_Movimento_Bancario_Novo(QWidget* owner)
    : forms::TF_EntryGrid2(owner), tela_(new Ui_TF_Movimento_Bancario_Novo)
{
    tela_->setupUi(this);
    setObjectName(QStringLiteral("F_Movimento_Bancario_Novo"));
    b_transferencia = ToolBar1->AddButton(QStringLiteral("b_transferencia"), QStringLiteral("&Transferência"),
                                          QStringLiteral("Realizar transferência"), 100);
    b_executa = ToolBar1->AddButton(QStringLiteral("b_executa"), QStringLiteral("Executa"),
                                    QStringLiteral("Executa a consulta"));
    // The button stays hidden, but its handler is still connected; the refresh it stands for is
    // run by a change of account, day or check box.
    b_executa->setVisible(false);
    ui::UiBinder(*this)
        .DataSource(QStringLiteral("DS_Empresa"), &DS_Empresa)
        .DataSource(QStringLiteral("DS_Saldo"), &DS_Saldo)
        .DataSource(QStringLiteral("DS_Movimento_Bancario"), &DS_Movimento_Bancario)
        .Apply();
    DBLookupComboBox1 = tela_->DBLookupComboBox1;
    Edit2 = tela_->Edit2;
    b_Conta = tela_->b_Conta;
    L_NomeConta = tela_->L_NomeConta;
    L_Banco = tela_->L_Banco;
    L_Agencia = tela_->L_Agencia;
    AdrockDateTimeEdit1 = tela_->AdrockDateTimeEdit1;
    ckbxDemonstrativos = tela_->ckbxDemonstrativos;
    DBGrid1 = tela_->DBGrid1;
    Grid = DBGrid1;
    Imprime1->SetEnabled(false);

    Q_Empresa.SQL().SetText(QString::fromUtf8(kSqlEmpresas));
    Q_Saldo.SQL().SetText(QString::fromUtf8(kSqlSaldoConta));
    // The fields exist only once the query is open, so the format is set again at each open. The
    // loop goes by position, which gives the money format to whatever columns the balance query
    // returns.
    Q_Saldo.AfterOpen = [](db::Dataset& d) {
        for (int i = 0; i < d.FieldCount(); ++i)
            d.Fields(i).SetDisplayFormat(kDinheiro);
    };
    Q_VerificaPermissao.SQL().SetText(QString::fromUtf8(kSqlVerificaPermissao));
    Q_Movimento_Bancario.SQL().SetText(QString::fromUtf8(kSqlMovimentoBancario));
    // With cached updates a post stays on the client until the updates are applied; the three
    // statements of Up_Movimento_Bancario then do the writing.
    Q_Movimento_Bancario.SetCachedUpdates(true);
    Up_Movimento_Bancario.InsertSQL().SetText(QString::fromUtf8(kSqlInsereMovimento));
    Up_Movimento_Bancario.ModifySQL().SetText(QString::fromUtf8(kSqlAlteraMovimento));
    Up_Movimento_Bancario.DeleteSQL().SetText(QString::fromUtf8(kSqlExcluiMovimento));
    Q_Movimento_Bancario.SetUpdateObject(&Up_Movimento_Bancario);
    // Only a refused change is examined further. Failed inserts and deletes pass through with the
    // update action as it came in.
    Q_Movimento_Bancario.OnUpdateError = [](db::Dataset& d, const db::DatabaseError&, db::UpdateKind tipo, db::UpdateAction&) {
        if (tipo == db::UpdateKind::Modify)
            ConfereAlteracaoRecusada(d);
    };
    Q_Movimento_Bancario.AfterOpen = [](db::Dataset& d) {
        // FindField gives null for a column the query does not have, so a missing column is
        // skipped here instead of raising an error.
        if (db::Field* f = d.FindField(QStringLiteral("VALOR")))
            f->SetDisplayFormat(QStringLiteral("###,###,##0.00"));
        if (db::Field* f = d.FindField(QStringLiteral("TC_VALOR")))
            f->SetDisplayFormat(QStringLiteral(",0.0000"));
        for (const char* dia : {"DATA", "DATA_CONCILIADA"})
            if (db::Field* f = d.FindField(QString::fromLatin1(dia)))
                f->SetDisplayFormat(QStringLiteral("dd/mm/yyyy"));
    };
    // Every move to another row recomputes the buttons, because the rule depends on the origin and
    // transfer data of that row.
    Q_Movimento_Bancario.AfterScroll = [this](db::Dataset&) { AplicaRegraBotoes(); };
    MainTable = &Q_Movimento_Bancario;
    // Until an account is chosen the base opens the list for no account: empty.
    Q_Movimento_Bancario.ParamByName(QStringLiteral("CONTA")).SetAsFloat(0);
    // The type is declared before the value is cleared, so the null goes to the database as a date
    // and not as a value without a type.
    Q_Movimento_Bancario.ParamByName(QStringLiteral("DATA")).SetDataType(db::FieldType::Date);
    Q_Movimento_Bancario.ParamByName(QStringLiteral("DATA")).Clear();
    Q_Movimento_Bancario.ParamByName(QStringLiteral("ESPECIE")).SetAsInteger(0);
    Q_Movimento_Bancario.ParamByName(QStringLiteral("SEQUENCIAL")).SetAsInteger(0);
    DBGrid1->SetColumns({
        {QStringLiteral("ORIGEM"), QStringLiteral("Orig."), true, 40},
        {QStringLiteral("CODIGO_ESPECIE_MOVIMENTO"), QStringLiteral("Espécie"), true, 60},
        {QStringLiteral("DATA"), QStringLiteral("Data"), true, 96},
        {QStringLiteral("DOCUMENTO"), QStringLiteral("Documento"), true, 100},
        {QStringLiteral("DESCRICAO_HISTORICO"), QStringLiteral("Histórico"), true, 190},
        {QStringLiteral("COMPLEMENTO"), QStringLiteral("Complemento"), true, 230},
        {QStringLiteral("VALOR"), QStringLiteral("Valor"), true, 100},
        {QStringLiteral("TIPO"), QStringLiteral("Tipo"), true, 60},
        {QStringLiteral("DATA_CONCILIADA"), QStringLiteral("Conciliação"), true, 96},
    });
    // Goes through the button, so a row whose change button is disabled cannot be opened by a
    // double click either.
    DBGrid1->OnDblClick = [this](QObject*) {
        if (B_Altera->isEnabled())
            B_Altera->Click();
    };

    // Tests the number as it stands in the box. Abort stops the insert before a new row exists and
    // shows no message of its own, which is why one is given first.
    Q_Movimento_Bancario.BeforeInsert = [this](db::Dataset&) {
        if (NumeroContaExiste(Edit2->text()))
            return;
        ui::MessageDlg(QStringLiteral("Número de Conta Corrente Inválido !"), ui::MsgDlgType::Error, ui::mbOK);
        Edit2->setFocus();
        Abort();
    };
    // The new row starts from the account and day that the list holds at the moment of the insert.
    Q_Movimento_Bancario.AfterInsert = [this](db::Dataset& d) {
        PreencheNovoMovimento(d, conta_, AdrockDateTimeEdit1->Date().AsDateTime());
    };
    // Detalhe is read when a post happens, not when this handler is set, so it may be assigned
    // before the editor is created.
    Q_Movimento_Bancario.BeforePost = [this](db::Dataset&) { Detalhe->ConfereGravacao(); };
    // The query and the sources go in by reference, so the editor changes the very row the list
    // shows. Company and balance go in as callbacks, since both depend on what is chosen at the
    // time of the call.
    Detalhe = new TF_Movimento_Bancario_Detalhe_Novo({Q_Movimento_Bancario, DS_Movimento_Bancario, DS_Saldo,
                                                      [this] { return EmpresaDoMovimento(); }, [this] { AbreSaldo(); }},
                                                     this);

    B_Novo->OnClick = [this](QObject*) { B_NovoClick(); };
    B_Altera->OnClick = [this](QObject*) { B_AlteraClick(); };
    B_Exclui->OnClick = [this](QObject*) { B_ExcluiClick(); };
    b_executa->OnClick = [this](QObject*) { b_executaClick(); };
    b_transferencia->OnClick = [this](QObject*) { b_transferenciaClick(); };
    Edit2->OnExit = [this](QObject*) { Edit2Exit(); };
    b_Conta->OnClick = [this](QObject*) { b_ContaClick(); };
    Edit2->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && b_Conta->isEnabled())
            b_Conta->Click();
    };
    // textEdited fires for typing but not for setText, so the number that MostraConta writes back
    // does not count as a new one to look up.
    ui::ConnectHandler(Edit2, &QLineEdit::textEdited, this, [this] { procuraConta_ = true; });
    AdrockDateTimeEdit1->OnExit = [this](QObject*) { DataExit(); };
    // The same number may belong to another company, so closing the company list marks the account
    // for a new lookup. The lookup itself waits for Edit2Exit.
    DBLookupComboBox1->OnCloseUp = [this](QObject*) { procuraConta_ = true; };
    ckbxDemonstrativos->OnClick = [this](QObject*) {
        if (conta_ > 0)
            b_executaClick();
    };

    // The base's handler is copied before OnShow is replaced and runs first; without this copy its
    // work at show time would be lost.
    const auto mostrada = OnShow;
    OnShow = [this, mostrada](QObject* s) {
        mostrada(s);
        Q_Empresa.Open();
        DBLookupComboBox1->SetKeyValue(RetornaEmpresa());
        // Each show starts without an account and on today's date. Both must be set before
        // AbreSaldo, which reads them, and the permission query must be open before
        // AplicaRegraBotoes consults it.
        LimpaConta();
        AdrockDateTimeEdit1->SetDate(DateTime::today());
        Q_VerificaPermissao.Close();
        Q_VerificaPermissao.Open();
        b_transferencia->setEnabled(false);
        AbreSaldo();  // zeros until an account is chosen
        AplicaRegraBotoes();
    };
}

TF_Movimento_Bancario_Novo::~TF_Movimento_Bancario_Novo() { delete tela_; }

double TF_Movimento_Bancario_Novo::Empresa() const { return DBLookupComboBox1->KeyValue().AsFloat(); }

Variant TF_Movimento_Bancario_Novo::EmpresaDoMovimento() const
{
    // With no company code above 0 on the combo, the current movement's company is used. This
    // serves the list built by ConsultaMovimentoBancario, where OnShow has not filled the combo.
    // With the query closed the result is null.
    if (Empresa() > 0)
        return Empresa();
    db::Field* f = Q_Movimento_Bancario.Active() ? Q_Movimento_Bancario.FindField(QStringLiteral("CODIGO_EMPRESA")) : nullptr;
    return f ? f->Value() : Variant();
}

void TF_Movimento_Bancario_Novo::B_NovoClick()
{
    if (!B_Novo->isEnabled())
        return;
    // The destructor refreshes the balance and the buttons when the method is left, whether
    // NovoRegistro returns or an exception such as the abort in BeforeInsert passes through.
    struct Reabre {
        TF_Movimento_Bancario_Novo* t;
        ~Reabre() { t->AbreSaldo(); t->AplicaRegraBotoes(); }
    } reabre{this};
    Detalhe->NovoRegistro(Q_Movimento_Bancario);
}

void TF_Movimento_Bancario_Novo::B_AlteraClick()
{
    // The button's state carries the rule for the current row, so it is tested here as well for
    // calls that do not come from a click.
    if (!B_Altera->isEnabled() || !Q_Movimento_Bancario.Active() || Q_Movimento_Bancario.IsEmpty())
        return;
    struct Reabre {
        TF_Movimento_Bancario_Novo* t;
        ~Reabre() { t->AbreSaldo(); t->AplicaRegraBotoes(); }
    } reabre{this};
    Detalhe->AlteraRegistro(Q_Movimento_Bancario);
}

// Leaves Edit2 alone, so a number that was not found stays in the box for the user to correct.
// Callers that want it empty clear it themselves.
void TF_Movimento_Bancario_Novo::LimpaConta()
{
    conta_ = 0;
    for (ui::Label* l : {L_NomeConta, L_Banco, L_Agencia})
        l->setText(QStringLiteral("-"));
    B_Novo->setEnabled(false);
    Novo1->SetEnabled(false);
    b_transferencia->setEnabled(false);
}

// Reads the account by conta_, which the caller must have set. The left joins keep an account
// whose agency or bank row is missing; with inner joins it would look inactive.
void TF_Movimento_Bancario_Novo::MostraConta()
{
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral(
        "/* PRG #6123 */ SELECT C.NUMERO_CONTA, C.NOME_CONTA, B.CODIGO_BANCO, B.NOME NOME_BANCO, "
        "A.CODIGO_AGENCIA, A.NOME NOME_AGENCIA FROM TORKA_FIN.CONTA_CORRENTE C "
        "LEFT JOIN TORKA_FIN.AGENCIA A ON A.CODIGO_BANCO = C.CODIGO_BANCO AND A.CODIGO_AGENCIA = C.CODIGO_AGENCIA "
        "LEFT JOIN TORKA_FIN.BANCO B ON B.CODIGO_BANCO = C.CODIGO_BANCO "
        "WHERE C.SEQUENCIAL_CONTA_CORRENTE = :CONTA AND C.ATIVA = 'S'"));
    q.ParamByName(QStringLiteral("CONTA")).SetAsFloat(conta_);
    q.Open();
    if (q.IsEmpty()) {
        // An inactive account is found by its number but shows nothing.
        for (ui::Label* l : {L_NomeConta, L_Banco, L_Agencia})
            l->clear();
    } else {
        auto f = [&q](const char* n) { return q.FieldByName(QString::fromLatin1(n)).AsString(); };
        Edit2->setText(f("NUMERO_CONTA"));
        L_NomeConta->setText(f("NOME_CONTA"));
        L_Banco->setText(f("CODIGO_BANCO") + QStringLiteral(" - ") + f("NOME_BANCO"));
        L_Agencia->setText(f("CODIGO_AGENCIA") + QStringLiteral(" - ") + f("NOME_AGENCIA"));
    }
    B_Novo->setEnabled(!NO_Insert);
    Novo1->SetEnabled(B_Novo->isEnabled());
}

// Does nothing unless typing or the company list has set procuraConta_. The flag drops before any
// message opens, so leaving the box again meanwhile does not repeat the lookup.
void TF_Movimento_Bancario_Novo::Edit2Exit()
{
    if (!procuraConta_)
        return;
    procuraConta_ = false;
    // Kept to tell a real change from a repeated choice: if account 15 was chosen and its number
    // is typed again, both values are 15 and no refresh follows.
    contaAntes_ = conta_;
    const QString numero = Edit2->text().trimmed();
    if (numero.isEmpty()) {
        LimpaConta();
        return;
    }
    try {
        db::Query q(QStringLiteral("Data_Base"));
        q.SQL().SetText(QStringLiteral(
            "/* PRG #6123 */ SELECT C.SEQUENCIAL_CONTA_CORRENTE FROM TORKA_FIN.CONTA_CORRENTE C "
            "JOIN TORKA_FIN.AGENCIA A ON A.CODIGO_BANCO = C.CODIGO_BANCO AND A.CODIGO_AGENCIA = C.CODIGO_AGENCIA "
            "WHERE C.NUMERO_CONTA = :NUMERO AND C.CODIGO_EMPRESA = :EMPRESA"));
        q.ParamByName(QStringLiteral("NUMERO")).SetAsString(numero);
        q.ParamByName(QStringLiteral("EMPRESA")).SetAsFloat(Empresa());
        q.Open();
        // The loop counts the matches and keeps the last key, which is used only when the count is
        // 1. With three matches the key is ignored and the user chooses.
        int achadas = 0;
        double chave = 0;
        for (; !q.Eof(); q.Next(), ++achadas)
            chave = q.Fields(0).AsFloat();
        if (achadas == 0) {
            LimpaConta();
            ui::MessageDlg(QStringLiteral("Conta não encontrada! Por favor, verifique!"), ui::MsgDlgType::Error, ui::mbOK);
            Edit2->setFocus();
            return;
        }
        if (achadas > 1) {
            // The number is in several agencies of the company: the user picks one of them.
            b_ContaClick(numero);
            // Nothing is left to do here: EscolheConta has shown the chosen account and refreshed
            // if needed, or a search without a choice has cleared it.
            return;
        }
        conta_ = chave;
        MostraConta();
    } catch (const db::DatabaseError&) {
        // A failed lookup must not leave the former account behind a different number, so the box
        // and the account are both emptied before the error goes on to the caller.
        Edit2->clear();
        LimpaConta();
        throw;
    }
    // Stands outside the try, so a database error during the refresh does not clear the account
    // just found.
    if (conta_ > 0 && conta_ != contaAntes_)
        b_executaClick();
}

void TF_Movimento_Bancario_Novo::b_ContaClick(const QString& numeroRepetido)
{
    Edit2->setFocus();
    const Variant chave = PesquisaContaCorrente(this, Empresa(), numeroRepetido);
    // A null key drops the account chosen before as well, so that an empty box and a conta_ of 0
    // go together.
    if (chave.isNull()) {
        Edit2->clear();
        contaAntes_ = conta_;
        LimpaConta();
        procuraConta_ = false;
        return;
    }
    EscolheConta(chave.AsFloat());
}

void TF_Movimento_Bancario_Novo::EscolheConta(double conta)
{
    // The key already settles the account. A lookup left pending would search by number again on
    // leaving the box, and a number found in several agencies would bring the question back.
    procuraConta_ = false;
    contaAntes_ = conta_;
    conta_ = conta;
    MostraConta();
    if (conta_ > 0 && conta_ != contaAntes_)
        b_executaClick();
}

void TF_Movimento_Bancario_Novo::DataExit()
{
    // ultimoDia_ is set by b_executaClick and starts null. After a refresh for the 5th, leaving
    // the box on the 5th does nothing and leaving it on the 6th refreshes; an emptied box gets
    // that method's message.
    if (AdrockDateTimeEdit1->Date() != ultimoDia_)
        b_executaClick();
}

void TF_Movimento_Bancario_Novo::AbreSaldo()
{
    // The labels read the figures once the open has given them their format.
    Q_Saldo.DisableControls();
    // The controls must be enabled again on failure too, otherwise the labels would stop following
    // Q_Saldo for good.
    try {
        AbreSaldoConta(Q_Saldo, conta_, AdrockDateTimeEdit1->Date().AsDateTime());
    } catch (...) {
        Q_Saldo.EnableControls();
        throw;
    }
    Q_Saldo.EnableControls();
    Q_Saldo.First();
}

void TF_Movimento_Bancario_Novo::b_executaClick()
{
    const Variant dia = AdrockDateTimeEdit1->Date();
    // An empty day is refused before any query is closed, so the movements and balances on display
    // stay as they were.
    if (dia.isNull()) {
        ui::MessageDlg(QStringLiteral("Data inválida !"), ui::MsgDlgType::Error, ui::mbOK);
        AdrockDateTimeEdit1->setFocus();
        return;
    }
    ultimoDia_ = dia;
    AbreSaldo();
    // The query is closed before its parameters change and opened afterwards, so that it runs
    // again with the new values.
    Q_Movimento_Bancario.Close();
    Q_Movimento_Bancario.ParamByName(QStringLiteral("CONTA")).SetAsFloat(conta_);
    Q_Movimento_Bancario.ParamByName(QStringLiteral("DATA")).SetAsDate(dia.AsDateTime());
    Q_Movimento_Bancario.ParamByName(QStringLiteral("ESPECIE")).SetAsInteger(ckbxDemonstrativos->isChecked() ? 1 : 0);
    // The list leaves this at 0; ConsultaMovimentoBancario puts a movement's key here.
    Q_Movimento_Bancario.ParamByName(QStringLiteral("SEQUENCIAL")).SetAsInteger(0);
    Q_Movimento_Bancario.Open();
    // A user without insert rights who has chosen an account gets the transfer button but not the
    // new one; without an account both are off.
    B_Novo->setEnabled(conta_ > 0 && !NO_Insert);
    Novo1->SetEnabled(B_Novo->isEnabled());
    b_transferencia->setEnabled(conta_ > 0);
    // Called directly so that a day without movements also sets the buttons.
    AplicaRegraBotoes();
}

bool TF_Movimento_Bancario_Novo::PermiteAlterarTransferencia()
{
    // Missing data counts as a refusal: a closed query, an empty one or a value other than 1 gives
    // false.
    return Q_VerificaPermissao.Active() && !Q_VerificaPermissao.IsEmpty()
           && Q_VerificaPermissao.FieldByName(QStringLiteral("PERMITE_ALTERAR_CONTA_BANCARIO")).AsInteger() == 1;
}

void TF_Movimento_Bancario_Novo::AplicaRegraBotoes()
{
    auto& q = Q_Movimento_Bancario;
    const bool ha = q.Active() && !q.IsEmpty();
    // RegraBotoes decides from the row's origin, whether it is a transfer, whether it has a
    // counterpart, and the user's permission. Without a row none of these fields is read and the
    // default value applies.
    const BotoesMovimento b =
        ha ? RegraBotoes(true, q.FieldByName(QStringLiteral("ORIGEM")).AsString(),
                         q.FieldByName(QStringLiteral("TRANSFERENCIA")).AsInteger() == 1,
                         !q.FieldByName(QStringLiteral("ID_MOVIMENTO_CONTRAPARTIDA")).IsNull(), PermiteAlterarTransferencia())
           : BotoesMovimento{};
    B_Altera->setEnabled(b.Altera);
    Altera1->SetEnabled(b.Altera);
    // The user's own delete restriction comes on top of the row's rule, and the menu item copies
    // the final state of the button.
    B_Exclui->setEnabled(b.Exclui && !NO_Delete);
    Exclui1->SetEnabled(B_Exclui->isEnabled());
}

void TF_Movimento_Bancario_Novo::B_ExcluiClick()
{
    if (!B_Exclui->isEnabled() || !Q_Movimento_Bancario.Active() || Q_Movimento_Bancario.IsEmpty())
        return;
    // Created before the question, so the balance and buttons are read again even when the answer
    // is no.
    struct Reabre {
        TF_Movimento_Bancario_Novo* t;
        ~Reabre() { t->AbreSaldo(); t->AplicaRegraBotoes(); }
    } reabre{this};
    if (ui::MessageDlg(QStringLiteral("Deseja excluir registro?"), ui::MsgDlgType::Confirmation, ui::mbYesNo) != ui::mrYes)
        return;
    ExcluiMovimento(Q_Movimento_Bancario);
}

void TF_Movimento_Bancario_Novo::b_transferenciaClick()
{
    // A pending account lookup runs first; it may leave the button disabled.
    Edit2Exit();
    if (!b_transferencia->isEnabled())
        return;
    auto* dialogo = ui::NewForm<TF_Transferencia_Manual>(this);
    // Frees the dialog when the method is left, also when one of the calls below throws.
    struct Libera {
        TF_Transferencia_Manual* d;
        ~Libera() { d->Free(); }
    } libera{dialogo};
    dialogo->ContaDialogo = 0;
    dialogo->SetDados(Edit2->text(), conta_, Empresa(), AdrockDateTimeEdit1->Date().AsDateTime());
    dialogo->ShowModal();
    // The dialog's result is not looked at, so the list is refreshed however it was closed.
    b_executaClick();
}

// Builds the list without showing it, so OnShow does not run and the queries the editor needs are
// opened here by hand. The list is a local object: it and its editor last until ConsultaRegistro
// returns.
bool ConsultaMovimentoBancario(QWidget* owner, double sequencialMovimento)
{
    db::Query movimento(QStringLiteral("Data_Base"));
    movimento.SQL().SetText(QStringLiteral("/* PRG #6123 */ SELECT SEQUENCIAL_CONTA_CORRENTE, DATA "
                                           "FROM TORKA_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :CHAVE"));
    movimento.ParamByName(QStringLiteral("CHAVE")).SetAsFloat(sequencialMovimento);
    movimento.Open();
    if (movimento.IsEmpty())
        return false;
    // The movement query takes account and day besides the key, so both are first read from the
    // movement itself.
    const double conta = movimento.Fields(0).AsFloat();
    const DateTime dia = movimento.Fields(1).AsDateTime();
    TF_Movimento_Bancario_Novo lista(owner);
    lista.Q_VerificaPermissao.Open();
    auto& q = lista.Q_Movimento_Bancario;
    q.Close();
    q.ParamByName(QStringLiteral("CONTA")).SetAsFloat(conta);
    q.ParamByName(QStringLiteral("DATA")).SetAsDate(dia);
    // The same value as a ticked ckbxDemonstrativos.
    q.ParamByName(QStringLiteral("ESPECIE")).SetAsInteger(1);
    q.ParamByName(QStringLiteral("SEQUENCIAL")).SetAsFloat(sequencialMovimento);
    q.Open();
    // AbreSaldo would use conta_ and the date box, which are not set on this path, so the balance
    // is opened with the movement's own account and day.
    AbreSaldoConta(lista.Q_Saldo, conta, dia);
    TF_Movimento_Bancario_Detalhe_Novo& editor = *lista.Detalhe;
    // Everything is disabled first and the exit button enabled after it; in the opposite order the
    // user would have no exit button.
    HabilitaControles(&editor, false);
    editor.B_Sair->setEnabled(true);
    editor.Novo1->setVisible(false);
    editor.Grava1->setVisible(false);
    editor.Grava1->SetEnabled(false);
    editor.ConsultaRegistro(q);
    return true;
}

} // namespace torka::treasury

#include "moc_U_Movimento_Bancario_Novo.cpp"
