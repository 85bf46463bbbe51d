/*
 * Runs the detail form on which one bank account movement is shown, typed in and checked. The
 * record lives in the dataset of the list handed to the constructor; the form reads it through
 * Campo and writes it through Poe, so both screens work on the same row. FormShow decides by
 * dataset state and origin what is open, after which the field exits fill in descriptions, lock
 * dependent fields and refuse bad codes. A search writes its code and then runs the same exit as
 * typing would. ConfereGravacao checks the record as a whole, and refusals end in Abort. The
 * unified chart of accounts setting, held in plano_contas_unificado_, switches the account rules
 * throughout.
 */
#include "finance/treasury/U_Movimento_Bancario_Detalhe_Novo.h"

#include "ui_U_Movimento_Bancario_Detalhe_Novo.h"

#include "core/U_TORKA.h"
#include "core/forms/C_PesquisaGlobal.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/Field.h"
#include "platform/ui/Containers.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"
#include "platform/values/Exceptions.h"

#include <initializer_list>
#include <utility>

namespace torka::treasury {

namespace {

const QColor kJanela(Qt::white);             // clWindow: the user may type
const QColor kMenu(0xF0, 0xF0, 0xF0);        // clMenu: a field the movement's origin locks
const QColor kFaceBotao(0xE1, 0xE1, 0xE1);   // clBtnFace: a default the history does not let change

// Blank text counts as empty just as null does: "  " is empty, while "0" is a value.
bool vazio(const Variant& v) { return v.isNull() || v.AsString().trimmed().isEmpty(); }

// A setting that is missing or blank reads as 0, so an unset PLANO_CONTAS_UNIFICADO means the
// separate commitment rules apply.
int configuracao(const char* coluna)
{
    const Variant v = RetornaConfiguracao(QString::fromUtf8(coluna));
    return vazio(v) ? 0 : static_cast<int>(v.AsFloat());
}

// First column of the first row. Null stands both for no row and for a null in that column; a
// caller that must tell whether a row exists selects a constant, as ConfereGravacao does with
// SELECT 1.
Variant primeiroValor(const char* sql, std::initializer_list<std::pair<const char*, Variant>> params)
{
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QString::fromUtf8(sql));
    for (const auto& [nome, valor] : params)
        q.ParamByName(QString::fromUtf8(nome)).SetValue(valor);
    q.Open();
    return q.IsEmpty() ? Variant() : q.Fields(0).Value();
}

} // namespace

TF_Movimento_Bancario_Detalhe_Novo::TF_Movimento_Bancario_Detalhe_Novo(ListaDoMovimento lista, QWidget* owner)
    : forms::TF_DetailGrid2(owner), lista_(std::move(lista))
{
    // The binder is given addresses inside the member lista_, since the parameter has already been
    // moved from.
    setObjectName(QStringLiteral("F_Movimento_Bancario_Detalhe_Novo"));
    SetCaption(QStringLiteral("Detalhes Movimento de Contas"));
    auto* conteudo = new QWidget(this);
    // This object is only a set of pointers filled by setupUi and ends with the constructor. The
    // widgets belong to conteudo and live on, which is why the pointers are copied into members
    // below.
    Ui_TF_Movimento_Bancario_Detalhe_Novo tela;
    tela.setupUi(conteudo);
    resize(conteudo->width(), conteudo->height() + 40);
    ui::SetAlign(conteudo, ui::Align::Client);
    ui::UiBinder(*this)
        .DataSource(QStringLiteral("DS_Movimento_Bancario"), &lista_.dsMovimentos)
        .DataSource(QStringLiteral("DS_Saldo"), &lista_.dsSaldo)
        .Apply();
    DBEdit4 = tela.DBEdit4; DBEdit1 = tela.DBEdit1; DBEdit2 = tela.DBEdit2; DBEdit3 = tela.DBEdit3;
    DBEdit6 = tela.DBEdit6; DBEdit5 = tela.DBEdit5; DBEdit7 = tela.DBEdit7; DBEdit8 = tela.DBEdit8;
    DBEdit9 = tela.DBEdit9; DBDateEdit1 = tela.DBDateEdit1;
    b_Historico = tela.b_Historico; b_Especie = tela.b_Especie; b_Empenho = tela.b_Empenho;
    b_Objeto_Custo = tela.b_Objeto_Custo;
    L_Empenho = tela.L_Empenho; L_ContaContabil = tela.L_ContaContabil;
    L_Cambio = tela.L_Cambio; L_Vencimento = tela.L_Vencimento;
    DBEdit1->SetCharCase(ui::CharCase::Upper);
    FirstTabField = DBEdit4;
    // Has to come after the pointers are copied, because it dereferences them to attach the
    // handlers.
    LigaEventos();
}

// Ties the controls to the methods. Each of the four code fields gets an exit that completes the
// record and a button that searches for its code, with F3 in the field acting as the button.
void TF_Movimento_Bancario_Detalhe_Novo::LigaEventos()
{
    OnShow = [this](QObject* s) { FormShow(s); };
    DBEdit4->OnExit = [this](QObject*) { DBEdit4Exit(); };
    DBEdit1->OnExit = [this](QObject*) { DBEdit1Exit(); };
    DBEdit3->OnExit = [this](QObject*) { DBEdit3Exit(); };
    DBEdit6->OnExit = [this](QObject*) { DBEdit6Exit(); };
    b_Historico->OnClick = [this](QObject*) { PesquisaHistorico(); };
    b_Especie->OnClick = [this](QObject*) { PesquisaEspecie(); };
    b_Empenho->OnClick = [this](QObject*) { PesquisaEmpenho(); };
    b_Objeto_Custo->OnClick = [this](QObject*) { PesquisaObjetoCusto(); };
    const std::pair<ui::DBEdit*, ui::SpeedButton*> botoes[] = {
        {DBEdit4, b_Historico}, {DBEdit1, b_Especie}, {DBEdit3, b_Empenho}, {DBEdit6, b_Objeto_Custo}};
    for (const auto& [edit, botao] : botoes) {
        // A plain local copy, because a structured binding cannot be captured by a lambda before
        // C++20. It is captured by value, as the loop variable is gone when the key is pressed.
        ui::SpeedButton* b = botao;
        edit->OnKeyDown = [b](QObject*, int& key, Qt::KeyboardModifiers) {
            // F3 respects the lock: Trava disables the button along with its field, and the key
            // then does nothing.
            if (key == Qt::Key_F3 && b->isEnabled())
                b->Click();
        };
    }
    // Enter in the commitment runs its exit when the cost object cannot take the focus.
    const ui::KeyEvent teclaEmpenho = DBEdit3->OnKeyDown;
    // Wraps the F3 handler set by the loop above, so it must stay after the loop; placed before
    // it, the loop would overwrite the Enter handling.
    DBEdit3->OnKeyDown = [this, teclaEmpenho](QObject* s, int& key, Qt::KeyboardModifiers m) {
        teclaEmpenho(s, key, m);
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && DBEdit6->isReadOnly())
            DBEdit3Exit();
    };
}

// The field exits test this before writing, so walking through a record that is only being browsed
// does not put it into edit.
bool TF_Movimento_Bancario_Detalhe_Novo::EditandoOuNovo() const
{
    const auto estado = lista_.movimentos.State();
    return estado == db::DataSetState::Edit || estado == db::DataSetState::Insert;
}

// A field the dataset lacks reads as null, the same as an empty one, so a misspelt name raises no
// error here.
Variant TF_Movimento_Bancario_Detalhe_Novo::Campo(const char* nome) const
{
    db::Field* f = lista_.movimentos.FindField(QString::fromUtf8(nome));
    return f ? f->Value() : Variant();
}

// Writes a field only when its value really changes, and skips a field the dataset does not have.
// Nullness is compared as well as text, so a null is not mistaken for an empty text.
void TF_Movimento_Bancario_Detalhe_Novo::Poe(const char* nome, const Variant& valor)
{
    auto& q = lista_.movimentos;
    db::Field* f = q.FindField(QString::fromUtf8(nome));
    if (!f)
        return;
    // Showing a value the field already holds changes nothing, so a locked movement
    // left alone closes without the question of a changed record.
    if (f->IsNull() == valor.isNull() && f->AsString() == valor.AsString())
        return;
    // Edit mode is entered only here, once a real difference is known; entering it earlier would
    // mark an untouched record as being changed.
    if (!EditandoOuNovo())
        q.Edit();
    f->SetValue(valor);
}

// Opens or locks a field and, if given, its search button. A locked field is read-only and leaves
// the Tab order, but can still be clicked, for instance to copy its text. corBotao matters only
// when locking: it picks the colour that tells a lock set by the history from one set by the
// movement's origin.
void TF_Movimento_Bancario_Detalhe_Novo::Trava(QWidget* edit, QWidget* botao, bool aberto, bool corBotao)
{
    if (auto* e = qobject_cast<ui::Edit*>(edit)) {
        e->setReadOnly(!aberto);
        e->SetColor(aberto ? kJanela : (corBotao ? kFaceBotao : kMenu));
        e->setFocusPolicy(aberto ? Qt::StrongFocus : Qt::ClickFocus);
    }
    if (botao)
        botao->setEnabled(aberto);
}

// Shows the refusal, puts the cursor on the field at fault if it is visible, and aborts. The focus
// is set before Abort because the callers have no return of their own after a refusal: they count
// on Abort to leave them too.
void TF_Movimento_Bancario_Detalhe_Novo::Recusa(const RecusaMovimento& recusa)
{
    ui::MessageDlg(recusa.Mensagem,
                   recusa.Gravidade == RecusaMovimento::Tipo::Erro ? ui::MsgDlgType::Error : ui::MsgDlgType::Warning,
                   ui::mbOK);
    QWidget* foco = recusa.Foco == RecusaMovimento::Campo::Empenho       ? static_cast<QWidget*>(DBEdit3)
                    : recusa.Foco == RecusaMovimento::Campo::ObjetoCusto ? static_cast<QWidget*>(DBEdit6)
                                                                         : nullptr;
    if (foco && foco->isVisible())
        foco->setFocus();
    Abort();
}

// --- showing --------------------------------------------------------------------------------

void TF_Movimento_Bancario_Detalhe_Novo::MostraCambio()
{
    // The exchange fields appear only if a foreign currency is configured and the movement's index
    // is not the national one. With national 1 and foreign 2 set, an index of 2 shows them and an
    // index of 1 hides them.
    const Variant estrangeira = RetornaConfiguracao(QStringLiteral("MOEDA_ESTRANGEIRA1"));
    const Variant nacional = RetornaConfiguracao(QStringLiteral("MOEDA_NACIONAL"));
    const bool mostra = !vazio(estrangeira) && Campo("CODIGO_INDICE").AsString() != nacional.AsString();
    L_Cambio->setVisible(mostra);
    DBEdit9->setVisible(mostra);
}

void TF_Movimento_Bancario_Detalhe_Novo::AbreLinhaContaContabil()
{
    // Cleared first, so that each early return below leaves a blank line and not the account of
    // the previous pair.
    L_ContaContabil->setText(QString());
    if (plano_contas_unificado_ || vazio(Campo("CODIGO_EMPENHO")) || vazio(Campo("CODIGO_OBJETO_CUSTO")))
        return;
    db::Query q(QStringLiteral("Data_Base"));
    // The LEFT JOIN keeps the commitment and cost object link even when its account is not found
    // for this company, or for a company that lists it as a branch. That separates two cases: no
    // link leaves the line blank, a link without an account shows "não cadastrada".
    q.SQL().SetText(QStringLiteral(
        "SELECT CC.CONTA, CC.DESCRICAO FROM TORKA_GER.EMPENHO_CONTA EC "
        "LEFT JOIN TORKA_FIS.CONTA_CONTABIL CC ON CC.CODIGO_CONTA_CONTABIL = EC.CODIGO_CONTA_CONTABIL "
        "AND (CC.CODIGO_EMPRESA = :EMPRESA OR CC.CODIGO_EMPRESA IN "
        "(SELECT F.CODIGO_EMPRESA FROM TORKA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA)) "
        "WHERE EC.CODIGO_EMPENHO = :EMPENHO AND EC.CODIGO_OBJETO_CUSTO = :OBJETO AND EC.CODIGO_EMPRESA = :EMPRESA"));
    q.ParamByName(QStringLiteral("EMPRESA")).SetValue(lista_.empresa());
    q.ParamByName(QStringLiteral("EMPENHO")).SetValue(Campo("CODIGO_EMPENHO"));
    q.ParamByName(QStringLiteral("OBJETO")).SetValue(Campo("CODIGO_OBJETO_CUSTO"));
    q.Open();
    if (q.IsEmpty())
        return;
    if (q.FieldByName(QStringLiteral("CONTA")).IsNull())
        L_ContaContabil->setText(QStringLiteral("Conta Contábil não cadastrada"));
    else
        L_ContaContabil->setText(q.FieldByName(QStringLiteral("CONTA")).AsString() + QStringLiteral(" - ")
                                 + q.FieldByName(QStringLiteral("DESCRICAO")).AsString());
}

// Sets up the form for the current record. The chart setting is read first, as the label, the
// account line and the checks below depend on it. Dataset states other than Edit and Insert leave
// the locks as they are.
void TF_Movimento_Bancario_Detalhe_Novo::FormShow(QObject* sender)
{
    plano_contas_unificado_ = configuracao("PLANO_CONTAS_UNIFICADO") == 1;
    L_Empenho->setText(plano_contas_unificado_ ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho"));
    FirstTabField = DBEdit4;
    EditorDeRegistro::FormShow(sender);
    AbreLinhaContaContabil();
    // Remembered so that leaving the history field unchanged does not put the history's defaults
    // over the stored values: a movement opened with history 12 keeps its own kind, commitment and
    // cost object until another code is typed.
    historicoLembrado_ = Campo("CODIGO_HISTORICO");
    MostraCambio();

    const auto estado = lista_.movimentos.State();
    // "B" marks a movement of this screen; under edit, another origin locks the fields.
    const bool deste = Campo("ORIGEM").AsString() == QLatin1String("B");
    QWidget* const campos[] = {DBEdit4, DBEdit2, DBEdit1, DBEdit3, DBEdit6, DBEdit5, DBEdit7, DBEdit8};
    QWidget* const pesquisas[] = {b_Historico, b_Especie, b_Empenho, b_Objeto_Custo};
    auto vencimento = [this](bool mostra) {
        L_Vencimento->setVisible(mostra);
        DBDateEdit1->setVisible(mostra);
        Trava(DBDateEdit1, nullptr, mostra);
    };
    auto grava = [this](bool habilita) {
        B_Grava->setEnabled(habilita);
        Grava1->SetEnabled(habilita);
    };
    // Origin is tested only under Edit, so a new record takes the Insert branch whatever its
    // origin holds.
    if (estado == db::DataSetState::Edit && !deste) {
        for (QWidget* c : campos)
            Trava(c, nullptr, false);
        for (QWidget* b : pesquisas)
            b->setEnabled(false);
        // A payment-run movement without a due day may receive it; nothing else changes.
        const bool recebeVencimento = Campo("ORIGEM").AsString() == QLatin1String("P") && Campo("DATA_VENCIMENTO").isNull();
        // With origin "P" and no due date, the date field opens and saving is enabled. With a date
        // already there, or with another origin, everything is locked and saving is off.
        vencimento(recebeVencimento);
        grava(recebeVencimento);
        if (recebeVencimento)
            DBDateEdit1->setFocus();
    } else if (estado == db::DataSetState::Edit) {
        // Opens everything first; the steps after it then narrow this. verifica_conta_contabil may
        // lock the cost object and DBEdit1Exit locks DBEdit7 unless the kind is a cheque. Run in
        // the other order, this loop would undo those locks.
        for (QWidget* c : campos)
            Trava(c, nullptr, true);
        for (QWidget* b : pesquisas)
            b->setEnabled(true);
        vencimento(false);
        DBEdit4->setFocus();
        if (plano_contas_unificado_)
            verifica_conta_contabil(Campo("CODIGO_EMPENHO"));
        DBEdit1Exit();
        grava(true);
    } else if (estado == db::DataSetState::Insert) {
        Trava(DBEdit4, b_Historico, true);
        Trava(DBEdit1, b_Especie, true);
        Trava(DBEdit3, b_Empenho, true);
        Trava(DBEdit6, b_Objeto_Custo, true);
        // DBEdit7 is left out on purpose: the DBEdit1Exit call that follows opens or locks it by
        // the kind.
        for (QWidget* c : {static_cast<QWidget*>(DBEdit2), static_cast<QWidget*>(DBEdit5), static_cast<QWidget*>(DBEdit8)})
            Trava(c, nullptr, true);
        DBEdit1Exit();
        vencimento(false);
        DBEdit4->setFocus();
        grava(true);
    }
}

// The base method starts the new record first, and the list's abreSaldo follows.
void TF_Movimento_Bancario_Detalhe_Novo::Novo()
{
    EditorDeRegistro::Novo();
    lista_.abreSaldo();
}

// --- field exits ------------------------------------------------------------------------------

void TF_Movimento_Bancario_Detalhe_Novo::DBEdit4Exit()
{
    if (!EditandoOuNovo())
        return;
    // Completes the record from the history code. The description is filled only for a history
    // that exists and is not a transfer; otherwise it is cleared.
    const Variant codigo = Campo("CODIGO_HISTORICO");
    const HistoricoMovimento h = LeHistoricoMovimento(codigo);
    Poe("DESCRICAO_HISTORICO", h.Existe && !h.Transferencia ? Variant(h.Descricao) : Variant());
    // Defaults and locks are applied only when the code differs from the remembered one, so a kind
    // or commitment the user has since changed survives another pass through this field.
    if (codigo.AsString() != historicoLembrado_.AsString()) {
        historicoLembrado_ = codigo;
        if (h.Existe) {
            Poe("CODIGO_ESPECIE_MOVIMENTO", h.Especie);
            Poe("CODIGO_EMPENHO", h.Empenho);
            Poe("CODIGO_OBJETO_CUSTO", h.ObjetoCusto);
        }
        // An unlocked field means the history lets its default be changed. Under the unified
        // chart, the exits called below may still change the cost object's lock.
        Trava(DBEdit1, b_Especie, h.AlteraEspecie, true);
        Trava(DBEdit3, b_Empenho, h.AlteraEmpenho, true);
        Trava(DBEdit6, b_Objeto_Custo, h.AlteraObjetoCusto, true);
    }
    // Poe does not run the exits of the fields it fills, so they are run here to refresh the type,
    // the descriptions and the checks. The commitment goes before the cost object, whose rules
    // depend on it; a refused commitment aborts before the cost object is looked at.
    DBEdit1Exit();
    DBEdit3Exit();
    DBEdit6Exit();
}

// Keeps the payee and the debit or credit text in step with the kind. "CHE" is compared trimmed
// and in capitals, so " che" is a cheque too.
void TF_Movimento_Bancario_Detalhe_Novo::DBEdit1Exit()
{
    const bool cheque = Campo("CODIGO_ESPECIE_MOVIMENTO").AsString().trimmed().toUpper() == QLatin1String("CHE");
    // Changing the kind away from cheque discards the payee already entered, so no other kind
    // keeps one.
    if (!cheque && EditandoOuNovo() && !Campo("NOMINAL").isNull())
        Poe("NOMINAL", Variant());
    // Done before the state test below, so that DBEdit7 is also locked when the record is only
    // browsed.
    Trava(DBEdit7, nullptr, cheque && EditandoOuNovo());
    if (!EditandoOuNovo())
        return;
    const Variant tipo = primeiroValor("SELECT TIPO FROM TORKA_FIN.ESPECIE_MOVIMENTO "
                                       "WHERE CODIGO_ESPECIE_MOVIMENTO = :ESPECIE",
                                       {{"ESPECIE", Campo("CODIGO_ESPECIE_MOVIMENTO")}});
    // "D" gives "Débito" and any other stored type gives "Crédito"; an unknown kind leaves the
    // text null.
    Poe("TIPO", tipo.isNull() ? Variant()
                              : Variant(tipo.AsString() == QLatin1String("D") ? QStringLiteral("Débito") : QStringLiteral("Crédito")));
}

// Looks up the commitment's description before checking the code, so a refused code already shows
// its own description, or none if it is not in the table.
void TF_Movimento_Bancario_Detalhe_Novo::DBEdit3Exit()
{
    if (!EditandoOuNovo())
        return;
    const Variant empenho = Campo("CODIGO_EMPENHO");
    Poe("DESCRICAO_EMPENHO", vazio(empenho) ? Variant()
                                            : primeiroValor("SELECT DESCRICAO FROM TORKA_GER.EMPENHO "
                                                            "WHERE CODIGO_EMPENHO = :EMPENHO",
                                                            {{"EMPENHO", empenho}}));
    if (Conferencia r = ConfereEmpenho(empenho))
        Recusa(*r);
    // Only reached with an accepted commitment, since the rule may overwrite the cost object on
    // the strength of it.
    if (plano_contas_unificado_)
        verifica_conta_contabil(empenho);
}

// Applies the account rule, then describes and checks the cost object that results.
void TF_Movimento_Bancario_Detalhe_Novo::DBEdit6Exit()
{
    if (!EditandoOuNovo())
        return;
    if (plano_contas_unificado_)
        verifica_conta_contabil(Campo("CODIGO_EMPENHO"));
    // Read after the account rule, which may have just filled in or cleared the cost object; a
    // value taken earlier would describe and check the old one.
    const Variant objeto = Campo("CODIGO_OBJETO_CUSTO");
    Poe("DESCRICAO_OBJETO_CUSTO", vazio(objeto) ? Variant()
                                                : primeiroValor("SELECT DESCRICAO FROM TORKA_GER.OBJETO_CUSTO "
                                                                "WHERE CODIGO_OBJETO_CUSTO = :OBJETO",
                                                                {{"OBJETO", objeto}}));
    AbreLinhaContaContabil();
    if (Conferencia r = ConfereObjetoCusto(Campo("CODIGO_EMPENHO"), objeto, lista_.empresa(),
                                           plano_contas_unificado_, false))
        Recusa(*r);
}

// Under the unified chart, the commitment's ledger account decides the cost object.
// RegraContaContabil chooses between filling the single one and locking the field, opening it for
// a choice, or clearing and locking it.
void TF_Movimento_Bancario_Detalhe_Novo::verifica_conta_contabil(const Variant& empenho)
{
    // PesquisaObjetoCusto calls this without testing the state, unlike the field exits, so edit
    // mode is assured here.
    if (!EditandoOuNovo())
        lista_.movimentos.Edit();
    const ContaContabilMovimento conta = LeContaContabilMovimento(empenho, lista_.empresa());
    switch (RegraContaContabil(conta)) {
    case RegraObjetoCusto::PreencheETrava:
        // Code and description are written together, because Poe does not run DBEdit6Exit, which
        // would otherwise look the description up.
        Poe("CODIGO_OBJETO_CUSTO", conta.ObjetoUnico);
        Poe("DESCRICAO_OBJETO_CUSTO", conta.DescricaoObjetoUnico);
        Trava(DBEdit6, b_Objeto_Custo, false);
        break;
    case RegraObjetoCusto::Abre:
        Trava(DBEdit6, b_Objeto_Custo, true);
        break;
    case RegraObjetoCusto::LimpaETrava:
        Poe("CODIGO_OBJETO_CUSTO", Variant());
        Poe("DESCRICAO_OBJETO_CUSTO", Variant());
        Trava(DBEdit6, b_Objeto_Custo, false);
        break;
    }
}

// Checks the whole record, whichever fields were visited, since a field's exit does not run if the
// user never enters it. The setting is read again here and not taken from FormShow.
void TF_Movimento_Bancario_Detalhe_Novo::ConfereGravacao()
{
    plano_contas_unificado_ = configuracao("PLANO_CONTAS_UNIFICADO") == 1;
    // A kind the table does not know would hide the movement from the list and the balances.
    if (primeiroValor("SELECT 1 FROM TORKA_FIN.ESPECIE_MOVIMENTO WHERE CODIGO_ESPECIE_MOVIMENTO = :ESPECIE",
                      {{"ESPECIE", Campo("CODIGO_ESPECIE_MOVIMENTO")}})
            .isNull()) {
        ui::MessageDlg(QStringLiteral("Espécie de Movimento Inexistente!"), ui::MsgDlgType::Error, ui::mbOK);
        // The kind may be locked by the history or the origin; then only the message is shown and
        // the cursor stays where it is.
        if (DBEdit1->isVisible() && !DBEdit1->isReadOnly())
            DBEdit1->setFocus();
        Abort();
    }
    MovimentoClassificado m;
    m.Historico = Campo("CODIGO_HISTORICO");
    m.Empenho = Campo("CODIGO_EMPENHO");
    m.ObjetoCusto = Campo("CODIGO_OBJETO_CUSTO");
    m.Origem = Campo("ORIGEM").AsString();
    // A blank transfer mark counts as no transfer; it is tested before the conversion to a number.
    m.Transferencia = !vazio(Campo("TRANSFERENCIA")) && Campo("TRANSFERENCIA").AsInteger() == 1;
    // ConfereGravacaoMovimento may change the cost object in m. The earlier value is kept so that
    // the record is written only if it did.
    const Variant antes = m.ObjetoCusto;
    if (Conferencia r = ConfereGravacaoMovimento(m, lista_.empresa(), plano_contas_unificado_))
        Recusa(*r);
    if (m.ObjetoCusto.AsString() != antes.AsString())
        Poe("CODIGO_OBJETO_CUSTO", m.ObjetoCusto);
}

// --- searches -----------------------------------------------------------------------------------

namespace {

// Runs the search dialog and returns the chosen value, or null when nothing was chosen, on which
// the callers leave the record untouched. coluna counts from 1: the history search lists
// description then code and passes 2 to get the code. palavras goes with a :WORDSEARCH in the SQL;
// the kind search has neither.
Variant pesquisa(QWidget* owner, const QString& sql, int coluna, bool palavras,
                 std::initializer_list<std::pair<const char*, Variant>> params = {})
{
    forms::TF_PesquisaGlobal dialogo(owner);
    dialogo.Query.SQL().SetText(sql);
    for (const auto& [nome, valor] : params)
        dialogo.Query.ParamByName(QString::fromUtf8(nome)).SetValue(valor);
    dialogo.ResultField = coluna;
    dialogo.WordSearch = palavras;
    return dialogo.Open();
}

} // namespace

void TF_Movimento_Bancario_Detalhe_Novo::PesquisaHistorico()
{
    // Transfer histories are left out of the choice, with a null mark counting as not a transfer.
    const Variant codigo = pesquisa(this, QStringLiteral(
        "SELECT H.DESCRICAO \"Descrição\", H.CODIGO_HISTORICO_BANCARIO \"Código\", "
        "H.CODIGO_ESPECIE_MOVIMENTO \"Movimento\" FROM TORKA_FIN.HISTORICO_BANCARIO H "
        "WHERE NVL(H.TRANSFERENCIA, 0) = 0 AND H.DESCRICAO LIKE :WORDSEARCH ORDER BY H.DESCRICAO"), 2, true);
    if (codigo.isNull())
        return;
    Poe("CODIGO_HISTORICO", codigo);
    // Writing the field does not count as leaving it, so the exit is called to bring in the
    // history's defaults and locks.
    DBEdit4Exit();
    DBEdit1->setFocus();
}

void TF_Movimento_Bancario_Detalhe_Novo::PesquisaEspecie()
{
    const Variant codigo = pesquisa(this, QStringLiteral(
        "SELECT CODIGO_ESPECIE_MOVIMENTO \"ESPÉCIE\", TIPO \"TIPO\" FROM TORKA_FIN.ESPECIE_MOVIMENTO "
        "ORDER BY CODIGO_ESPECIE_MOVIMENTO"), 1, false);
    if (codigo.isNull())
        return;
    Poe("CODIGO_ESPECIE_MOVIMENTO", codigo);
    DBEdit1Exit();
    DBEdit1->setFocus();
}

void TF_Movimento_Bancario_Detalhe_Novo::PesquisaEmpenho()
{
    // With the unified chart, a commitment is offered only if its code equals a ledger account
    // open to the company, directly or as a branch, and that account has no children. Otherwise
    // all active financial commitments are offered.
    const QString sql = plano_contas_unificado_
        ? QStringLiteral("SELECT E.CODIGO_EMPENHO \"Código\", E.DESCRICAO \"Descrição\" FROM TORKA_GER.EMPENHO E "
                         "WHERE E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1 AND E.DESCRICAO LIKE :WORDSEARCH "
                         "AND EXISTS (SELECT 1 FROM TORKA_FIS.CONTA_CONTABIL CC WHERE CC.CONTA = E.CODIGO_EMPENHO "
                         "AND (CC.CODIGO_EMPRESA = :EMPRESA OR CC.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA "
                         "FROM TORKA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA)) "
                         "AND TORKA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0) ORDER BY 2")
        : QStringLiteral("SELECT E.CODIGO_EMPENHO \"Código\", E.DESCRICAO \"Descrição\" FROM TORKA_GER.EMPENHO E "
                         "WHERE E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1 AND E.DESCRICAO LIKE :WORDSEARCH ORDER BY 2");
    // :EMPRESA appears only in the unified statement, so it is passed only with that one.
    const Variant codigo = plano_contas_unificado_
                               ? pesquisa(this, sql, 1, true, {{"EMPRESA", lista_.empresa()}})
                               : pesquisa(this, sql, 1, true);
    if (codigo.isNull())
        return;
    Poe("CODIGO_EMPENHO", codigo);
    DBEdit3Exit();
}

void TF_Movimento_Bancario_Detalhe_Novo::PesquisaObjetoCusto()
{
    DBEdit6->setFocus();
    const Variant empenho = Campo("CODIGO_EMPENHO");
    // Brings the cost object into line with the commitment before the list is shown.
    if (plano_contas_unificado_)
        verifica_conta_contabil(empenho);
    Variant codigo;
    const char* const ativos = "SELECT O.CODIGO_OBJETO_CUSTO \"Código\", O.DESCRICAO \"Descrição\" "
                               "FROM TORKA_GER.OBJETO_CUSTO O WHERE O.ATIVO = 1 AND O.DESCRICAO LIKE :WORDSEARCH";
    // Without a commitment there is nothing to narrow the list by, so all active cost objects are
    // offered.
    if (vazio(empenho)) {
        codigo = pesquisa(this, QString::fromUtf8(ativos), 1, true);
    } else if (plano_contas_unificado_) {
        const ContaContabilMovimento conta = LeContaContabilMovimento(empenho, lista_.empresa());
        if (conta.ObjetosPermitidos > 1)
            codigo = pesquisa(this, QString::fromUtf8(ativos) + QStringLiteral(
                                  " AND O.CODIGO_OBJETO_CUSTO IN (SELECT C.CODIGO_OBJETO_CUSTO "
                                  "FROM TORKA_FIS.CONTA_CONTABIL_OBJETO_CUSTO C WHERE C.CODIGO_CONTA_CONTABIL = :CONTA)"),
                              1, true, {{"CONTA", conta.CodigoContaContabil}});
        else
            codigo = pesquisa(this, QString::fromUtf8(ativos), 1, true);
    } else {
        // Under separate commitments, only cost objects linked to this commitment for this company
        // are offered, from the same table that AbreLinhaContaContabil reads.
        codigo = pesquisa(this, QString::fromUtf8(ativos) + QStringLiteral(
                              " AND O.CODIGO_OBJETO_CUSTO IN (SELECT EC.CODIGO_OBJETO_CUSTO "
                              "FROM TORKA_GER.EMPENHO_CONTA EC WHERE EC.CODIGO_EMPENHO = :EMPENHO AND EC.CODIGO_EMPRESA = :EMPRESA)"),
                          1, true, {{"EMPENHO", empenho}, {"EMPRESA", lista_.empresa()}});
    }
    if (codigo.isNull())
        return;
    Poe("CODIGO_OBJETO_CUSTO", codigo);
    // Runs the same completion and checks as a typed code, so a choice from the list can still be
    // refused.
    DBEdit6Exit();
}

} // namespace torka::treasury

#include "moc_U_Movimento_Bancario_Detalhe_Novo.cpp"
