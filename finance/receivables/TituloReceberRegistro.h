// The receivable title as a record of TORKA_FIN.TITULO_RECEBER, held by the list's
// cached-update query: the columns its statements write (a table: which are written on
// insert only, which store null as 0, which are truncated to the day), the defaults of a
// new title, the checks before it is stored, the due date moved to a working day after
// it is stored, and the fine and daily interest a collection species gives.
//
// The checks read the configuration each time they run (TORKA.CONFIG_TORKA), never a
// cached copy. A check that fails raises ETituloRecusado with the system's message and
// the kind of box it is shown in; the screens show it and abort the post, the post
// rolls the transaction back and the row stays in edit with the typed values.
#pragma once

#include "platform/ui/Dialogs.h"
#include "platform/values/DateTime.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Variant.h"

#include <QString>
#include <optional>
#include <vector>

namespace torka::db {
class Dataset;
class UpdateSQL;
}

namespace torka::receivables {

// A save check that failed: its message and the box it is shown in.
class ETituloRecusado : public Exception {
public:
    ETituloRecusado(const QString& mensagem, ui::MsgDlgType tipo, const QString& titulo = QString())
        : Exception(mensagem), Tipo(tipo), Titulo(titulo) {}
    ui::MsgDlgType Tipo;
    QString Titulo;  // a caption of its own ("Atenção"), else the box's default
};

struct ColunaTitulo {
    const char* nome;
    bool somenteInclusao;  // written by the insert statement only
    bool nuloComoZero;     // null stored as 0
    bool diaSemHora;       // truncated to the day
};

// The stored columns in the insert statement's order (the key first, from CHAVE).
const std::vector<ColunaTitulo>& ColunasGravadas();

// Fills the insert, modify and delete statements of the list's update object. The
// insert also writes MANUAL (1 for origin "D"), the creating user and date and the
// approval situation of a new title ("P" unless the row says otherwise).
void PreparaGravacaoTitulo(db::UpdateSQL& upd);

// The configuration switches the record's rules read (one read of TORKA.CONFIG_TORKA).
struct ConfiguracaoTitulo {
    int planoContasUnificado = 0;
    int utilizaEmpresaLocal = 0;
    int contaCorrenteTituloReceber = 0;
    int utilizaReplicacaoDados = 0;
    Variant moedaNacional;
    QString calculoMora;   // upper-cased
    QString calculoMulta;  // upper-cased
    static ConfiguracaoTitulo Le();
};

// Defaults of a new title (after insert), in order: key from TORKA_FIN.SQ_TITULO_RECEBER,
// company (the list's company box when not 0, else the session's) and local company,
// their names, origin "D", MANUAL 1, situation "P" ("Pendente"), the company's index,
// today's issue date, the greatest title species, exchange rate 0, the national
// currency's symbol and the bank number ".".
void PreencheNovoTitulo(db::Dataset& titulo, const Variant& empresaDaLista);

// What a save check needs besides the row and the configuration.
struct ContextoGravacao {
    bool inserindo = false;
    QString origemMenu;            // the origin group's code ("D", "P", ...)
    Variant objetoCustoDigitado;   // the cost-object edit
    DateTime hoje;                 // today's local date
    // The bank and account last validated (the editor's old_banco / old_conta).
    Variant bancoValidado, contaValidada;
};

// The checks before the title is stored, in the documented order; fills
// SEQUENCIAL_ESPECIE_TITULO, MANUAL, DESCRICAO_TITULO, TIPO_COBRANCA and the account
// fields on the way. Raises ETituloRecusado on the first failed check.
void ConfereTitulo(db::Dataset& titulo, ContextoGravacao& contexto, const ConfiguracaoTitulo& config);

// The bank-account check of an open title (ValidaContaCorrente): an account number and
// a changed bank or account must name an active account of the title's bank (and of
// its local company under local companies); an empty number clears the account and
// correspondent fields. On a refused account the key and name are cleared first.
void ValidaContaCorrente(db::Dataset& titulo, ContextoGravacao& contexto, const ConfiguracaoTitulo& config);

// The issue-date window of a manual title (p$dias_emissao_titulo_avulso days back).
// True when the date is allowed or the window does not apply; else raises.
bool ValidaDataEmissao(db::Dataset& titulo, bool inserindo, DateTime hoje);
// DiasEmissaoTituloAvulso: the window in days, 0 without a parameter row.
int DiasEmissaoTituloAvulso();
// The list's habilitarDataEmissao: inserting a manual title with a window.
bool HabilitarDataEmissao(bool inserindo, const QString& origem);

// After the title is stored: the due date asked of VENCIMENTO_PRORROGADO for the local
// company; a different answer is posted to the row (the save under way applies it). Returns whether
// the date moved.
bool ProrrogaVencimento(db::Dataset& titulo);

// Fine and daily interest of a "Diversos" title from its collection species. Under
// "METODO_C" the species' interest is an amount a day and its fine a percentage of the
// value; under any other setting the interest is a percentage and the fine an amount.
// A zero species value leaves the field to the user (nullopt). No rounding.
struct MultaMora {
    std::optional<double> moraDiaria;
    std::optional<double> multa;
};
MultaMora CalculaMultaMora(double valor, double moraEspecie, double multaEspecie, const QString& calculoMora,
                           const QString& calculoMulta);

// A bank account of the title's bank found by its number.
struct ContaEncontrada {
    Variant sequencial;
    QString nome;
};
// The accounts of the bank with that number (of the local company or its head company
// under local companies), by key. Another bank's or company's account is never taken.
std::vector<ContaEncontrada> ContasPorNumero(const Variant& banco, const QString& numero, const Variant& empresaLocal,
                                             const ConfiguracaoTitulo& config);

// RetornaCotacaoIndice: TORKA_FIN.VALOR_INDICE of the index at the server's date; 1 without a row.
double CotacaoIndice(const Variant& codigoIndice);
// The quotation of the day as the editor shows it: "dd/mm/yyyy - R$ " and the rate with
// five decimals and every integer digit.
QString TextoCotacaoDia(const Variant& codigoIndice);
// The profit-and-loss value of a stored title in the chosen index: its open value at the
// index's quotation of the title's due date. Empty when the title is not stored.
std::optional<double> ValorLucroPerda(const Variant& titulo, const Variant& indiceLucroPerda);

} // namespace torka::receivables
