// The one-statement reads and writes the child records' rules make on "Data_Base":
// parameters bound by name (a name the statement does not use is skipped), the first column of the first row, whether a row exists.
#pragma once

#include "platform/values/Variant.h"

#include <QString>
#include <initializer_list>
#include <utility>

namespace torka::payables {

using ParametrosSql = std::initializer_list<std::pair<const char*, Variant>>;

// The first column of the first row; Null when there is none.
Variant ValorSql(const QString& sql, ParametrosSql parametros = {});
// Whether the statement returns a row.
bool ExisteSql(const QString& sql, ParametrosSql parametros = {});
// Runs a statement or block that returns no rows.
void ExecutaSql(const QString& sql, ParametrosSql parametros = {});

} // namespace torka::payables
