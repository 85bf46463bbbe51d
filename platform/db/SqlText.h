// Reading SQL text: where a comment or a quoted literal that starts at a
// position ends, so that parameter markers, terminators and keywords inside
// them are not taken for what they look like.
#pragma once

#include <QString>

namespace torka::db {

// At i: "--" to the end of the line (the line break not included), "/* */",
// '...' or "..." (a doubled quote stays inside). Returns the position after it,
// or i when none starts there.
qsizetype skipCommentOrLiteral(const QString& sql, qsizetype i);

// The engine's name of a parameter: the name in lower case. A name already so (the usual
// one, as the statement's text gives it) is shared as it is and an ASCII name is lowered
// without Qt's full case mapping, which only another name goes through.
QString engineParameterName(const QString& name);

} // namespace torka::db
