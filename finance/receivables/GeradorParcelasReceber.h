// The installments of a receivable title (F_GerarParcelasContasReceber's run), without a
// screen. The title's value is divided among the installments: the title itself is the
// first and keeps the first share, each new installment is a copy of the title with its own
// key, the next installment number and its own due date; the last one absorbs the cents
// that do not divide (1.000,00 in 3: 333,33, 333,33 and 333,34), so the installments add up
// to the value the title had. The rebate, the expenses, the profit-and-loss value and the
// daily interest (always an amount) and the fine when stored as an amount (not as a percentage) are divided the same
// way, so the installments together charge and grant what the title alone would. A copy carries nothing of the title's settlement (write-off
// date, type, user and agent, received and paid values) nor its boleto (bank number and
// digitable line): it is a new open title.
//
// The run is one transaction: the title's new value and every installment are stored
// together, or nothing is (a duplicate number, a database error). The new keys are listed
// under TORKA.CLAUSULA_IN key 33, cleared at the start of every run.
#pragma once

#include "platform/values/Currency.h"
#include "platform/values/DateTime.h"

#include <QString>
#include <vector>

namespace torka::receivables {

enum class IntervaloParcelas { Fixo, ProjecaoDias };

// The installment part of a title number: the text before the company's separator
// ("/" and "-" read as it) and the part after it, up to the next separator.
struct PartesNumeroTitulo {
    QString prefixo;
    QString parcela;  // "1" when empty
};
PartesNumeroTitulo PartesDoNumero(const QString& numeroTitulo, const QString& separador);

// The amount split into n shares of whole cents; the last takes what does not divide (with
// any fraction of a cent the amount has). n below 1 gives nothing.
std::vector<Currency> DivideValor(Currency total, int n);

struct PedidoParcelas {
    double titulo = 0;      // the source title's key
    int quantidade = 0;     // installments in all, the title being the first
    IntervaloParcelas intervalo = IntervaloParcelas::ProjecaoDias;
    int dias = 30;
    DateTime vencimentoBase;  // the title's original due date
};

struct ParcelaGerada {
    double chave = 0;
    QString numero;
    DateTime vencimento;
    Currency valor;
};

// Generates the installments; returns the new ones in order (empty for a count below 2).
// A number already given to a title of the same client, issue date, species and company
// raises ETituloRecusado ("Operação não permitida! Já existe ...", warning) and stores
// nothing.
std::vector<ParcelaGerada> GeraParcelas(const PedidoParcelas& pedido);

} // namespace torka::receivables
