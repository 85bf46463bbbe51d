// The export of the receivable title list ("E&xportar") to a comma-separated file, as RFC
// 4180 has it: every field quoted, a quote inside doubled, lines ended by CR LF, UTF-8
// with its byte-order mark. A text field that a spreadsheet would read as a formula (it
// begins with "=", "+", "-" or "@", also after blanks or a tab) is given a leading
// apostrophe, so opening the file never runs anything; amounts, dates and keys are
// written as they are. The file is written whole or not at all.
#pragma once

#include <QString>
#include <QStringList>

namespace torka::db {
class Dataset;
}

namespace torka::receivables {

// The chosen name with ".csv" appended unless it already ends in it (any letter case).
QString NomeArquivoCsv(const QString& escolhido);
// One field quoted; texto true neutralises a formula prefix.
QString CampoCsv(const QString& valor, bool texto);
// The header and one line per row of the list's query, from the first, in its order.
// Returns the number of titles written; raises Exception when the file cannot be written.
int ExportaTitulosCsv(db::Dataset& titulos, const QString& arquivo);

} // namespace torka::receivables
