// What the label transfer's reads and move share: a statement on the library's
// connection in the local or the remote form ("{L}" becomes "@MASTER" for the master).
#pragma once

#include "integrations/logistics/TransferenciaEtiquetas.h"

#include <memory>

namespace torka::db {
class Query;
}

namespace torka::integrations::etiquetas {

QString NaBase(QString sql, BasePedido base);
std::unique_ptr<db::Query> Consulta(const QString& sql, BasePedido base);

} // namespace torka::integrations::etiquetas
