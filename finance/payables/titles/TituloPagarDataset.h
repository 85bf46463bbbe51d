// The payables list's dataset Q_TituloPagar with its update object: the one road through which
// a payable title is read, created, changed and deleted, whoever shows it (the list, the
// editor, an opener that never shows the list). The dataset events hold the rules of the title
// row: the defaults of a new title, the checks before it is saved or deleted, and the refresh
// after an edit. What the events need of the editor comes through the hooks, so the rules run
// without a screen.
#pragma once

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace torka::payables {

// How a search value is cased before it is bound.
enum class CaixaPesquisa { Maiusculas, Minusculas, Identico };

// One search of the list: company (0 for all), one title key (0 for none), the situation
// boxes, and one search field (an index of CamposPesquisa) with its operator and value.
struct PesquisaTitulos {
    int empresa = 0;
    double chave = 0;
    bool abertos = true, liquidados = false, vencidos = false, pagfor = false;
    int campo = 0;
    QString operador = QStringLiteral("Contendo");
    QString texto;
    CaixaPesquisa caixa = CaixaPesquisa::Maiusculas;
};

enum class TipoParametro { Texto, Numero, Data };

// One search field of the list: its caption (the grid column's caption where the grid shows
// the field), block, parameter and kind.
struct CampoPesquisa {
    const char* legenda;
    const char* parametro;
    TipoParametro tipo;
};
// The fourteen search fields in the order of the list's field combo.
const std::vector<CampoPesquisa>& CamposPesquisa();
// The operators a field offers: all nine for texts, the six comparisons for numbers and dates.
QStringList OperadoresDoCampo(int campo);

// The situation blocks of the boxes Abertos, Liquidados, Vencidos.
QStringList BlocosDaSituacao(bool abertos, bool liquidados, bool vencidos);

class TituloPagarDataset {
public:
    TituloPagarDataset();
    TituloPagarDataset(const TituloPagarDataset&) = delete;
    TituloPagarDataset& operator=(const TituloPagarDataset&) = delete;

    db::Query Q_TituloPagar;
    db::UpdateSQL UpdateSQL1;
    db::DataSource DS_TituloPagar;

    // Closes the query, rebuilds its text from the design text with the blocks of the search,
    // binds every parameter and opens it. An operator that is not one the field offers is
    // refused; a value that does not convert to the field's number or date raises the
    // conversion error. The query's text is the design text again after a failed search.
    void Pesquisa(const PesquisaTitulos& pesquisa);
    // The search of one title by its key, every situation.
    void AbreTitulo(double chave);
    const PesquisaTitulos& UltimaPesquisa() const { return ultima_; }

    // Whether the issue date may be typed: a new title of origin "D" while the days of
    // p$dias_emissao_titulo_avulso are above 0.
    bool habilitarDataEmissao() const;

    // Whether the current title is tied to purchase invoices: its own invoice key as stored, or
    // rows of an invoice's due dates.
    bool TituloTemNotas() const;
    // The current title leaves its invoices with its next save (the stored invoice key cleared,
    // its rows of the invoices' due dates deleted); cancelling the edit drops the request.
    void MarcaDesvinculoNotas();
    bool DesvinculoPendente() const { return desvincular_ != 0; }
    void DescartaDesvinculo() { desvincular_ = 0; }
    // Runs a pending unlinking inside the caller's save; a failure raises.
    void DesvinculaNotasPendentes();
    std::function<void()> NotasDesvinculadas;  // the invoice grid reads again
    // The title's VALOR as stored when its row was last posted (Null for a new title): what the
    // save's regeneration of an invoice-driven distribution compares with.
    Variant ValorGuardadoAntesDaGravacao;

    // --- what the list and its openers set
    // The company of the list's combo (0 "<Todas>"): a new title's company.
    int EmpresaDoCombo = 0;
    // "O" while an opener uses the list without showing it, "T" once it is shown: only the shown
    // list refuses deleting titles of the origins that have screens of their own.
    QString v_origem = QStringLiteral("O");

    // --- what the editor gives the rules
    std::function<bool()> HaLinhasDeCusto;               // the cost-distribution list is not empty
    std::function<void()> FocaDataDesconto;
    std::function<void()> FocaEspecie;
    std::function<void(bool habilitada)> DataEmissaoDecidida;  // the issue-date rule passed
    std::function<void()> DepoisDeGravar;                // the editor's after-post work
    std::function<void()> DepoisDeEditar;                // the editor's origin items
    std::function<void()> DepoisDeMover;                 // the editor's sales-order label

private:
    void DepoisDeInserir();
    void AntesDeGravar();
    void AntesDeExcluir();
    void DepoisDeEntrarEmEdicao();
    void VerificaMatricula();
    void VerificaDataEmissao();
    void VerificaFavorecido();
    int DiasEmissaoAvulso() const;

    PesquisaTitulos ultima_;
    double desvincular_ = 0;  // the title whose invoices go with its next save
};

// The plain save of the editor: posts the row, applies the cached updates, clears the cache
// and puts the row back into edit state; on any error the row is put back into edit state and
// the error raised again. It opens no transaction of its own.
void Gravar(db::Query& tabela);

// The audit log of a change or deletion: while the configuration's ativa_log_auditoria is 0
// (0 means the log is on; any other value or none turns it off) the row (user, time, form,
// action, text) is inserted into TORKA.LOG_TORKA and committed with the caller's work, or at
// once outside a transaction, and log is emptied. A failing insert raises its error, so a
// change that could not be logged is not taken for logged; log keeps its text then.
void Registra_Log_Torka(QString& log, const QString& acao, const QString& form);

} // namespace torka::payables
