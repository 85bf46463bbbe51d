// The duplicatas on pre-printed forms. Grandvelle: the duplicatas of the invoices the host
// listed (TORKA.CLAUSULA_IN key 0) as a raw text file with the printer's ESC codes, written
// to a private file and sent to the default print queue ("lp -o raw FILE", the program and
// its arguments given apart, no shell), the file removed afterwards. Ostrevina: the titles
// the host listed (key 2), each its own job on the host's text printer.
//
// A duplicata goes from "G" to "I" only once its print was sent (Grandvelle: the queue took
// the file; Ostrevina: the set-up was confirmed and the job handed over); the marks of one
// call are one unit of work that commits nothing else of the host's.
#pragma once

#include "platform/host_forms/FormImpressaoDuplicata.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace torka::db {
class Dataset;
}

namespace torka::boletos::preimpresso {


// The base text of the Grandvelle query the host uses: the titles of the invoices, each
// with its own installment's amount; the alternative finds the titles through the
// invoice's order.
QString SqlDuplicataNotas();
QString SqlDuplicataPedidos();

// The bytes of one Grandvelle duplicata (its 36 lines) for the current row.
QByteArray LinhasDuplicataGrandvelle(const db::Dataset& duplicata);
// The words of an amount, upper-cased in the letters a to z only.
QString ExtensoMaiusculo(double valor);

void ImpressaoDuplicataGrandvelle(FormImpressaoDuplicata& Form);
void ImpressaoDuplicataOstrevina(FormImpressaoDuplicata& Form);

// The client document as digits zero-padded and punctuated; raises torka::Exception with a
// message when it holds no digit.
QString FormataCPF(const QString& documento);
QString FormataCNPJ(const QString& documento);

} // namespace torka::boletos::preimpresso
