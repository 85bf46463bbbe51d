// The promissory note of a title (TF_RRelatorioNotaPromissoria): one framed note per
// title of the IN-list key 0, on a page of 210.1 by 137.6 mm, with the due date and the
// amount in words over dotted lines, the issuing company as payee, the client as
// issuer, and under it the titles the note converted (number, value, received).
#pragma once

#include "platform/report/ReportTypes.h"

#include <QDate>
#include <QString>
#include <utility>

namespace torka::report {
class Report;
class DataPipeline;
}
namespace torka::db {
class Query;
}

namespace torka::receivables::receipts {

// The notes: the titles of TORKA.CLAUSULA_IN key 0 with their client and company.
extern const char* const kSqlNotaPromissoria;
// The titles a note converted (:SEQUENCIAL_TITULO_RECEBER, the note).
extern const char* const kSqlTitulosDaNota;

// The due date in words: "dez dia(s) do mês de abril do ano de dois mil e vinte e seis".
QString DataPorExtenso(const QDate& data);
// A sentence split into two lines of boxes of the widths (mm; the second the first's
// when 0) in the font: the first line as many words as fit, the second the rest, each
// filled up with " *" to its box's edge so nothing can be written after it.
std::pair<QString, QString> DuasLinhasComPreenchimento(const QString& frase, const report::FontSpec& fonte,
                                                       double largura, double largura2 = 0);

// Lays the note out over the notes' data; titulos is the sub-list's query, re-opened
// for each note.
void MontaNotaPromissoria(report::Report& relatorio, report::DataPipeline& notas, db::Query& dadosNotas,
                          db::Query& titulos, report::DataPipeline& dadosTitulos);

// Fills the IN-list key 0 with the titles and previews their notes.
void ImprimeNotasPromissorias(const std::vector<double>& titulos);

} // namespace torka::receivables::receipts
