// The filling of users' word-processor templates: in a DOCX or ODT file every marker
// "<<FIELD>>" is replaced by the field's value, the marker's letters compared without regard
// to case and found also when the word processor split it across several text runs (a
// spelling mark, a change of format). The text of the document's body, headers and footers
// is filled; nothing in the file is ever run (macros stay as they are, unread).
#pragma once

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

namespace torka::edoc {

// What a template file is: "DOCX", "ODT", or "NENHUM" for a format this filler cannot fill
// (a legacy binary .doc, anything else).
QString FormatoDoModelo(const QByteArray& arquivo);

// One record: field name and its value as text.
using CamposRegistro = std::vector<std::pair<QString, QString>>;

// The template filled with the record. A file of no fillable format, or damaged, raises
// Exception naming the template (nome).
QByteArray PreencheModelo(const QByteArray& modelo, const QString& nome, const CamposRegistro& campos);

// Replaces the markers of a paragraph split into text pieces, in place: each replacement goes
// into the piece where its marker starts; the rest of the marker is taken out of the pieces
// it ran over. Returns how many markers were replaced.
int SubstituiMarcadores(std::vector<QString>& pedacos, const CamposRegistro& campos);

} // namespace torka::edoc
