// TORKA_MAT.PKG_ITEM_ENTRADA's two differential functions on the SQL road:
// CALCULA_BASE_DIF_ALIQUOTA(p_forma_calculo_difal, p_valor_mercadoria,
// p_diferencial_aliquota, p_aliquota_estado_origem, p_aliquota_icms_interno,
// p_libera_base_dif_aliquota, p_base_diferencial_aliquota) and
// CALCULA_VALOR_DIF_ALIQUOTA(p_forma_calculo_difal, p_valor_mercadoria,
// p_base_diferencial_aliquota, p_diferencial_aliquota, p_aliquota_icms_interno,
// p_aliquota_estado_origem), answered by the engine's own CalculaBaseDifAliquota
// and CalculaValorDifAliquota, so a statement and the engine agree. A null
// argument reads as 0; a base the data cannot give raises ORA-20001 with the
// engine's refusal.
#pragma once

namespace torka::purchasing::taxes {

// Defines the two functions in the package registry; the module that loads the
// engine calls it once, and RemovePkgItemEntrada before it is unloaded.
void DefinePkgItemEntrada();
void RemovePkgItemEntrada();

} // namespace torka::purchasing::taxes
