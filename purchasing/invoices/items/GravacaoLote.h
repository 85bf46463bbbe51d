// Writing a lot row of a purchase-invoice item as its tab posts it, and the removal of the
// item's empty lots when its screen closes.
//
// The tab lists the lots the item received and the lots transferred to it from another item;
// a transferred row's quantity is the quantity moved, held by its transfer row. Its edit
// therefore writes that quantity to the transfer row and leaves the lot's own quantity (what
// the original item received) as it is; the lot's validity, factory number, document and
// reference are the lot's and are written to it. For an invoice of origin "R" only the
// validity date may change.
#pragma once

#include "platform/values/DateTime.h"

#include <QString>
#include <optional>

namespace torka::purchasing::items {

struct LoteGravado {
    double ID_LOTE_VALIDADE = 0;  // the row's key as read
    double SEQUENCIAL_PRODUTO = 0;
    double QUANTIDADE = 0;
    std::optional<DateTime> DATA_VALIDADE;
    QString NUMERO_LOTE_FABRICA;
    QString DOCUMENTO;
    QString REFERENCIA;
};

// Writes the row as the tab of `itemEntrada` shows it; `origemRetorno`: the invoice's ORIGEM
// is "R". Runs on the main connection, inside the caller's transaction.
void GravaLote(const LoteGravado& lote, double itemEntrada, bool origemRetorno);

// Deletes the lots of the item whose quantity is 0.
void RemoveLotesZerados(double itemEntrada);

} // namespace torka::purchasing::items
