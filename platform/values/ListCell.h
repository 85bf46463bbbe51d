// A cell of a list printed as text with ';' between columns.
#pragma once

#include <QString>

namespace torka {

// Line breaks and other control characters become blanks, and a cell holding
// the separator or a quote is quoted (quotes doubled), so a value never shifts
// the columns after it.
QString PrintedListCell(QString text);

} // namespace torka
