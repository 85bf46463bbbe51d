// The printers the kit's prints go to, by name: the system's (CUPS, through Qt) unless a test
// puts its own. A name that is not among the installed printers is refused.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace torka::report {
class Report;
}

namespace torka::edoc_kit {

struct ImpressorasKit {
    std::function<QStringList()> Instaladas;  // names, in the system's order
    // Prints the report on the printer of that name (empty: the default printer).
    std::function<void(report::Report& relatorio, const QString& impressora)> Imprimir;
};
ImpressorasKit& ImpressorasDoKit();

// Prints the document (its name heads the refusal) on the printer named, or on the default
// printer when the name is empty; an unknown name raises ErroKit and prints nothing.
void ImprimeNaImpressora(report::Report& relatorio, const QString& impressora, const QString& documento);

// The user's private temporary folder of the e-documents (mode 0700, made on first use), with
// its final "/": where a print asked for without a printer leaves its PDF. Empty when it
// cannot be made, or when a folder of that name is a link or someone else's.
QString PastaTemporariaKit();

} // namespace torka::edoc_kit
