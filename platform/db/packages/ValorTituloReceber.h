// A receivable's value at a date, computed in one place for everything that shows, stores
// or receives it: the package's VALOR_ABERTO, VALOR_ATUALIZADO, VALOR_MULTA and VALOR_MORA,
// the complementary and substitute title's value, and the receipts' default surcharges.
//
// - The open value is the value less what was paid, never below zero.
// - Past the due date (a later day, with something still open) the fine is MULTA % of the
//   title's value and the interest MORA_DIARIA for each day late, each rounded to cents.
// - The updated value is the open value plus both; an invalid date or due date charges
//   neither.
#pragma once

#include "platform/values/Currency.h"

#include <QDate>

namespace torka::db {
class EngineStatement;
}

namespace torka::receber {

struct DadosValorTitulo {
    Currency valor, pago;
    Currency multaPercentual;   // MULTA, a percentage of the value
    Currency moraDiaria;        // MORA_DIARIA, an amount a day
    QDate vencimento;
};

struct ValorNaData {
    Currency aberto, multa, mora;
    int diasAtraso = 0;
    Currency atualizado() const { return aberto + multa + mora; }
};

ValorNaData CalculaValorNaData(const DadosValorTitulo& titulo, const QDate& data);

// The title's data from a row whose columns, from first on, are VALOR, VALOR_PAGO,
// MORA_DIARIA, MULTA and DATA_VENCIMENTO (an engine date).
DadosValorTitulo LeValorTitulo(const db::EngineStatement& linha, int first);

} // namespace torka::receber
