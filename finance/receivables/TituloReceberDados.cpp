/*
 * Ties a cached query of titles and another of their observation lines to the library's checks and
 * statements, and saves or deletes both in one transaction. Opening the title query fires
 * antesDeAbrir, which has the statement prepared from the current filter. Posting a row fires
 * antesDeGravar, which can refuse it, and then depoisDeGravar, which may move the due date and so
 * post a second time. Posts only reach the cache: Grava sends them with ApplyUpdates, the title
 * first, and settles the cache with CommitUpdates at the end. Contexto carries the last validated
 * account from one post to the next.
 */
#include "finance/receivables/TituloReceberDados.h"

#include "core/U_TORKA.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"

namespace torka::receivables {

namespace {

// The same connection name the two queries are built with, so a transaction started on it covers
// their updates.
db::Database& banco() { return db::Database::ByName(QStringLiteral("Data_Base")); }

// A refusal of kind Custom gets the plain box; the others get the box of their own kind with one
// OK button.
void mostraNaCaixa(const ETituloRecusado& recusa)
{
    if (recusa.Tipo == ui::MsgDlgType::Custom)
        ui::ShowMessage(recusa.Message());
    else
        ui::MessageDlg(recusa.Message(), recusa.Tipo, ui::mbOK);
}

} // namespace

TituloReceberDados::TituloReceberDados()
{
    Q_Titulo_Receber.Name = QStringLiteral("Q_Titulo_Receber");
    Q_Titulo_Receber.SQL().SetText(SqlListaTitulos());
    // A post stays in memory until ApplyUpdates runs the statements of the update object, which is
    // what lets Grava send title and observations together.
    Q_Titulo_Receber.SetCachedUpdates(true);
    PreparaGravacaoTitulo(Upd_Titulo_Receber);
    Q_Titulo_Receber.SetUpdateObject(&Upd_Titulo_Receber);
    DS_Titulo_Receber.SetDataSet(&Q_Titulo_Receber);
    // The handlers hold this, so the object must stay at one address; the class forbids copying
    // for that.
    Q_Titulo_Receber.BeforeOpen = [this](db::Dataset&) { antesDeAbrir(); };
    Q_Titulo_Receber.AfterOpen = [](db::Dataset& d) {
        // Fields are looked up after each opening. CHAVE is marked as key on top of the flags it
        // already has, and a column the statement does not bring is passed over.
        if (db::Field* chave = d.FindField(QStringLiteral("CHAVE")))
            chave->SetProviderFlags(chave->ProviderFlags() | db::pfInKey);
        for (const char* dinheiro : {"VALOR", "VALOR_CONVERTIDO", "VALOR_CANCELADO", "VALOR_RECEBIDO", "VALOR_LUCRO_PERDA",
                                     "ABATIMENTO", "DESCONTO", "MULTA", "VALOR_ATUALIZADO", "VALOR_ABERTO", "VALOR_RECEBIDO_GRID",
                                     "VALOR_TOTAL_CONVERTIDO", "VALOR_ATUALIZADO_DOLAR", "VALOR_ABERTO_DOLAR"})
            if (db::Field* f = d.FindField(QString::fromUtf8(dinheiro)))
                f->SetDisplayFormat(QStringLiteral(",0.00"));
        for (const char* taxa : {"MORA_DIARIA", "VALOR_FECHAMENTO_CAMBIO", "VALOR_CAMBIO", "COTACAO_HOJE"})
            if (db::Field* f = d.FindField(QString::fromUtf8(taxa)))
                f->SetDisplayFormat(QStringLiteral(",0.0000"));
    };
    Q_Titulo_Receber.AfterInsert = [this](db::Dataset&) { depoisDeInserir(); };
    Q_Titulo_Receber.BeforePost = [this](db::Dataset&) { antesDeGravar(); };
    Q_Titulo_Receber.AfterPost = [this](db::Dataset&) { depoisDeGravar(); };
    MostraRecusa = mostraNaCaixa;

    // The observation lines: the four free columns under the names the grid shows them by
    // (the pre-printed forms print them).
    Q_Observacao.Name = QStringLiteral("Q_Observacao");
    Q_Observacao.SQL().SetText(QStringLiteral(
        "/*PRG #4050*/ SELECT ID_TITULO_RECEBER_OBSERVACAO, SEQUENCIAL_TITULO_RECEBER, OBSERVACAO1 DIA, OBSERVACAO2 N_NOTA, "
        "OBSERVACAO3 SERIE, OBSERVACAO4 VALOR FROM TORKA_FIN.TITULO_RECEBER_OBSERVACAO WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE "
        "ORDER BY ID_TITULO_RECEBER_OBSERVACAO"));
    Q_Observacao.SetCachedUpdates(true);
    Upd_Observacao.InsertSQL().SetText(QStringLiteral(
        "INSERT INTO TORKA_FIN.TITULO_RECEBER_OBSERVACAO (ID_TITULO_RECEBER_OBSERVACAO, SEQUENCIAL_TITULO_RECEBER, "
        "OBSERVACAO1, OBSERVACAO2, OBSERVACAO3, OBSERVACAO4) "
        "VALUES (:ID_TITULO_RECEBER_OBSERVACAO, :SEQUENCIAL_TITULO_RECEBER, :DIA, :N_NOTA, :SERIE, :VALOR)"));
    // The parameters carry the aliases of the select, DIA to VALOR, while the columns keep their
    // table names; renaming an alias means changing these statements too.
    Upd_Observacao.ModifySQL().SetText(QStringLiteral(
        "UPDATE TORKA_FIN.TITULO_RECEBER_OBSERVACAO SET ID_TITULO_RECEBER_OBSERVACAO = :ID_TITULO_RECEBER_OBSERVACAO, "
        "SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER, OBSERVACAO1 = :DIA, OBSERVACAO2 = :N_NOTA, "
        "OBSERVACAO3 = :SERIE, OBSERVACAO4 = :VALOR WHERE ID_TITULO_RECEBER_OBSERVACAO = :OLD_ID_TITULO_RECEBER_OBSERVACAO"));
    Upd_Observacao.DeleteSQL().SetText(QStringLiteral(
        "DELETE FROM TORKA_FIN.TITULO_RECEBER_OBSERVACAO WHERE ID_TITULO_RECEBER_OBSERVACAO = :OLD_ID_TITULO_RECEBER_OBSERVACAO"));
    Q_Observacao.SetUpdateObject(&Upd_Observacao);
    Q_Observacao.OnNewRecord = [this](db::Dataset& d) {
        // A new line takes the key of the title that is current at that moment.
        d.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).SetValue(Q_Titulo_Receber.FieldValues(QStringLiteral("CHAVE")));
    };
    Q_Observacao.AfterOpen = [](db::Dataset& d) {
        d.FieldByName(QStringLiteral("VALOR")).SetDisplayFormat(QStringLiteral("##,###,##0.00"));
    };
    // A line without its day or its value is not kept.
    Q_Observacao.AfterPost = [](db::Dataset& d) {
        if (d.FieldByName(QStringLiteral("DIA")).AsString().trimmed().isEmpty() || d.FieldByName(QStringLiteral("VALOR")).IsNull())
            d.Delete();
    };
    DS_Observacao.SetDataSet(&Q_Observacao);
}

TituloReceberDados::~TituloReceberDados()
{
    // Both queries are closed while the handlers and update objects they point to still exist.
    Q_Observacao.Close();
    Q_Titulo_Receber.Close();
}

bool TituloReceberDados::RestringeTitulosUsuario()
{
    // Only an explicit 0 in the user's employee record restricts him; a null result leaves the
    // whole list visible.
    const Variant ver = RetornaCampo(QStringLiteral("TORKA_RH.FUNCIONARIO"), QStringLiteral("VISUALIZAR_TITULO_RECEBER"),
                                     QStringLiteral("USERNAME"), QString(), RetornaUsuario());
    return !ver.isNull() && ver.AsFloat() == 0;
}

void TituloReceberDados::Abre(const Variant& empresa, const Variant& chave, const QString& aberto,
                              const QString& liquidado, const QString& vencido)
{
    // The parameters are set on the closed query, because Open fires antesDeAbrir before any row
    // is read.
    Q_Titulo_Receber.Close();
    Q_Titulo_Receber.ParamByName(QStringLiteral("EMPRESA")).SetValue(empresa);
    Q_Titulo_Receber.ParamByName(QStringLiteral("CHAVE")).SetValue(chave);
    Q_Titulo_Receber.ParamByName(QStringLiteral("ABERTO")).SetAsString(aberto);
    Q_Titulo_Receber.ParamByName(QStringLiteral("LIQUIDADO")).SetAsString(liquidado);
    Q_Titulo_Receber.ParamByName(QStringLiteral("VENCIDO")).SetAsString(vencido);
    Q_Titulo_Receber.Open();
}

void TituloReceberDados::antesDeAbrir()
{
    // The restriction, the order and the server date are read again at every opening, so a changed
    // Filtro takes effect only when the query is reopened.
    OperadorUsado = PreparaConsulta(Q_Titulo_Receber, Filtro, RestringeTitulosUsuario(), OrdenacaoCxGrid,
                                    DataServidor(), RetornaUsuario());
}

void TituloReceberDados::depoisDeInserir() { PreencheNovoTitulo(Q_Titulo_Receber, EmpresaDaLista); }

bool TituloReceberDados::soSelecaoMudou() const
{
    db::Field* check = Q_Titulo_Receber.FindField(QStringLiteral("CHECK"));
    // Compares CHECK with its old value, and only in an edit; a new row is never taken for a mere
    // selection.
    return check && Q_Titulo_Receber.State() == db::DataSetState::Edit && !(check->Value() == check->OldValue());
}

void TituloReceberDados::antesDeGravar()
{
    if (vSelecao || soSelecaoMudou())
        return;
    // Comes before the checks so that values the callback still puts into the row are checked as
    // well.
    if (AntesDeConferir)
        AntesDeConferir();
    // Taken anew at each post. In the second post that ProrrogaVencimento makes, the row is in
    // edit, so the checks meant for new titles do not run again.
    Contexto.inserindo = Q_Titulo_Receber.State() == db::DataSetState::Insert;
    Contexto.hoje = DateTime::today();
    try {
        ConfereTitulo(Q_Titulo_Receber, Contexto, ConfiguracaoTitulo::Le());
    } catch (const ETituloRecusado& recusa) {
        if (MostraRecusa)
            MostraRecusa(recusa);
        // Leaves by an exception, so the row is not posted and stays as the user typed it. Other
        // errors from the checks are not caught here.
        Abort();
    }
}

void TituloReceberDados::depoisDeGravar()
{
    if (vSelecao)
        return;
    // Remembered before the due date moves, so the post that follows finds the same bank and
    // account and skips the account lookup.
    Contexto.bancoValidado = Q_Titulo_Receber.FieldValues(QStringLiteral("CODIGO_BANCO"));
    Contexto.contaValidada = Q_Titulo_Receber.FieldValues(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"));
    // The due date moves to a working day; the post it makes runs the checks again, on
    // an account already validated.
    ProrrogaVencimento(Q_Titulo_Receber);
    // When the due date moved, the nested post has already run this callback once, so it has to
    // bear being called twice.
    if (DepoisDeGravar)
        DepoisDeGravar();
}

void TituloReceberDados::AbreObservacoes()
{
    Q_Observacao.Close();
    // The key is read once, here; after moving to another title the lines must be opened again.
    Q_Observacao.ParamByName(QStringLiteral("CHAVE")).SetValue(Q_Titulo_Receber.FieldValues(QStringLiteral("CHAVE")));
    Q_Observacao.Open();
}

void TituloReceberDados::GravaObservacoes()
{
    if (!Q_Observacao.Active())
        return;
    if (Q_Observacao.State() != db::DataSetState::Browse)
        Q_Observacao.Post();  // a line without its day or value goes away here
    const Variant chave = Q_Titulo_Receber.FieldValues(QStringLiteral("CHAVE"));
    // Rows typed before the title had its key take it now.
    for (Q_Observacao.First(); !Q_Observacao.Eof(); Q_Observacao.Next()) {
        // A missing identifier marks a line not yet stored. Lines read from the table already have
        // one and are left as they are.
        if (Q_Observacao.FieldByName(QStringLiteral("ID_TITULO_RECEBER_OBSERVACAO")).IsNull()) {
            Q_Observacao.Edit();
            Q_Observacao.FieldByName(QStringLiteral("ID_TITULO_RECEBER_OBSERVACAO"))
                .SetValue(ProximoSequencial(QStringLiteral("TORKA_FIN.SQ_TITULO_RECEBER_OBSERVACAO")));
            Q_Observacao.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).SetValue(chave);
            Q_Observacao.Post();
        }
    }
    // Sends the lines but does not settle the cache; the callers do that after their commit.
    Q_Observacao.ApplyUpdates();
}

void TituloReceberDados::ExcluiObservacao()
{
    if (!Q_Observacao.Active() || Q_Observacao.IsEmpty())
        return;
    db::Database& db = banco();
    const bool propria = !db.InTransaction();
    if (propria)
        db.StartTransaction();
    try {
        Q_Observacao.Delete();
        GravaObservacoes();
        if (propria)
            db.Commit();
    } catch (...) {
        if (propria)
            db.Rollback();
        throw;
    }
    // With a caller's transaction still open the lines stay pending in the cache, since that
    // transaction may yet be rolled back.
    if (propria)
        Q_Observacao.CommitUpdates();
}

void TituloReceberDados::AtualizaTituloReceber()
{
    if (!Q_Titulo_Receber.Active() || Q_Titulo_Receber.IsEmpty())
        return;
    // An edit in progress is dropped first, so its values are lost and the stored ones take their
    // place.
    if (Q_Titulo_Receber.State() != db::DataSetState::Browse)
        Q_Titulo_Receber.Cancel();
    Q_Titulo_Receber.RefreshRecord();
}

void TituloReceberDados::Grava()
{
    db::Database& db = banco();
    const bool propria = !db.InTransaction();
    if (propria)
        db.StartTransaction();
    try {
        if (Q_Titulo_Receber.State() != db::DataSetState::Browse)
            Q_Titulo_Receber.Post();
        // The title goes first because the observation rows refer to its key.
        Q_Titulo_Receber.ApplyUpdates();
        GravaObservacoes();
        if (propria)
            db.Commit();
    } catch (...) {
        if (propria)
            db.Rollback();
        // When the post succeeded but a later step failed, the row is already in Browse; reopening
        // it for edit keeps the typed values at hand. A refused post never left its state.
        if (Q_Titulo_Receber.State() == db::DataSetState::Browse && !Q_Titulo_Receber.IsEmpty())
            Q_Titulo_Receber.Edit();
        throw;
    }
    Q_Titulo_Receber.CommitUpdates();
    if (Q_Observacao.Active())
        Q_Observacao.CommitUpdates();
}

void TituloReceberDados::Exclui()
{
    db::Database& db = banco();
    const bool propria = !db.InTransaction();
    if (propria)
        db.StartTransaction();
    try {
        db::Query obs(QStringLiteral("Data_Base"));
        obs.SQL().SetText(QStringLiteral("DELETE FROM TORKA_FIN.TITULO_RECEBER_OBSERVACAO WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE"));
        // The key is read before Delete moves the query off the title, and the observation rows go
        // before the title they belong to.
        obs.ParamByName(QStringLiteral("CHAVE")).SetValue(Q_Titulo_Receber.FieldValues(QStringLiteral("CHAVE")));
        obs.ExecSQL();
        Q_Titulo_Receber.Delete();
        Q_Titulo_Receber.ApplyUpdates();
        if (propria)
            db.Commit();
    } catch (...) {
        if (propria)
            db.Rollback();
        // Brings the deleted row back into the list, since the database still has it.
        Q_Titulo_Receber.CancelUpdates();
        throw;
    }
    Q_Titulo_Receber.CommitUpdates();
}

} // namespace torka::receivables
