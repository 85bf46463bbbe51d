// The pages of a PDF file as prepared pages, each one picture the size of its paper, so that
// a file written elsewhere (a stored boleto, a merged run) is shown in the report viewer and
// printed like any report. The pages are drawn in grey by poppler's pdftoppm.
#pragma once

#include "platform/report/PreparedReport.h"

namespace torka::report {

// Every page of the file at dpi dots per inch. Raises torka::Exception naming the file when
// it is missing or is not a PDF, or when pdftoppm is missing or fails.
PreparedReport ReadPdfPages(const QString& fileName, double dpi = 150.0);

} // namespace torka::report
