// A manual transfer between the account chosen on the bank movements list and
// another current account, in either direction, on the list's day: the
// parameters of the call and the call itself.
#pragma once

#include "platform/values/DateTime.h"
#include "platform/values/Variant.h"

#include <QString>

namespace torka::treasury {

// One side of a transfer: the company, the account number as typed, the account's
// key and its currency index (null when it is not known).
struct LadoTransferencia {
    double Empresa = 0;
    double NumeroConta = 0;
    double Conta = 0;
    Variant Indice;
};

struct DadosTransferencia {
    DateTime Data;
    LadoTransferencia Origem;
    LadoTransferencia Destino;
    double Historico = 0;
    double Valor = 0;
    QString Complemento;
    QString Documento;
    double Cotacao = 1;  // the destination currency's rate; 1 when none was given
};

// "Enviar Transferência" (enviar) makes the list's account the origin, "Receber
// Transferência" the destination; a rate not above 0 is sent as 1.
DadosTransferencia MontaTransferencia(const LadoTransferencia& lista, const LadoTransferencia& dialogo, bool enviar,
                                      DateTime dia, double historico, double valor, const QString& complemento,
                                      const QString& documento, double cotacao);

// The currency index of an account by its number, company and key; null when the
// number or company is empty, the key not above 0 or the account unknown.
Variant IndiceDaConta(const QString& databaseName, const QString& numeroConta, double empresa, double conta);

// Records the transfer in one transaction: the destination's quotation of the day
// (when the currencies differ) and both movements are committed together or not at
// all; an error rolls everything back and is raised again. Inside a transaction
// already open the work is a savepoint of it and nothing is committed.
void ExecutaTransferencia(const QString& databaseName, const DadosTransferencia& dados);

} // namespace torka::treasury
