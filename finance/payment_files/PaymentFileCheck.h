// The structural check of a payment file just written and closed, before its batch may be
// marked as sent (`VerificaArquivoRemessa`, PaymentRun.h). It reads the file itself:
// every line's length, the file and batch headers, the trailer, and what the
// file holds against what its trailers state (lines, records of each batch,
// the batches' and the file's totals from the detail records), so a trailer
// that misstates the file is refused. The run's own totals (amount generated
// against amount to pay) are compared as the two texts with two decimals.
#pragma once

#include <QString>
#include <QStringList>

namespace torka::payments {

struct CheckSubject {
    QString path;
    int bank = 0;             // codigo_banco of the batch
    QString leiaute;          // LEIAUTE_PAGFOR of the batch ("CNAB 240", "CNAB 500", ...)
    double totalGerado = 0;
    double totalPagar = 0;
    // Run counters used only by layouts whose file carries no count of its own.
    double qtdRegistros = 0;
    double qtdRegistrosControle = 0;
    double qtdDetalhes = 0;
};

// The failure messages, in the order they are shown ("\r" is a line break);
// empty when the file passes. Raises torka::Exception when the file cannot be read.
QStringList checkPaymentFile(const CheckSubject& subject);
// The same of the file's bytes as they were written (subject.path names the file).
QStringList checkPaymentContents(const CheckSubject& subject, const QByteArray& bytes);

} // namespace torka::payments
