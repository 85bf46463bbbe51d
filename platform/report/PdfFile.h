// A PDF file written straight from prepared pages, with the PDF's standard fonts (Helvetica,
// Times, Courier in the Windows-1252 encoding) measured by the fonts the pages were laid out
// with: no font is embedded, a picture shown on many pages is stored once, and every page is
// one compressed stream. It holds the texts of the Western European languages; a report with
// any other character goes through Qt's PDF writer instead (see ReportOutput).
#pragma once

#include "platform/report/PreparedReport.h"

#include <vector>

namespace torka::report {

// Whether every text of the reports has a letter in the standard fonts' encoding.
bool FitsStandardFonts(const std::vector<const PreparedReport*>& reports);

// Writes the pages of the reports, in order, each with its own paper. Raises
// torka::Exception when the file cannot be written (no part of it is left behind).
void WriteStandardPdf(const std::vector<const PreparedReport*>& reports, const QString& fileName);

} // namespace torka::report
