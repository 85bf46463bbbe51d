// A PDF file written straight from prepared pages, with the PDF's standard fonts (Helvetica,
// Times, Courier in the Windows-1252 encoding) measured by the fonts the pages were laid out
// with: no font is embedded, a picture shown on many pages is stored once, and every page is
// one compressed stream. It holds the texts of the Western European languages; a report with
// any other character goes through Qt's PDF writer instead (see ReportOutput).
#pragma once

#include "platform/report/PreparedReport.h"

#include <memory>
#include <vector>

namespace torka::report {

// Writes the pages of the reports, in order, each with its own paper. False, with nothing
// written, when some text has a character outside the standard fonts' encoding. Raises
// torka::Exception when the file cannot be written (no part of it is left behind).
bool WriteStandardPdf(const std::vector<const PreparedReport*>& reports, const QString& fileName);
// The same of one report, keeping on it what its pages were written as: a StandardPdfWriter
// the report is added to afterwards writes its pages from that, in its own names of fonts and
// pictures, the same bytes as written anew. The report must not change afterwards (a run hands
// its slips' pages on as const once each slip's file is written).
bool WriteStandardPdfKeeping(const PreparedReport& report, const QString& fileName);

// The same file written a report at a time as the reports come (a run's slips merged as each
// is made): the pages of a report go into the file when it is added, and the report need not
// be kept. Finish writes the page tree; the file is byte for byte what WriteStandardPdf
// writes of the same reports. Add refuses, writing nothing of it, a report with a character
// outside the standard fonts' encoding. A writer given up or destroyed unfinished removes
// what it wrote; a failing write raises and removes it too.
class StandardPdfWriter {
public:
    explicit StandardPdfWriter(const QString& fileName);
    ~StandardPdfWriter();
    StandardPdfWriter(const StandardPdfWriter&) = delete;
    StandardPdfWriter& operator=(const StandardPdfWriter&) = delete;

    bool Add(const PreparedReport& report);
    void Finish();
    void GiveUp();

private:
    struct File;
    std::unique_ptr<File> file_;
    QString title_;
    bool open_ = false;
    bool finished_ = false;
};

} // namespace torka::report
