// A receivable's value at a date, computed in one place for everything that shows, stores
// or receives it: the package's VALOR_ABERTO, VALOR_ATUALIZADO, VALOR_MULTA and VALOR_MORA,
// the complementary and substitute title's value, and the receipts' default surcharges.
//
// - The open value is the value less what was paid, never below zero.
// - Past the due date (a later day, with something still open) the fine is MULTA % of the
//   title's value (MULTA itself where the installation keeps the fine as an amount,
//   CALCULO_MULTA METODO_C) and the interest MORA_DIARIA for each day late. Both belong to the
//   whole value: the part already received took its own share, so the open part bears its
//   proportion of them (half the value open, half the fine and half the interest); each is
//   rounded to cents.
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
    Currency multaPercentual;   // MULTA, a percentage of the value (an amount under multaEmValor)
    Currency moraDiaria;        // MORA_DIARIA, an amount a day
    QDate vencimento;
    bool multaEmValor = false;  // CALCULO_MULTA METODO_C: MULTA holds the fine as an amount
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
