// The database routines the product items of a purchase invoice call, as this library's
// stand-ins answer them:
// - TORKA_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_ITEM(invoice) replaces the invoice's
//   generated summary rows (ORIGEM 'G') by the sums of its product items: one row per tax
//   (1 ICMS, 2 IPI, 3 PIS, 4 COFINS), CFOP and kind of taxation (the situation code's, 1 when
//   it has none); the observation typed on a row survives the regeneration of the same row.
// - TORKA_MAT.PKG_LOTE_VALIDADE.GERA_LOTE_VALIDADE(item, material) gives an item without lots
//   one lot of the material's first product holding the item's stock quantity, whose validity
//   and factory number the user types; an item with lots, or a material without product, gets
//   none.
// - TORKA_MAT.PKG_CONTA_CORRENTE_ESTOQUE.QUANTIDADE_CONVERTIDA(material, stock quantity, unit):
//   the stock quantity counted in the unit (the stock unit and its equivalents one for one, a
//   purchase unit by its factor); null for a unit the material does not know.
// - TORKA_VEN.PKG_CONTA_CORRENTE_PRODUTO.QUANTIDADE_CONVERTIDA(product, quantity): a product's
//   quantity in its material's stock unit.
// - TORKA_MAT.F_UNIDADE_COMPRA(invoice, material): the unit the invoice's supplier sells the
//   material in (its supplier code row), else the material's stock unit.
// - TORKA_MAT.F_FATOR_CONVERSAO_COMPRA(material, unit): stock units in one of the unit, 1 for
//   the stock unit or a unit without factor.
// None commits: they write inside the caller's transaction, so an edit cancelled before its
// save leaves nothing of them behind.
#pragma once

namespace torka::purchasing::items {

// Defines the routines in the package registry; the module that loads the item screens calls it
// once, and RemovePkgItensNota before it is unloaded.
void DefinePkgItensNota();
void RemovePkgItensNota();

} // namespace torka::purchasing::items
