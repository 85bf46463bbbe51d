// The rules of the complementary ("C", a title with receipts) and substitute ("S", one
// without) boleto of a receivable: the proposed number of the new title, the checks before
// generating, the generation and its undoing through TORKA_FIN.PKG_TITULO_RECEBER, and the
// title it generated. The screen that shows them calls these; a test drives them directly.
//
// The number proposal is bounded: it stops with a message when a candidate repeats (a
// number format that ignores the installment) or after a fixed number of candidates,
// instead of looping on the same number.
#pragma once

#include "platform/values/Currency.h"
#include "platform/values/DateTime.h"

#include <QString>
#include <optional>

namespace torka::boletos::complementar {

// The parts of a title number: the text before the installment, the installment (1 when
// the number has none) and the text after it; "/" and "-" count as the company's separator.
struct PartesNumero {
    QString Prefixo, Sufixo;
    int Parcela = 1;
};
PartesNumero SeparaNumeroTitulo(const QString& numero, const QString& separador);

// The origin title's identity as the proposal needs it.
struct TituloOrigem {
    double Sequencial = 0;
    double Empresa = 0, Cliente = 0, EspecieTitulo = 0;
};

inline constexpr int LimitePropostas = 200;
// The first number, from the origin title's installment + 1, that no title of the same
// company, client and title species has. Raises torka::Exception when none is found within
// LimitePropostas candidates or a candidate repeats.
QString ProporNumeroTitulo(const TituloOrigem& origem);

struct DadosComplementar {
    double Origem = 0;
    QString NumeroTitulo;
    double ContaContabil = 0, EspecieCobranca = 0, Banco = 0;
    QString NumeroConta;        // as typed
    double ContaCorrente = 0;   // the account key
    DateTime Vencimento;
    QString OrigemProcesso = QStringLiteral("C");   // "C" or "S"
    bool ValorAtualizado = true;                   // "VT"; false: "VA"
    // The value the screen showed; when given, the title is made only while it still holds.
    std::optional<Currency> ValorMostrado;
};

// The new title's value as the package will make it: the origin's open value, or that value
// updated (fine and interest) to the new due date.
Currency ValorDoNovoTitulo(double origem, DateTime vencimento, bool atualizado);

// The due date proposed: today when the origin is past due, else its own due date.
DateTime VencimentoProposto(DateTime vencimentoOrigem, DateTime hoje);

// Checks bank and account, then generates; returns the generated title (0 when none, the
// value having changed since it was shown: the clerk is told). A failed check shows the
// system's message and ends with a silent abort.
double GeraTituloComplementar(const DadosComplementar& dados);
// Undoes the generation unless the generated title has a stored boleto. Returns whether
// it was undone (false: refused or not confirmed).
bool DesfazTituloComplementar(double origem);
// The title generated from the origin (0 when none).
double TituloGerado(double origem);

} // namespace torka::boletos::complementar
