// The six balance figures of a current account on a day, as the bank movements
// list and the movement editor show them in their balance panel.
//
// - SALDO_ANTERIOR: the book balance before the day (TORKA_FIN.SALDO_ANTERIOR).
// - VALOR_DEBITO, VALOR_CREDITO: the day's debit and credit totals (TORKA_FIN.SALDO_CONTA).
// - SALDO_ATUAL: SALDO_ANTERIOR - VALOR_DEBITO + VALOR_CREDITO.
// - SALDO_SEM_CHEQUE_PRE: SALDO_ATUAL plus the debits of kinds that clear on
//   reconciliation (cheques) dated up to the day and not reconciled by it: those not
//   reversed by the day and due after the day (company parameter
//   FORMA_SALDO_SEM_CHEQUE_PRE 'V') or with any due day ('C'), and those reversed by
//   the day.
// - SALDO_BANCO: the statement's balance: SALDO_ANTERIOR less the day's statement
//   debits plus its credits (kinds that clear at once on their day, the others on
//   their reconciliation day) plus TORKA_FIN.PKG_SALDO_CONTA.VALOR_NAO_COMPENSADO.
// Every sum over no rows is 0.
#pragma once

#include "platform/values/DateTime.h"

#include <QString>

namespace torka::db {
class Query;
}

namespace torka::treasury {

// The balance query of an account and day (parameters :CONTA and :DATA), one row
// with the six figures by the names above.
extern const char* const kSqlSaldoConta;

struct SaldosConta {
    double SaldoAnterior = 0;
    double ValorDebito = 0;
    double ValorCredito = 0;
    double SaldoAtual = 0;
    double SaldoSemChequePre = 0;
    double SaldoBanco = 0;
};

// Binds the account and the day to a query holding kSqlSaldoConta and opens it.
void AbreSaldoConta(db::Query& query, double conta, DateTime dia);
// The figures of the open balance query's row (all 0 when it is closed or empty).
SaldosConta LeSaldoConta(db::Query& query);
// Opens the balance query on the database and reads it.
SaldosConta CalculaSaldoConta(const QString& databaseName, double conta, DateTime dia);

} // namespace torka::treasury
