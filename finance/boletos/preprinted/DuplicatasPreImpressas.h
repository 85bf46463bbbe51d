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

#include "finance/boletos/preprinted/TRDprint.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace torka::db {
class Dataset;
class Query;
}

namespace torka::boletos::preimpresso {

// What the exports use of the host's duplicata-printing form.
struct FormImpressaoDuplicata {
    db::Query* Q_Duplicata = nullptr;            // both: its text is set here, then walked
    QString SqlBase;                              // Grandvelle: without filter and order
    QString SqlAlternativo;                       // Grandvelle: when the load has quantity
    db::Dataset* Romaneio = nullptr;              // Grandvelle: SEQUENCIAL_ROMANEIO
    db::Query* Q_QuantidadeRomaneio = nullptr;    // Grandvelle: :SEQUENCIAL_ROMANEIO -> QUANTIDADE
    db::Query* Q_Observacao = nullptr;            // Ostrevina
    TRDprint* Impressora = nullptr;               // Ostrevina
    // The amount in words and its three printed pieces.
    QString Extenso, Extenso1, Extenso2, Extenso3;
    QString CondicoesEspeciais;
    bool CondicoesPerguntadas = false;
    // Grandvelle: hands the raw file to the print queue; by default "lp -o raw FILE".
    // Returns whether the queue took it.
    std::function<bool(const QString& programa, const QStringList& argumentos)> EnviaArquivo;
    // Grandvelle: a copy of the bytes sent (the host's job writes them to a file).
    QByteArray UltimoArquivo;
};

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
