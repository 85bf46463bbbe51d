// Where the engine's text layout breaks a text into the lines of a box, for the PDF writer.
#pragma once

#include <QFont>
#include <QString>

#include <utility>
#include <vector>

namespace torka::report::pdf {

// Each line's start and length in the text.
using LineBreaks = std::vector<std::pair<qsizetype, qsizetype>>;

// The lines of `laid` in `font` at `lineWidth` (the layout's pixels), broken at words as
// the report's layout breaks them. Valid until the next call on the same thread.
const LineBreaks& BreaksOf(const QString& laid, const QFont& font, double lineWidth);

} // namespace torka::report::pdf
