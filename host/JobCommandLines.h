// The command lines of the payment-file and collection-file jobs, checked before
// the job reads a batch or writes a file (see JobArguments.h for the refusals).
#pragma once

#include <QString>
#include <QStringList>

namespace torka::host {

// pagamento BANCO LOTE PASTA
struct PaymentCommand {
    QString bank;    // a bank code of digits only, or the name of a payment writer
    double lote = 0; // the batch's SEQUENCIAL_PAGAMENTO
    QString folder;  // may not exist yet: it is created once the batch is found
};
PaymentCommand parsePaymentCommand(const QStringList& arguments);
// The names of the payment writers the library has, as `pagamento` takes them.
QStringList paymentWriterNames();

// cobranca remessa BANCO TITULOS.json PASTA [opções] | cobranca retorno ARQUIVO:
// checks every argument and option; the library's export reads them again.
void checkCollectionCommand(const QStringList& arguments);

} // namespace torka::host
