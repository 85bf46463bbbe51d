// A PDF file written straight from prepared pages, with the PDF's standard fonts (Helvetica,
// Times, Courier in the Windows-1252 encoding) measured by the fonts the pages were laid out
// with: no font is embedded, a picture shown on many pages is stored once, and every page is
// one compressed stream. It holds the texts of the Western European languages; a report with
// any other character goes through Qt's PDF writer instead (see ReportOutput).
#pragma once

#include "platform/report/PreparedReport.h"

#include <vector>

namespace torka::report {

// Writes the pages of the reports, in order, each with its own paper. False, with nothing
// written, when some text has a character outside the standard fonts' encoding. Raises
// torka::Exception when the file cannot be written (no part of it is left behind).
bool WriteStandardPdf(const std::vector<const PreparedReport*>& reports, const QString& fileName);

} // namespace torka::report
