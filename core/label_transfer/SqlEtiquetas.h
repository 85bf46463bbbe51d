// What the label transfer's reads and move share: a statement on the library's
// connection in the local or the remote form ("{L}" becomes "@MASTER" for the master).
#pragma once

#include "core/label_transfer/CaixaExpedida.h"

#include <QString>

#include <memory>

namespace torka::db {
class Dataset;
class Query;
}

namespace torka::integrations::etiquetas {

QString NaBase(QString sql, BasePedido base);
std::unique_ptr<db::Query> Consulta(const QString& sql, BasePedido base);
// The box list of an order's items (parameters :sequencial_pedido and :codigo_produto, 0 for
// every item), in the local or the remote form, and the box on a row of it.
QString SqlListaCaixas(BasePedido base);
CaixaExpedida CaixaDaLinha(db::Dataset& lista);

} // namespace torka::integrations::etiquetas
