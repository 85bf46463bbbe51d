// The data of the receivable title list: the cached-update query Q_Titulo_Receber with
// its update object and data source, and the events that make its rows titles: the
// statement built at every opening (whoever opens it), the defaults of a new row, the
// checks before a post and the due date moved after it. The list screen and the editor
// drive it; other screens create it to show or create one title.
//
// A post that only ticks the selection column CHECK, or that runs while a selection
// operation is under way (vSelecao), runs no check. A refused check is shown in its own
// box (MostraRecusa) and the post is aborted silently.
//
// The observation rows of a title (Q_Observacao: OBSERVACAO1..4 shown as DIA, N_NOTA,
// SERIE and VALOR, the notes the pre-printed forms print) are written by GravaObservacoes
// inside the title's own save transaction, after the title: a refused save or a title that
// is never saved leaves none behind. A line posted without its day or its value is removed
// at once.
#pragma once

#include "finance/receivables/ListaTitulosReceber.h"
#include "finance/receivables/TituloReceberRegistro.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

#include <functional>

namespace torka::receivables {

class TituloReceberDados {
public:
    TituloReceberDados();
    ~TituloReceberDados();
    TituloReceberDados(const TituloReceberDados&) = delete;
    TituloReceberDados& operator=(const TituloReceberDados&) = delete;

    db::Query Q_Titulo_Receber{QStringLiteral("Data_Base")};
    db::UpdateSQL Upd_Titulo_Receber;
    db::DataSource DS_Titulo_Receber;
    db::Query Q_Observacao{QStringLiteral("Data_Base")};
    db::UpdateSQL Upd_Observacao;
    db::DataSource DS_Observacao;

    // The search of the list screen (field, operator, text, case, period).
    FiltroLista Filtro;
    QString OrdenacaoCxGrid;
    bool vSelecao = false;
    // The company of the list's company box (0: "<Todas>").
    Variant EmpresaDaLista = 0;
    // The bank and account last validated (the editor's old_banco / old_conta) and the
    // editor's cost-object edit and origin group.
    ContextoGravacao Contexto;
    // The operator the last opening used ("=" when a caller chose the title by key).
    QString OperadorUsado;

    // Runs before the checks of a post (the editor finishes its pending exit there).
    std::function<void()> AntesDeConferir;
    // Shows a refused check; the default is the message box of its kind.
    std::function<void(const ETituloRecusado&)> MostraRecusa;
    // Runs after a post that was checked (the editor's after-post locks).
    std::function<void()> DepoisDeGravar;

    // Sets the caller parameters and opens: company (0 all), key (0 none) and the three
    // state switches "S"/"N".
    void Abre(const Variant& empresa, const Variant& chave, const QString& aberto, const QString& liquidado,
              const QString& vencido);
    // Whether the current user sees only the titles he created.
    static bool RestringeTitulosUsuario();

    // The observation rows of the current title.
    void AbreObservacoes();
    // Posts and applies the observation rows of the current title (a line without its day
    // or value is dropped, not stored); run inside the save transaction.
    void GravaObservacoes();
    // Deletes the current observation line and applies the pending lines at once, in a
    // transaction of its own unless one is open (then they commit with it).
    void ExcluiObservacao();
    // Reads the current title again from the database (AtualizaTituloReceber): the row
    // shows the stored values and holds no pending change.
    void AtualizaTituloReceber();

    // The save without a screen: a transaction of its own (unless one is open), post,
    // apply, observations, commit; on error everything is rolled back and the row is
    // put back into edit.
    void Grava();
    // Deletes the current title (and its observation rows) in one transaction.
    void Exclui();

private:
    void antesDeAbrir();
    void depoisDeInserir();
    void antesDeGravar();
    void depoisDeGravar();
    bool soSelecaoMudou() const;
};

} // namespace torka::receivables
