// The statements of the three special-item tabs of the purchase-invoice editor: each list (for
// :SEQUENCIAL_NOTA_ENTRADA) and the modify statement of its update object. The tabs neither add
// nor delete items.
#pragma once

namespace torka::purchasing::special_items {

// Free-description items (Q_ItemNotaServico). The total follows the unit rule of the record
// form (weight for "KG", quantity for any other unit or none); the description comes whole;
// the IPI value is the column the form writes.
extern const char* const kSqlItemDescricao;
extern const char* const kSqlGravaItemDescricao;
// Cattle-species items (Q_ItemEspecieNota).
extern const char* const kSqlItemEspecie;
extern const char* const kSqlGravaItemEspecie;
// Customer-return items (Q_Item_Devolucao): one row per returned item.
extern const char* const kSqlItemDevolucao;
extern const char* const kSqlGravaItemDevolucao;

} // namespace torka::purchasing::special_items
