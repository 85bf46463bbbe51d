// The product items of a purchase invoice as its editor holds them: the cached-update list
// Q_Item_Entrada over TORKA_MAT.V_ITEM_ENTRADA with its modify statement, the copy of the
// current row into the tax engine's values and back, and what an item's save runs after the
// row is written, inside the save's transaction: the regeneration of the invoice's summary from
// its items.
#pragma once

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "purchasing/invoices/items/ValoresItem.h"
#include "purchasing/invoices/taxes/TributosItem.h"

namespace torka::purchasing::item_editor {

class ItensProduto {
public:
    ItensProduto();
    ItensProduto(const ItensProduto&) = delete;
    ItensProduto& operator=(const ItensProduto&) = delete;

    // (Re)opens the list for the invoice and sets the display formats.
    void Abre(double sequencialNota);

    db::Query Q_Item_Entrada;
    db::UpdateSQL Upd_Item_Entrada;
    db::DataSource DS_Item_Entrada;
};

// The item's tax columns as the engine's values, and the engine's values back into the row (a
// column changes only when its value does).
taxes::ItemTributos LeItemTributos(const db::Dataset& q);
void PoeItemTributos(const taxes::ItemTributos& item, db::Dataset& q);
// The register rows of the item's three situation codes.
taxes::Situacoes LeSituacoes(const taxes::ItemTributos& item);

// The row's line-value and stock-cost fields.
items::LinhaItem LeLinhaItem(const db::Dataset& q);
void PoeLinhaItem(const items::LinhaItem& linha, db::Dataset& q);
items::LinhaCustoItem LeLinhaCusto(const db::Dataset& q);

// After an item was written: the invoice's summary regenerated from its items
// (GERA_TRIBUTACAO_ITEM), in the caller's transaction.
void DepoisDeGravarItem(double sequencialNota);

} // namespace torka::purchasing::item_editor
