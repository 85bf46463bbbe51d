// TX2 document to the authority's XML, driven by a layout table: each field's
// layout ID names its element, written in schema order whatever the order of
// the lines; blocks and parts open their groups; a choice group takes the
// variant its selector field names (ICMS by CST or CSOSN ...). Each element
// remembers the TX2 line it came from, so a schema failure names the line.
#pragma once

#include "platform/edoc_kit/Leiaute.h"
#include "platform/edoc_kit/Tx2.h"
#include "platform/edoc_kit/XmlKit.h"

#include <QHash>
#include <QMap>


namespace torka::edoc_kit {

struct DocumentoConvertido {
    XmlDoc doc;
    LinhasTx2 linhas;                                // element -> TX2 line
    QMap<QString, QString> diretivas;                // lines for the kit itself (e-mail, printer)
};

// Fields that are instructions to the kit, not document content.
bool DiretivaDoKit(const QString& nome);

// Converts one document; an unknown field, a field outside its group's block,
// a repeated field or a choice group without its selector raises ErroKit naming the line.
DocumentoConvertido ConverteDocumento(const Tx2Bloco& documento, const Leiaute& leiaute);

} // namespace torka::edoc_kit
