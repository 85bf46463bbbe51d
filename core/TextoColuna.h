// Texts cut to what a column or a message takes, for the log rows every integration writes.
#pragma once

#include <QString>

namespace torka {

// The first `limite` characters of the text, never ending inside a character (the
// high half of a surrogate pair is left out with its other half).
QString CortaTextoEm(const QString& texto, qsizetype limite);
// What ends a text cut to fit its column, so that the row tells it was cut.
inline constexpr char kMarcaCorte[] = " [texto cortado]";
// The text as a column of `largura` characters takes it: whole when it fits, otherwise
// its beginning followed by kMarcaCorte, the two within the width.
QString CabeNaColuna(const QString& texto, qsizetype largura);

} // namespace torka
