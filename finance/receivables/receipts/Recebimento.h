// What the receipts of receivable titles share: the work row of one title (the values
// received and their ledger accounts), the refusal of a check with the system's
// message, the one-transaction rule of every receipt, and the statement helper the
// receipt classes write with.
#pragma once

#include "platform/db/Savepoint.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Currency.h"
#include "platform/values/DateTime.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Variant.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace torka::db {
class Database;
class Query;
}

namespace torka::receivables::receipts {

// A check that failed: the system's message and the box it is shown in. Nothing of
// the action was written.
class ERecebimentoRecusado : public Exception {
public:
    ERecebimentoRecusado(const QString& mensagem, ui::MsgDlgType tipo) : Exception(mensagem), Tipo(tipo) {}
    ui::MsgDlgType Tipo;
};

// The four surcharge and discount slots, in the order the checks and messages take them.
enum class Slot { Acrescimo1, Acrescimo2, Desconto1, Desconto2 };
inline constexpr Slot kSlots[] = {Slot::Acrescimo1, Slot::Acrescimo2, Slot::Desconto1, Slot::Desconto2};

// One title of a settlement (a row of WORK_RECEBIMENTO with what the receipts read of
// its title). Amounts are exact to the cent; an account is a ledger account key
// (CODIGO_CONTA_CONTABIL), empty when the slot has none.
struct LinhaRecebimento {
    double titulo = 0;
    int tipoBaixa = 0;
    Currency bruto, liquido;
    Currency valores[4];                 // by Slot
    std::optional<double> contas[4];     // by Slot
    DateTime data;
    QString observacao;
    // Of the title.
    int empresa = 0, empresaLocal = 0;
    Variant cliente, representante, empenho, indice, especieCobranca;
    QString numeroTitulo, codigoEspecie;

    Currency& valor(Slot s) { return valores[static_cast<int>(s)]; }
    Currency valor(Slot s) const { return valores[static_cast<int>(s)]; }
    std::optional<double>& conta(Slot s) { return contas[static_cast<int>(s)]; }
    const std::optional<double>& conta(Slot s) const { return contas[static_cast<int>(s)]; }
    Currency acrescimos() const { return valor(Slot::Acrescimo1) + valor(Slot::Acrescimo2); }
    Currency descontos() const { return valor(Slot::Desconto1) + valor(Slot::Desconto2); }
};

// Value rule of a receipt: with the gross typed, net := gross + surcharges − discounts;
// with the net typed, gross := net − surcharges + discounts.
void AtualizaValor(LinhaRecebimento& linha, bool brutoDigitado);

// A test's hook into a receipt: called at each named step of the write, inside its
// transaction; a test raises there (a failure half-way) or stops the process (a
// killed screen). Empty in the product.
using PassoDeTeste = std::function<void(const char* passo)>;

// Runs the work as one unit on the database (its own transaction, or a savepoint of the
// caller's open one in the return flow).
using db::EmUmaTransacao;

// One statement on "Data_Base" with its values bound by name.
class Comando {
public:
    explicit Comando(const QString& sql);
    ~Comando();
    Comando& numero(const QString& nome, double valor);
    Comando& numero(const QString& nome, const std::optional<double>& valor);  // empty: null
    Comando& dinheiro(const QString& nome, Currency valor);
    Comando& texto(const QString& nome, const QString& valor);
    Comando& valor(const QString& nome, const Variant& valor);
    Comando& dia(const QString& nome, DateTime valor);  // the day, no time
    void executa();
    // Opens the statement; the query stays open on its first row.
    db::Query& abre();
    bool temParametro(const QString& nome) const;

private:
    std::unique_ptr<db::Query> query_;
};

// The columns of the receipt tables and of the work rows that name a slot.
extern const char* const kColunasValor[4];
extern const char* const kColunasConta[4];

// Binds a receipt row's values: :TITULO, :TIPO, :BRUTO, :LIQUIDO, :DATA, each slot's
// amount (:ACRESCIMO1 ...) and account (:CONTA_ACRESCIMO1 ..., null when the amount
// is 0 or the slot has none) and :OBSERVACAO when the statement names it.
void PreencheValores(Comando& comando, const LinhaRecebimento& linha);

// Settles or reopens the title from the receipts it has (the receipt triggers).
void AtualizaBaixaTitulo(double titulo);

// The next value of a sequence.
double Proximo(const QString& sequencia);

// The account keys as the receipt tables hold them: empty when the slot's amount is 0.
std::optional<double> ContaGravada(const LinhaRecebimento& linha, Slot slot);

} // namespace torka::receivables::receipts
