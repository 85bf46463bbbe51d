// The sheets of the kit's A4 prints: a long document flows over several sheets, its header
// repeated on each with "FOLHA x/y", the body on the first, one line a document of its list
// under the list's caption, and the closing fields after the last line.
#pragma once

#include "platform/edoc_kit/danfe/Danfe.h"
#include "platform/edoc_kit/danfe/QuadrosImpressao.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <span>

namespace torka::report {
class Report;
}

namespace torka::edoc_kit {

// Numbers the sheets: the item `marca` of the band `banda` (the text the layout placed for it)
// gives way to one at its place and in its font that prints `prefixo` with the sheet's number
// over the count of sheets ("FOLHA 2/3"), the count known once every sheet is laid out. It
// takes the band's BeforePrint.
void NumeraFolhas(report::Report& relatorio, const QString& banda, const QString& marca, const QString& prefixo);

// A print of framed fields in millimetres of its parts' own tops. The header's "Folha" field
// carries the sheet's number; its "Emitente" field gives its left to the logo when there is one.
struct ImpressoEmFolhas {
    QString nome;  // the report's name, and the document's in the log
    std::span<const QuadroImpressao> cabecalho, corpo, rodape;
    const char16_t* tituloLista;  // the caption over the document lines, on every sheet
};

// The print laid out on A4 portrait with these texts (by field name) and lines; the bar code
// carries `chave`. A logo that cannot be read is left out with a log line.
DanfeMontado MontaEmFolhas(const ImpressoEmFolhas& impresso, const QHash<QString, QString>& textos, const QString& chave,
                           const QStringList& linhas, const QString& logotipo);

} // namespace torka::edoc_kit
