// What the kit's prints read from a document's XML and how they print it: an element found
// below a node, the text at a path, a date and time, a CNPJ or CPF, an access key in groups.
#pragma once

#include <QLocale>
#include <QString>

#include <libxml/tree.h>

namespace torka::edoc_kit {

// The first element of that name, `no` itself or below it in document order.
xmlNode* ElementoAbaixo(xmlNode* no, const char* nome);
// The text at a path below base ("a/b/c"), trimmed; empty when any step is missing.
QString TextoEm(const xmlNode* base, const char* trilha);
// "dd/MM/yyyy HH:mm:ss" of an XML date and time (the text itself when it is not one).
QString DataHoraImpressa(const QString& texto);
// A CNPJ (14 digits) or CPF (11) in its mask; any other text as it is.
QString DocumentoImpresso(const QString& digitos);
// The printed numbers' locale: Brazilian Portuguese ("1.234,50").
const QLocale& LocalBrasil();
// A number of the XML with that many decimals in that locale; any other text as it is.
QString NumeroImpresso(const QString& texto, int casas);
// The 44 digits in groups of four.
QString ChaveImpressa(const QString& chave);

} // namespace torka::edoc_kit
