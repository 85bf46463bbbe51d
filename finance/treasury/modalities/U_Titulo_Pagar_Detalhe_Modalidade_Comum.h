// What the modality screen's files share: a first column read by a statement, and
// whether a layout is "CNAB 240".
#pragma once

#include "platform/values/Variant.h"

#include <QString>

#include <initializer_list>
#include <utility>

namespace torka::modalidades::detalhe {

// The first column of the statement's first row (Null when none); errors propagate.
Variant Valor(const QString& sql, std::initializer_list<std::pair<const char*, Variant>> parametros);
bool Layout240(const QString& leiaute);

} // namespace torka::modalidades::detalhe
