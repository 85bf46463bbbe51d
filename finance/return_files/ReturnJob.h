// The return check without a display: reads a bank's return file through the
// same reader and screen contract as the export, and prints the rows, the
// caption, the mode, the state of the process button and the notices.
#pragma once

#include "finance/return_files/ReturnRun.h"

#include <QTextStream>

namespace torka::returns {

// A column's value in the list's text form: numbers plain, amounts with two
// decimals and the library's comma, dates dd/mm/yyyy, unset values empty.
QString columnText(const ReturnRow& row, Column column);

// Runs the reader named by reader (a name such as "itau" or a bank code) on the
// file at path. Returns 0 when the file was read, 1 when it could not be (the
// message goes to err), 2 for an unknown reader.
int runReturnJob(const QString& reader, const QString& path, ItemLookup& lookup, QTextStream& out,
                 QTextStream& err);

} // namespace torka::returns
