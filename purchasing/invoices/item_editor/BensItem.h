// The assets and fuels of an item's cost-object share: an asset ("Bem") is a fleet vehicle or an
// industrial object of TORKA_FIS.BEM, looked up by its code among the companies of the invoice's
// company group (the company, its branches, its head companies and their branches); a material
// is a fuel when its group and family are the company's fuel group and family.
#pragma once

#include "platform/values/Variant.h"

#include <QString>
#include <optional>

namespace torka::purchasing::item_editor {

struct BemItem {
    Variant idBem, descricao;
    bool ativo = false;
};
// The first asset of the code found among the fleet equipment and industrial objects of the group.
std::optional<BemItem> LeBem(const Variant& codigo, const Variant& empresa);
// The asset's cost object, 0 when it has none.
Variant ObjetoCustoDoBem(const Variant& idBem);
bool MaterialCombustivel(const Variant& material, const Variant& empresa);
// INFORMAR_EQUIPAMENTO_ITEM of the invoice's category (0 when empty).
bool InformaEquipamento(const Variant& categoria);
// The asset search ("Descrição", "Código", "Placa") of active vehicles and industrial objects of
// the group (:EMPRESA), by the description (:WORDSEARCH).
QString SqlBuscaBem();

} // namespace torka::purchasing::item_editor
