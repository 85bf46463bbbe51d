// The engine's messages in Oracle's words.
#pragma once

#include <QString>

namespace torka::db::oracle {

// Oracle's text for an engine error message ("no such table: x" is
// "ORA-00942: table or view does not exist"); texts that already carry an ORA-
// number stay as they are.
QString oracleErrorText(const QString& engineMessage, bool deleting = false);

} // namespace torka::db::oracle
