// Printing the company's outgoing cheques on continuous forms of a text printer: the
// session's work list (TORKA.WORK_CHEQUE, a global temporary table, so each screen has
// its own), the account's next cheque number, the print run that numbers the cheques it
// sends to the printer, the back side with the titles a cheque pays, and the copy
// vouchers. Plain rules over "Data_Base"; the screen TF_Impressao_Cheque_Morvial calls them.
#pragma once

#include "platform/text_printer/TextPrinter.h"
#include "platform/values/Currency.h"
#include "platform/values/DateTime.h"
#include "platform/values/Exceptions.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace torka::treasury {

// A refusal of the cheque printing: its message, shown as an error; nothing was written.
class EChequeRecusado : public Exception {
public:
    using Exception::Exception;
};

// Where one cheque field prints and the form's size, from the bank's row.
struct LayoutCheque {
    QString nomeBanco;
    int linhaValor = 0, colunaValor = 0;
    int linhaExtenso1 = 0, colunaExtenso1 = 0;
    int linhaExtenso2 = 0, colunaExtenso2 = 0;
    int linhaNominal = 0, colunaNominal = 0;
    int linhaData = 0, colunaData = 0;
    int linhaAno = 0, colunaAno = 0;
    int largura = 80;           // one cheque's width in columns
    int quantidadeCheques = 1;  // cheques side by side
    int quantidadeLinhas = 66;  // lines of one form row (the page)
    bool oitavos = false;       // 1/8 inch line feed, else 1/6
    int LinhasPorPolegada() const { return oitavos ? 8 : 6; }
};

// The bank's row; EChequeRecusado "Banco Inexistente !" when there is none.
LayoutCheque LeLayoutCheque(int banco);

// One row of the work list.
struct ChequeTrabalho {
    double movimento = 0;
    double conta = 0;
    QString documento;
    QString nominal;
    Currency valor;
    DateTime data;
};

// The text printer of one printout: the page set-up and the printer's set-up dialog, asked
// once per printout (false: the user cancelled it and nothing is printed).
class SaidaCheque {
public:
    virtual ~SaidaCheque() = default;
    virtual bool Prepara(int linhas, int colunas, bool oitavos) = 0;
    virtual text_printer::TextPrinter& Impressora() = 0;
};

// A test's hook: called at each named step of the numbering, inside its transaction.
using PassoCheque = std::function<void(const char* passo)>;

// The session's work list.
class TrabalhoCheque {
public:
    // Empties the list and fills it with every cheque without a number (kind CHE,
    // DOCUMENTO "-"), to be printed.
    static void Prepara();
    // The listed cheques of the account (IMPRIME 1) by DOCUMENTO, NOMINAL, movement.
    static QList<ChequeTrabalho> Lista(double conta);
    static Currency Total(double conta);
    // The print selection: the listed cheques in list order, at most quantidade of them.
    static QList<ChequeTrabalho> Selecao(double conta, int quantidade);

    // The add dialog's two lists: the account's unnumbered cheques (:CONTA), or its
    // numbered ones of a period (:CONTA, :DE, :ATE), that are not listed now; the dialog's
    // grid runs the same statements.
    static const char* const SqlNaoImpressos;
    static const char* const SqlImpressos;
    static QList<ChequeTrabalho> NaoImpressos(double conta);
    // Refuses a missing or inverted period with its message.
    static void ConferePeriodo(DateTime de, DateTime ate);
    static QList<ChequeTrabalho> Impressos(double conta, DateTime de, DateTime ate);
    // Adds a movement to the list: "Este registro já existe !" when it is listed; a cheque
    // numbered by an earlier run of the screen comes back into the list.
    static void Adiciona(double movimento);
    static void Remove(double movimento);
    static void AlteraNominal(double movimento, const QString& nominal);
};

// The account's next cheque number: the greatest number of its cheques (numbers compared
// as numbers, texts that are not numbers skipped) plus 1; 1 when it has none.
qint64 ProximoNumeroCheque(double conta);

// The city, day and month line of a cheque: "CIDADE, 05    Março".
QString LinhaDataCheque(const QString& cidade, DateTime data);

// The front of one cheque, the k-th of its form row (from 0), on the open printer.
void ImprimeFrenteCheque(text_printer::TextPrinter& impressora, const LayoutCheque& layout, int k,
                         const ChequeTrabalho& cheque, const QString& cidade, bool valorNoExtenso);

// The print run of the account's listed cheques from number `inicial` to `final`:
// refused ("Número inicial e/ou final não pode ser ZERO !", "Número inicial não pode ser
// maior que o final !") before anything else; the selection (at most final - inicial + 1
// cheques, in list order) is numbered from `inicial` in one transaction that also sends
// the fronts to the printer: a number already given to another cheque of the account,
// or a cheque another session numbered meanwhile, refuses the whole run; a printer that
// fails or whose set-up is cancelled undoes it; once the pages left for the printer, a
// numbering that was not kept is written again (or the cheques printed are named so that
// they are not printed twice). Numbered cheques leave the list. Answers
// the movement keys numbered, in print order.
QList<double> ImprimeCheques(int banco, double conta, qint64 inicial, qint64 final, SaidaCheque& saida,
                             const PassoCheque& passo = {});

// The titles a movement pays, as its back side names them.
QString TextoVersoMovimento(double movimento);

// The back sides of the movements, in the order given, with the bank's own line spacing;
// movements without titles print nothing and take no place.
void ImprimeVersos(int banco, const QList<double>& movimentos, SaidaCheque& saida);

// One title line of a copy voucher.
struct TituloCopia {
    QString especie;
    QString numeroTitulo;
    QString descricao;
    Currency valor;
};

// What a copy voucher shows of one cheque.
struct DadosCopia {
    QString nomeBanco;
    QString agencia;
    DateTime data;
    QString documento;
    Currency valor;
    QString nominal;
    QList<TituloCopia> titulos;
};

// The lines of one cheque's copy voucher with copy number `copia`, continued on further
// pages of the same number after every fourteen titles.
QStringList LinhasCopiaCheque(const DadosCopia& dados, int copia);

// What the copy voucher reads of a movement (its paid titles, or the commitment of a
// cheque without titles); false when it finds neither.
bool LeDadosCopia(double movimento, const QString& nomeBanco, const QString& agencia, DadosCopia& dados);

// The copy vouchers of the movements, numbered from `primeiraCopia`, written as one
// continuous text onto the printer's pages.
void ImprimeCopias(const QList<double>& movimentos, const QString& nomeBanco, const QString& agencia,
                   int primeiraCopia, SaidaCheque& saida);

} // namespace torka::treasury
