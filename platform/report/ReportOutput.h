// The paper devices of the prepared pages: a PDF file (text stays text), a printer, and one
// PDF that joins several reports, each page keeping its own size and orientation.
#pragma once

#include "platform/report/PageLayout.h"
#include "platform/report/PreparedReport.h"

#include <vector>

class QPageLayout;
class QPrinter;

namespace torka::report {

// Raise torka::Exception when the file cannot be written.
void WritePdf(const PreparedReport& report, const QString& fileName);
void WritePdf(const std::vector<const PreparedReport*>& reports, const QString& fileName);
// The same of one report that does not change afterwards, keeping on it what its pages were
// written as: a merge it is added to then writes them from that (see WriteStandardPdfKeeping).
void WritePdfKeeping(const PreparedReport& report, const QString& fileName);
// Prints on a printer that is already chosen (copies and printer name set); the pages take
// the whole paper, positions counted from its corner.
void PrintPrepared(const PreparedReport& report, QPrinter& printer);
// Hands the pages to a print queue of the system's spooler (CUPS): written as a PDF, which
// the spooler takes for every queue, and passed to "lp" (printer empty: the default queue).
// Raises torka::Exception with the spooler's own answer when the queue refuses the job or
// there is no spooler.
void SpoolPrepared(const PreparedReport& report, const QString& printer, int copies);
// The same for a PDF file as it stands, under that job title.
void SpoolPdfFile(const QString& pdf, const QString& printer, int copies, const QString& title);

} // namespace torka::report
