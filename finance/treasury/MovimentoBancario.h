// The bank movements of one account and day: the list's query, the rule of its
// buttons by origin and transfer, and the deletion with the movement's links.
#pragma once

#include "platform/values/DateTime.h"

#include <QString>

namespace torka::db {
class Dataset;
class Query;
class Database;
}

namespace torka::treasury {

// The movement query: every column of the movement with its reconciliation day,
// type text, descriptions, account, agency and bank; parameters :CONTA, :DATA,
// :ESPECIE (1 = all kinds, otherwise every kind but "DEV") and :SEQUENCIAL (0 = all
// movements of the account and day, otherwise that movement only).
extern const char* const kSqlMovimentoBancario;
// The statements the movement query's update object writes. The change writes every
// column back only while the situation and reconciliation day are still the ones read:
// a reconciliation made meanwhile at another workstation leaves the row untouched.
extern const char* const kSqlInsereMovimento;
extern const char* const kSqlAlteraMovimento;
extern const char* const kSqlExcluiMovimento;
extern const char* const kMsgMovimentoConciliadoEmOutraEstacao;
// After a refused change of the query's current movement: raises
// kMsgMovimentoConciliadoEmOutraEstacao when the stored situation or reconciliation
// day is no longer the one read (otherwise returns, and the original error stands).
void ConfereAlteracaoRecusada(db::Dataset& movimentos);

// What the list lets the user do with the current movement.
struct BotoesMovimento {
    bool Altera = false;
    bool Exclui = false;
};
// Origin "B" and not a transfer: change and delete, but never delete a counterpart;
// "B" and a transfer: no delete, change only with the user's right to change
// transfer movements; any other origin: change (read what it holds), no delete.
BotoesMovimento RegraBotoes(bool haMovimento, const QString& origem, bool transferencia, bool contrapartida,
                            bool permiteAlterarTransferencia);

// The user's rights in the movements (ALTERAR_MOVIMENTO_BANCARIO and
// PERMITE_ALTERAR_CONTA_BANCARIO of the employee row of exactly the current user).
extern const char* const kSqlVerificaPermissao;

// Whether a current account has that number (any company), with its agency and bank.
bool NumeroContaExiste(const QString& numero);
// A new movement of the account on the day, as this screen enters it: key from the
// sequence, the account's texts, company and currency, origin "B", situation "L", no
// receipt, and the exchange rate of the day for a foreign-currency account (else 1).
void PreencheNovoMovimento(db::Dataset& movimento, double conta, const DateTime& dia);

// Deletes the query's current movement with its links in one transaction (a
// transaction already open is the caller's: the work is a savepoint of it). A
// counterpart movement is refused with "Movimentos de contra-partida não podem ser
// excluídos!"; on any error nothing is deleted and the error is raised again.
void ExcluiMovimento(db::Query& movimentos);

} // namespace torka::treasury
