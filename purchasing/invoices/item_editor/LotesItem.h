// The "Lote Validade" tab's data: the item's lots (its own and those transferred to it) as a
// list edited in memory, each posted row written at once through GravaLote, the lot total in
// the item's stock unit, and the lots the database generates for an item without any.
//
// The writes go into the item editor's transaction (`abreTransacao` opens it when none is open),
// so they are saved with the item, or undone with it when the edit is cancelled.
#pragma once

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

#include <functional>

namespace torka::purchasing::item_editor {

class LotesItem {
public:
    LotesItem();
    LotesItem(const LotesItem&) = delete;
    LotesItem& operator=(const LotesItem&) = delete;

    // (Re)opens the list of the item.
    void Abre(double itemEntrada);
    // The item's lot total, counted in its material's stock unit.
    static double Total(double itemEntrada);
    // An item without lots gets those the database generates (GERA_LOTE_VALIDADE); the list is
    // opened again. Whether the item has lots now.
    bool GeraSeVazio(double itemEntrada, double material);
    // Writes the current row (after its post); `origemRetorno`: the invoice's ORIGEM is "R".
    void GravaAtual(bool origemRetorno);

    std::function<void()> abreTransacao;
    db::Query Q_LoteValidade;
    db::DataSource DS_LoteValidade;

private:
    double item_ = 0;
};

} // namespace torka::purchasing::item_editor
