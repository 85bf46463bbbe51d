// Sets a column of a role editor's row in the livestock tests.
#pragma once

#include "platform/db/Field.h"
#include "platform/db/Query.h"

namespace torka::registry::testing {

inline void Campo(db::Query& q, const char* nome, const Variant& valor) { q.FieldByName(QLatin1String(nome)).SetValue(valor); }

} // namespace torka::registry::testing
