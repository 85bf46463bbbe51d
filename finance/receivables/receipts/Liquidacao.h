// A settlement of receivable titles: the open titles at a base date, the company's
// receipt parameters, the default values each title gets, the work rows of the
// settlement (WORK_RECEBIMENTO, private to the session) and the single-title receipt
// (cash, payroll deduction, cancellation) that the receipt screen writes itself.
#pragma once

#include "finance/receivables/receipts/Recebimento.h"
#include "finance/receivables/receipts/TiposBaixa.h"

#include <QDate>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace torka::receivables::receipts {

// The open titles: every open title of the companies the user may see, with the
// database's fine, interest, open and updated values at :DATA_BASE; :EMPRESA (0 =
// any) and :LOCAL (0 = any) filter the company and the local company. Filters
// append lines to it.
extern const char* const kSqlTitulosAbertos;

// What a settlement reads of an open title at the base date.
struct TituloAberto {
    double titulo = 0;
    int empresa = 0, empresaLocal = 0;
    QString numeroTitulo;
    Currency valorAberto, valorAtualizado, valorMulta, valorMora;
    int diasAtraso = 0;
    std::optional<QDate> dataDesconto;
    double descontoPercentual = 0;
    Currency abatimento;  // the rebate not yet granted by the title's receipts
};
// The current row of a query of kSqlTitulosAbertos, days late counted to the base date.
TituloAberto LeTituloAberto(const db::Query& titulos, const QDate& dataBase);
// One open title read by key at the base date; empty when it is settled or unknown.
std::optional<TituloAberto> TituloAbertoPorChave(double titulo, const QDate& dataBase);

// The receipt parameters of a company (TORKA_FIN.PARAMETROS).
struct ParametrosRecebimento {
    std::optional<double> contas[4];  // default account key per slot
    bool acrescimoMulta[2] = {}, acrescimoMora[2] = {};
    bool descontoAte[2] = {}, descontoAbatimento[2] = {};
    bool permiteValor[4] = {}, permiteConta[4] = {};
};
// Empty when the company has no parameters row.
std::optional<ParametrosRecebimento> LeParametros(int empresa);

// What a receipt takes of a title: all that is to be received, a gross typed or a net
// typed.
struct ParteRecebida {
    enum Tipo { Tudo, Bruto, Liquido } tipo = Tudo;
    Currency valor;
};

// What is still to be received of a title's value: its open value, less the rebate not
// yet granted when no discount slot takes the rebate.
Currency AReceber(const TituloAberto& titulo, const ParametrosRecebimento& parametros);

// The one rule for a receipt's values, whichever road it takes (single title, bank,
// cheque, conversion): the gross (all that is to be received, the typed gross, or the
// gross that yields the typed net); surcharge slots take the share of the fine and of
// the interest of an overdue title that the gross is of what is to be received; discount
// slots take the early-payment discount of the gross up to its date and the rebate not
// yet granted (up to the gross); each of the four goes into the first slot flagged for
// it, so none is charged or granted twice; the parameters' default accounts; net by the
// value rule (a typed net stays as typed).
LinhaRecebimento LinhaDaParte(const TituloAberto& titulo, const ParametrosRecebimento& parametros,
                              const QDate& dataBase, int tipoBaixa, const ParteRecebida& parte);

// The work row of a title with its defaults: the whole of what is to be received.
LinhaRecebimento LinhaPadrao(const TituloAberto& titulo, const ParametrosRecebimento& parametros,
                             const QDate& dataBase, int tipoBaixa);

// A work row's amounts worked again for a part typed or a new date (the title read at the
// row's date, the settlement company's parameters); the accounts, date and observation
// stay. Empty when the title is no longer open or the company has no parameters.
std::optional<LinhaRecebimento> RecalculaParte(const LinhaRecebimento& linha, int empresaLiquidacao,
                                               const ParteRecebida& parte);

// A ledger account code (CONTA, as users type it) of the company or of a company it is a
// branch of, as its key; empty when the code is empty, 0 or unknown.
std::optional<double> ContaPorCodigo(const QString& codigo, int empresa);
// The code and description of an account key; empty texts when unknown.
std::pair<QString, QString> CodigoDaConta(const std::optional<double>& conta);

// The message when an amount has no account ("Falta Conta Acréscimo 1 !" ...); empty
// when every slot with an amount has one.
QString FaltaConta(const LinhaRecebimento& linha);

// The work rows of the session's settlement.
namespace work {
void Esvazia();
void Insere(const LinhaRecebimento& linha);
void Altera(const LinhaRecebimento& linha);
void Exclui(double titulo);
// The rows with what they read of their titles, in title order.
std::vector<LinhaRecebimento> Linhas();
} // namespace work

// The titles of the selection whose collection species does not allow the type: the
// refusal's message, or empty.
QString VerificaEspecies(int tipoBaixa, const std::vector<double>& titulos);

// Starts a settlement: empties the work rows, checks the species and the company's
// parameters, and writes one work row per title with its defaults. A title no
// longer open is refused. Returns the rows written.
std::vector<LinhaRecebimento> PreparaLiquidacao(const TipoBaixaLido& tipo, const std::vector<double>& titulos,
                                                int empresaLiquidacao, const QDate& dataBase);

// The row of a title a full merchandise return settles: nothing received, no surcharge,
// no discount and no account, whatever the company's parameters say (the return's
// integral rebate left the title nothing to receive).
LinhaRecebimento LinhaDevolucaoIntegral(LinhaRecebimento linha);

// The clients of the work rows (a conversion takes one client only).
int ClientesDaLiquidacao();

// The single-title receipt: one RECEBIMENTO_FATURA row with the work row's values and
// the title settled, as one unit. Refused when a slot lacks its account or the title
// was settled meanwhile. Returns the receipt's key.
double GravaRecebimentoUnico(const LinhaRecebimento& linha, const PassoDeTeste& passo = {});

// Refuses (ERecebimentoRecusado) a title that is not open any more, and a receipt
// whose part of the value (its net less its fine and interest) passes the title's
// balance: its value less its rebate and what its receipts received. Read inside
// the writing transaction, whose write lock is taken at its start, so concurrent
// receipts of one title are checked one after the other.
void ExigeTituloAberto(const LinhaRecebimento& linha);

} // namespace torka::receivables::receipts
